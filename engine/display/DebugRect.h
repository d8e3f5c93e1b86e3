#ifndef HV_DISPLAY_DEBUGRECT_H
#define HV_DISPLAY_DEBUGRECT_H

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/display/DebugItem.h"

namespace hv {

// The outline of an axis-aligned rectangle, drawn at the first corner's depth.
struct DebugRect : DebugItem
{
    Vector3 m_vFirst;
    Vector3 m_vOpposite;
    Vector3 m_vColour;
    uint32_t m_uWidth = 0; // pixels
};

} // namespace hv

#endif
