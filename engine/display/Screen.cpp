#include "engine/display/Screen.h"

namespace hv {

namespace {

// The whole extent of a difference: its absolute value with the fraction dropped.
Fixed WholeExtent(Fixed a, Fixed b)
{
    return (a - b).Abs().Floor();
}

// Halves a raw 16.16 value, rounding toward minus infinity.
Fixed Half(Fixed v)
{
    return Fixed::FromRaw(v.GetRaw() >> 1);
}

} // namespace

Screen::Screen()
    : m_uId(kInvalidId)
    , m_uWidth(0)
    , m_uHeight(0)
    , m_uWidth2(0)
    , m_uHeight2(0)
    , m_rVirtualPixels(0, 0, 0, 0)
    , m_uOrientation(0)
    , m_uAllowedOrientations(15)
    , m_fSavedAccelInterval(0)
    , m_bAutoOrientation(0)
{
    m_TouchStates.reserve(5);
}

Screen::Screen(uint32_t id, uint16_t width, uint16_t height, uint16_t width2, uint16_t height2)
    : m_uId(id)
    , m_uWidth(width)
    , m_uHeight(height)
    , m_uWidth2(width2)
    , m_uHeight2(height2)
    , m_rVirtualPixels(0, 0, Fixed(width), Fixed(height))
    , m_uOrientation(0)
    , m_uAllowedOrientations(15)
    , m_fSavedAccelInterval(0)
    , m_bAutoOrientation(0)
{
    m_TouchStates.reserve(5);
}

Screen::~Screen()
{
    // Following the accelerometer is switched on and off on the accelerometer's side
    // (EnableAutoOrientation); a screen must leave its listener list before it goes.
}

void Screen::OnEventOccurred(Accelerometer* /*pSource*/, EventData const* pData)
{
    if (pData == nullptr || pData->m_uEventId != kEventOrientation) {
        return;
    }
    uint32_t orientation = static_cast<OrientationEventData const*>(pData)->m_uOrientation;
    if (orientation <= 3 && (m_uAllowedOrientations & (1u << orientation)) != 0) {
        m_uOrientation = orientation;
    }
}

Fixed Screen::ToWholePixel(Fixed v)
{
    int32_t raw = v.GetRaw();
    Fixed whole = v.Floor();
    if (raw < 0 && (raw & 0x8000) != 0) {
        whole -= Fixed(1);
    }
    return whole;
}

void Screen::GetVirtualPixelMapping(Rectangle& out) const
{
    out = m_rVirtualPixels;
    if (m_uOrientation == 1 || m_uOrientation == 2) {
        Fixed w = WholeExtent(m_rVirtualPixels.right, m_rVirtualPixels.left);
        Fixed h = WholeExtent(m_rVirtualPixels.bottom, m_rVirtualPixels.top);
        Fixed hOverW = h / w;
        Fixed wOverH = w / h;
        out.left *= hOverW;
        out.right *= hOverW;
        out.top *= wOverH;
        out.bottom *= wOverH;
    }
}

Fixed Screen::GetVirtualPixelLeft() const
{
    Rectangle r;
    GetVirtualPixelMapping(r);
    return r.left;
}

Fixed Screen::GetVirtualPixelTop() const
{
    Rectangle r;
    GetVirtualPixelMapping(r);
    return r.top;
}

Vector2 Screen::GetVirtualPixelFromDeviceNormalizedPixel(Fixed nx, Fixed ny) const
{
    Fixed x = nx;
    Fixed y = ny;
    switch (m_uOrientation) {
    case 1:
        x = -ny;
        y = nx;
        break;
    case 2:
        x = ny;
        y = -nx;
        break;
    case 3:
        x = -nx;
        y = -ny;
        break;
    default:
        break;
    }
    Rectangle m;
    GetVirtualPixelMapping(m);
    Fixed one(1);
    Fixed vx = m.left + (m.right - m.left) * Half(x + one);
    Fixed vy = m.top + (m.bottom - m.top) * (one - Half(y + one));
    return Vector2(ToWholePixel(vx), ToWholePixel(vy));
}

Vector2 Screen::GetVirtualPixelFromDevicePixel(Fixed px, Fixed py) const
{
    Fixed w2(m_uWidth / 2);
    Fixed h2(m_uHeight / 2);
    Fixed half = Fixed::FromRaw(0x8000);
    Fixed nx = (px + half - w2) / w2;
    Fixed ny = (h2 - py - half) / h2;
    return GetVirtualPixelFromDeviceNormalizedPixel(nx, ny);
}

Vector2 Screen::GetDevicePixelFromVirtualPixel(Fixed vx, Fixed vy) const
{
    Rectangle const& r = m_rVirtualPixels;
    Fixed x = ((vx - r.left) / (r.right - r.left)) * Fixed(m_uWidth);
    Fixed y = ((vy - r.top) / (r.bottom - r.top)) * Fixed(m_uHeight);
    return Vector2(ToWholePixel(x), ToWholePixel(y));
}

} // namespace hv
