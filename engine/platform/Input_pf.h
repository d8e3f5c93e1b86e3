#ifndef HV_PLATFORM_INPUT_PF_H
#define HV_PLATFORM_INPUT_PF_H

#include <cstdint>
#include <memory>

#include "engine/display/TouchStateData.h"

namespace Tarvex {
namespace Vesk {
class CButtonNexo;
class CTouchEventQueue;
} // namespace Vesk
} // namespace Tarvex

namespace hv {

// The device half of the input service: the platform's touch queue (registered with
// the event module for the service's whole life) and button module, the touch record
// last handed to screen 0, and the time of the last release.
class Input_pf {
public:
    Input_pf(Input_pf const&) = delete;
    Input_pf& operator=(Input_pf const&) = delete;

    void Suspend();
    // Empties the touch queue; a held touch whose release came meanwhile is released.
    void Resume();

protected:
    // A platform touch record: state 0 is the stylus up.
    struct DeviceTouch {
        uint16_t state;
        uint16_t x;
        uint16_t y;
        uint32_t time1;
        uint32_t time2;
    };

    Input_pf();
    ~Input_pf();

    // The bit mask of the buttons down.
    uint32_t PollButtons();
    // The oldest touch record; false when there is none.
    bool PeekTouch(DeviceTouch& out);
    void PopTouch();
    // Records the full queue pushed out since the previous call.
    uint32_t TakeDroppedTouches();

    TouchStateData m_CurrentTouch; // its pressed flag says whether the stylus is down
    uint32_t m_uLastReleaseTime;   // the game host's milliseconds

private:
    std::unique_ptr<Tarvex::Vesk::CTouchEventQueue> m_pTouchQueue;
    std::unique_ptr<Tarvex::Vesk::CButtonNexo> m_pButtons;
};

} // namespace hv

#endif
