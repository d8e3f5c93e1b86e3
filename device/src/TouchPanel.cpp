// The touch screen's records, raised when a touch queue is read.
#include "TouchPanel.h"

#include <mutex>

#include "Vesk/CEventNexo.h"
#include "Vesk/CTouchEventQueue.h"
#include "device/Device.h"
#include "device/DeviceHooks.h"
#include "device/DeviceInput.h"

namespace device {

namespace {

struct Stylus {
    // Held across a whole pump, so records from two readers keep their order.
    std::mutex mutex;
    bool down = false;
    int x = 0;
    int y = 0;
    uint32_t lastMs = 0; // time of the latest record raised
};

Stylus& TheStylus()
{
    static Stylus* s_pStylus = [] {
        Stylus* s = new Stylus;
        AddResetHook([s] {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->down = false;
            s->x = s->y = 0;
            s->lastMs = 0;
        });
        return s;
    }();
    return *s_pStylus;
}

void Raise(int x, int y, bool down, uint32_t timeMs)
{
    Tarvex::Vesk::tTouchData data{};
    data.state = down ? Tarvex::Vesk::kTouchStateDown : Tarvex::Vesk::kTouchStateUp;
    // The record's fields are 16 bits wide; positions off the panel wrap as they would in it.
    data.x = static_cast<uint16_t>(static_cast<uint32_t>(x));
    data.y = static_cast<uint16_t>(static_cast<uint32_t>(y));
    data.time1 = timeMs / 1000u;
    data.time2 = (timeMs % 1000u) * 1000u;
    Tarvex::Vesk::CEventNexo().PostEvent(Tarvex::Vesk::CTouchEventMessage(data));
}

} // namespace

void PumpTouchPanel()
{
    Stylus& s = TheStylus();
    std::lock_guard<std::mutex> lock(s.mutex);
    TouchEvent e;
    bool any = false;
    while (PopTouch(e)) {
        any = true;
        Raise(e.x, e.y, e.down, e.timeMs);
        s.down = e.down;
        s.x = e.x;
        s.y = e.y;
        s.lastMs = e.timeMs;
    }
    if (any || !s.down)
        return;
    uint32_t now = NowMs();
    if (now - s.lastMs >= Tarvex::Vesk::kTouchSamplePeriodMs) {
        Raise(s.x, s.y, true, now);
        s.lastMs = now;
    }
}

} // namespace device
