#ifndef HV_TEXT_TEXTPROPERTIES_H
#define HV_TEXT_TEXTPROPERTIES_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

// The style a caller passes with every piece of text.
struct TextProperties
{
    enum eHAlign
    {
        eLeft = 0,
        eRight = 1,
        eHCentre = 2, // any other value acts as left
    };
    enum eVAlign
    {
        eTop = 0,
        eBottom = 1,
        eVCentre = 2, // any other value acts as top
    };

    Vector3 m_Color; // components 0 to 1.0
    Fixed m_Alpha;
    Vector3 m_ShadowColor;
    Fixed m_ShadowAlpha;
    uint32_t m_HAlign = eLeft;
    uint32_t m_VAlign = eTop;
    int8_t m_ShadowOffsetX = 0; // whole pixels
    int8_t m_ShadowOffsetY = 0;
    uint8_t m_uUnused = 0;
    uint8_t m_bShadow = 0;
};

} // namespace hv

#endif
