/*
 * Converts between a screen's coordinate spaces, tracks its touches and follows the device's
 * orientation. Device and normalised points are turned by the current orientation, mapped into the
 * virtual-pixel rectangle (its sides rescaled when sideways) and snapped with ToWholePixel.
 * Touches live in a small vector that is updated one record at a time. EnableAutoOrientation
 * registers the screen with the OrientationSensor, whose events then write the atomic orientation.
 * The destructor and assignment unregister first, so the sensor keeps no pointer to a screen that
 * has gone.
 */
#include "engine/display/Screen.h"

#include <algorithm>

#include "engine/core/GameHost.h"
#include "engine/display/OrientationSensor.h"

namespace hv {

namespace {

// The whole extent of a difference: its absolute value with the fraction dropped.
Fixed WholeExtent(Fixed a, Fixed b)
{
    // For example, 10.5 and 2 give 8.
    return (a - b).Abs().Floor();
}

// Halves a raw 16.16 value, rounding toward minus infinity.
Fixed HalfOf(Fixed v)
{
    return Fixed::FromRaw(v.GetRaw() >> 1);
}

// The virtual-pixel rectangle as seen in one orientation: sideways, its width and
// height trade places so the turned picture fills the device.
Rectangle MappingFor(Rectangle const& r, uint32_t orientation)
{
    Rectangle out = r;
    // Sideways, 0,0 to 320,480 becomes 0,0 to 480,320 (about 320): x is scaled by 480/320 = 1.5
    // and y by 320/480.
    if (orientation == 1 || orientation == 2) {
        Fixed w = WholeExtent(r.right, r.left);
        Fixed h = WholeExtent(r.bottom, r.top);
        Fixed hOverW = h / w;
        Fixed wOverH = w / h;
        out.left *= hOverW;
        out.right *= hOverW;
        out.top *= wOverH;
        out.bottom *= wOverH;
    }
    return out;
}

uint32_t FrameTime()
{
    // Without a game host, touch times read 0.
    return GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->currentTime : 0;
}

} // namespace

// Default screen: invalid id, an empty virtual rectangle, and all four orientations allowed (15
// sets bits 0 to 3).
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
    // Room for five touches before the vector reallocates.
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

Screen::Screen(Screen const& other)
    : m_uId(other.m_uId)
    , m_uWidth(other.m_uWidth)
    , m_uHeight(other.m_uHeight)
    , m_uWidth2(other.m_uWidth2)
    , m_uHeight2(other.m_uHeight2)
    , m_TouchStates(other.m_TouchStates)
    , m_rVirtualPixels(other.m_rVirtualPixels)
    , m_uOrientation(other.m_uOrientation.load())
    , m_uAllowedOrientations(other.m_uAllowedOrientations.load())
    , m_fSavedAccelInterval(other.m_fSavedAccelInterval)
    , m_bAutoOrientation(0)
{
    m_TouchStates.reserve(5);
}

Screen& Screen::operator=(Screen const& other)
{
    // An early return on self-assignment lets the screen keep following the accelerometer.
    if (this == &other) {
        return *this;
    }
    // This screen may stand in an accelerometer's listener list: leave it first.
    EnableAutoOrientation(false);
    m_uId = other.m_uId;
    m_uWidth = other.m_uWidth;
    m_uHeight = other.m_uHeight;
    m_uWidth2 = other.m_uWidth2;
    m_uHeight2 = other.m_uHeight2;
    m_TouchStates = other.m_TouchStates;
    m_rVirtualPixels = other.m_rVirtualPixels;
    m_uOrientation = other.m_uOrientation.load();
    m_uAllowedOrientations = other.m_uAllowedOrientations.load();
    // m_bAutoOrientation is not copied; it stays 0 after the call above.
    m_fSavedAccelInterval = other.m_fSavedAccelInterval;
    return *this;
}

Screen::~Screen()
{
    EnableAutoOrientation(false);
}

void Screen::EnableAutoOrientation(bool on)
{
    OrientationSensor* pSensor = OrientationSensor::sm_pInstance;
    // Turning off comes first even when on is asked for, so a second enable neither registers
    // twice nor loses the interval saved by the first.
    if (m_bAutoOrientation != 0) {
        if (pSensor != nullptr) {
            pSensor->RemoveOrientationListener(this);
            // An interval of 0 means the device reported no rate: nothing to give back.
            if (m_fSavedAccelInterval != Fixed(0)) {
                pSensor->SetUpdateInterval(m_fSavedAccelInterval);
            }
        }
        // Cleared even when the sensor is already gone.
        m_bAutoOrientation = 0;
    }
    // With no sensor, asking for on leaves auto-orientation off.
    if (!on || pSensor == nullptr) {
        return;
    }
    m_fSavedAccelInterval = pSensor->GetUpdateInterval();
    pSensor->AddOrientationListener(this);
    // A saved 2 seconds becomes 1 while 0.5 is kept. The saved value is given back when
    // auto-orientation turns off.
    if (m_fSavedAccelInterval == Fixed(0) || m_fSavedAccelInterval > Fixed(1)) {
        pSensor->SetUpdateInterval(Fixed(1));
    }
    m_bAutoOrientation = 1;
}

void Screen::UpdateTouchState(TouchStateData const& data)
{
    // A touch that came up in the previous update is forgotten now.
    m_TouchStates.erase(std::remove_if(m_TouchStates.begin(), m_TouchStates.end(),
                                       [](MultiTouchState const& t) { return t.m_bReleased != 0; }),
                        m_TouchStates.end());
    // Records match by touch id; an unknown id gets a new entry with every flag clear.
    auto it = std::find_if(m_TouchStates.begin(), m_TouchStates.end(),
                           [&data](MultiTouchState const& t) { return t.m_uId == data.m_uTouchId; });
    if (it == m_TouchStates.end()) {
        MultiTouchState fresh;
        fresh.m_uId = data.m_uTouchId;
        m_TouchStates.push_back(fresh);
        // The iterator is taken again after push_back, which may reallocate.
        it = m_TouchStates.end() - 1;
    }
    MultiTouchState& t = *it;
    bool const down = data.m_bPressed != 0;
    // Edges come from the previous m_bDown: down, down, up gives pressed, then neither, then
    // released. The released entry is erased at the next update.
    t.m_bReleased = (!down && t.m_bDown != 0) ? 1 : 0;
    t.m_bPressed = (down && t.m_bDown == 0) ? 1 : 0;
    t.m_bDown = down ? 1 : 0;
    t.m_iTapCount = static_cast<int16_t>(data.m_uTapCount);
    t.m_fPressure = data.m_fPressure;

    Vector2 const p = GetVirtualPixelFromDeviceNormalizedPixel(data.m_fX, data.m_fY);
    // On a press both this block and the held block run, setting press, hold and current to one
    // point; a release sets release and current.
    if (t.m_bPressed != 0) {
        t.m_vPress = p;
        t.m_vCurrent = p;
        t.m_uTime = FrameTime();
    }
    if (t.m_bDown != 0) {
        t.m_vHold = p;
        t.m_vCurrent = p;
        t.m_uTime = FrameTime();
    }
    if (t.m_bReleased != 0) {
        t.m_vRelease = p;
        t.m_vCurrent = p;
        t.m_uTime = FrameTime();
    }
}

void Screen::OnEventOccurred(Accelerometer* /*pSource*/, EventData const* pData)
{
    // Null data and other event ids are ignored.
    if (pData == nullptr || pData->m_uEventId != kEventOrientation) {
        return;
    }
    uint32_t orientation = static_cast<OrientationEventData const*>(pData)->m_uOrientation;
    // Values above 3 or outside the mask are dropped; mask 5 (bits 0 and 2) accepts only 0 and 2.
    if (orientation <= 3 && (m_uAllowedOrientations & (1u << orientation)) != 0) {
        m_uOrientation = orientation;
    }
}

Fixed Screen::ToWholePixel(Fixed v)
{
    int32_t raw = v.GetRaw();
    Fixed whole = v.Floor();
    // Positive values skip this test. -1.5 has raw fraction bits 0x8000, floors to -2 and comes
    // out -3.
    if (raw < 0 && (raw & 0x8000) != 0) {
        whole -= Fixed(1);
    }
    return whole;
}

void Screen::GetVirtualPixelMapping(Rectangle& out) const
{
    // The mapping is rebuilt from the current orientation on each call, and both getters below
    // build all of it.
    out = MappingFor(m_rVirtualPixels, m_uOrientation);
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
    // One reading of the orientation: the accelerometer's thread may turn the screen.
    uint32_t const orientation = m_uOrientation;
    Fixed x = nx;
    Fixed y = ny;
    // The turn comes before the mapping. In orientation 1, (1, 0) becomes (0, 1).
    switch (orientation) {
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
    Rectangle const m = MappingFor(m_rVirtualPixels, orientation);
    Fixed one(1);
    // Half of (n + 1) maps -1..1 to 0..1, and y is flipped because virtual y grows down. Upright
    // with 320 x 480, (0, 0.5) gives vx = 160 and vy = 480 x (1 - 0.75) = 120.
    Fixed vx = m.left + (m.right - m.left) * HalfOf(x + one);
    Fixed vy = m.top + (m.bottom - m.top) * (one - HalfOf(y + one));
    return Vector2(ToWholePixel(vx), ToWholePixel(vy));
}

Vector2 Screen::GetVirtualPixelFromDevicePixel(Fixed px, Fixed py) const
{
    // The device centre in whole pixels; width 320 gives 160.
    Fixed w2(m_uWidth / 2);
    Fixed h2(m_uHeight / 2);
    Fixed half = Fixed::FromRaw(0x8000);
    // The half pixel samples pixel centres: px 0 on a 320-wide device gives (0.5 - 160) / 160,
    // about -0.997. ny is flipped because device y grows down.
    Fixed nx = (px + half - w2) / w2;
    Fixed ny = (h2 - py - half) / h2;
    return GetVirtualPixelFromDeviceNormalizedPixel(nx, ny);
}

Vector2 Screen::GetDevicePixelFromVirtualPixel(Fixed vx, Fixed vy) const
{
    Rectangle const& r = m_rVirtualPixels;
    // Reads m_rVirtualPixels directly, so the orientation never applies. A 640-wide rectangle on a
    // 320-pixel device maps vx 100 to 50.
    Fixed x = ((vx - r.left) / (r.right - r.left)) * Fixed(m_uWidth);
    Fixed y = ((vy - r.top) / (r.bottom - r.top)) * Fixed(m_uHeight);
    return Vector2(ToWholePixel(x), ToWholePixel(y));
}

} // namespace hv
