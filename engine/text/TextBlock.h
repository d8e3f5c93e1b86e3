#ifndef HV_TEXT_TEXTBLOCK_H
#define HV_TEXT_TEXTBLOCK_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

namespace hv {

class Font;

// One laid-out string of a text surface: where its glyphs lie in the surface's arrays
// and how it is placed and coloured. Kept as laid out until the surface is cleared.
struct TextBlock
{
    Font* m_pFont; // not owned
    Rectangle m_Rect;
    Fixed m_fX; // whole pixels, relative to the surface
    Fixed m_fY;
    Fixed m_fWidth;
    Fixed m_fHeight;
    uint16_t m_uFirstVertex;
    uint32_t m_uTriangleCount;
    Vector3 m_Color;
    Fixed m_Alpha;
    Vector3 m_ShadowColor;
    Fixed m_ShadowAlpha;
    uint32_t m_HAlign;
    uint32_t m_VAlign;
    int8_t m_ShadowOffsetX;
    int8_t m_ShadowOffsetY;
    uint8_t m_uUnused;
    uint8_t m_bShadow;
};

} // namespace hv

#endif
