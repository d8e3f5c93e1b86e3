#ifndef HV_DISPLAY_TOUCHSTATEDATA_H
#define HV_DISPLAY_TOUCHSTATEDATA_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// One touch record as the input service hands it to a screen.
struct TouchStateData {
    uint32_t m_uTime1 = 0; // the device's two time words, passed through
    uint32_t m_uTime2 = 0;
    Fixed m_fX;          // normalised to the device: -1.0 left .. +1.0 right
    Fixed m_fY;          // -1.0 bottom .. +1.0 top
    int16_t m_iRawX = 0; // device pixels; the screen does not read them
    int16_t m_iRawY = 0;
    uint32_t m_uTouchId = 0;
    uint16_t m_uTapCount = 0; // 2 for the release of a double tap, otherwise 1
    Fixed m_fPressure;
    uint8_t m_bPressed = 0; // 1 while the stylus is down
};

} // namespace hv

#endif
