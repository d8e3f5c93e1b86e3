#ifndef HV_DISPLAY_DEBUGSTRING_H
#define HV_DISPLAY_DEBUGSTRING_H

#include <string>

#include "engine/core/Vector3.h"
#include "engine/display/DebugItem.h"

namespace hv {

// A line of text: screen text stacks in rows from the top; world text stands at its position.
struct DebugString : DebugItem
{
    std::string m_sText;
    Vector3 m_vPosition;
    Vector3 m_vColour;
};

} // namespace hv

#endif
