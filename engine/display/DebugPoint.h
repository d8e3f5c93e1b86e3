#ifndef HV_DISPLAY_DEBUGPOINT_H
#define HV_DISPLAY_DEBUGPOINT_H

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/display/DebugItem.h"

namespace hv {

// A point of a whole number of pixels.
struct DebugPoint : DebugItem
{
    Vector3 m_vPosition;
    Vector3 m_vColour; // red, green, blue, 0 to 1.0
    uint32_t m_uSize = 0; // pixels
};

} // namespace hv

#endif
