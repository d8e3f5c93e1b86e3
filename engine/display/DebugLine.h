#ifndef HV_DISPLAY_DEBUGLINE_H
#define HV_DISPLAY_DEBUGLINE_H

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/display/DebugItem.h"

namespace hv {

// A line of a whole number of pixels' width.
struct DebugLine : DebugItem
{
    Vector3 m_vStart;
    Vector3 m_vEnd;
    Vector3 m_vColour;
    uint32_t m_uWidth = 0; // pixels
};

} // namespace hv

#endif
