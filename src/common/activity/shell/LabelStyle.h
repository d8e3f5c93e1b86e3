#ifndef GAME_SHELL_LABELSTYLE_H
#define GAME_SHELL_LABELSTYLE_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/text/TextProperties.h"

namespace game {

// The menus' labels: white, centred both ways, with a one-pixel shadow of the colour
// given at three-quarter strength, drawn off.
inline hv::TextProperties LabelStyle(hv::Vector3 const& shadowColor)
{
    hv::Fixed const one(1);
    hv::TextProperties style;
    style.m_Color = hv::Vector3(one, one, one);
    style.m_Alpha = one;
    style.m_ShadowColor = shadowColor;
    style.m_ShadowAlpha = hv::Fixed::FromRaw(0xC000);
    style.m_ShadowOffsetX = 1;
    style.m_ShadowOffsetY = 1;
    style.m_bShadow = 0;
    style.m_HAlign = hv::TextProperties::eHCentre;
    style.m_VAlign = hv::TextProperties::eVCentre;
    return style;
}

} // namespace game

#endif
