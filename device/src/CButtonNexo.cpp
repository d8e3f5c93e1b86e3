// The button module: one change of the held set per poll.
#include "Vesk/CButtonNexo.h"

#include <functional>
#include <mutex>
#include <utility>

#include "device/Device.h"
#include "device/DeviceHooks.h"
#include "device/DeviceInput.h"

namespace Tarvex {
namespace Vesk {

namespace {

struct Buttons {
    std::mutex mutex;
    tButtonState reported = 0; // the set the previous poll reported
    std::function<void()> pollHook;
};

Buttons& TheButtons()
{
    // Never destroyed, like the rest of the device's state.
    static Buttons* s_pButtons = [] {
        Buttons* b = new Buttons;
        device::AddResetHook([b] {
            std::lock_guard<std::mutex> lock(b->mutex);
            b->reported = 0;
            b->pollHook = nullptr;
        });
        return b;
    }();
    return *s_pButtons;
}

} // namespace

CButtonNexo::CButtonNexo()
{
}

CButtonNexo::~CButtonNexo()
{
}

tButtonData2 CButtonNexo::GetButtonState2() const
{
    Buttons& b = TheButtons();
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        hook = b.pollHook;
    }
    // Outside the lock: the hook may push input and read the display.
    if (hook)
        hook();
    std::lock_guard<std::mutex> lock(b.mutex);
    tButtonState before = b.reported;
    uint32_t next = 0;
    if (device::PopButtons(next))
        b.reported = next;
    return tButtonData2{b.reported, before ^ b.reported, device::NowMs()};
}

} // namespace Vesk
} // namespace Tarvex

namespace device {

void SetButtonPollHook(std::function<void()> hook)
{
    Tarvex::Vesk::Buttons& b = Tarvex::Vesk::TheButtons();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.pollHook = std::move(hook);
}

} // namespace device
