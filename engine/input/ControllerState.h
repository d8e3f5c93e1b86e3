#ifndef HV_INPUT_CONTROLLERSTATE_H
#define HV_INPUT_CONTROLLERSTATE_H

#include <cstdint>

namespace hv {

// The raw buttons handed to a controller: the device's bit mask, and an extra word
// the device leaves 0 and a script controller may add bits to.
struct ControllerState {
    uint32_t m_uButtons = 0;
    uint32_t m_uExtra = 0;
};

} // namespace hv

#endif
