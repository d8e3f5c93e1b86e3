#ifndef HV_DISPLAY_SCREEN_H
#define HV_DISPLAY_SCREEN_H

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/EventData.h"
#include "engine/core/EventListener.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/display/OrientationEventData.h"
#include "engine/display/TouchStateData.h"

namespace hv {

class Accelerometer;

// One display surface. Converts between device pixels (y down), normalised device
// coordinates (-1..1, y up) and the title's virtual pixels, following the device's
// orientation. Every conversion result is a whole number of pixels.
//
// The orientation and the allowed mask are atomic: with auto-orientation on, the
// accelerometer's thread turns the screen while the frame reads it.
class Screen : public EventListener<Accelerometer>
{
public:
    enum
    {
        kEventOrientation = 1, // event id of an orientation change
        kInvalidId = 0xFFFFFFFFu,
    };

    // One touch, in virtual pixels.
    struct MultiTouchState
    {
        uint32_t m_uId = 0;
        Vector2 m_vPress;
        Vector2 m_vHold;
        Vector2 m_vRelease;
        Vector2 m_vCurrent;
        uint32_t m_uTime = 0;    // the game host's frame time at the latest move
        int16_t m_iTapCount = 0; // 2 marks the release of a double tap
        Fixed m_fPressure;
        uint8_t m_bDown = 0;
        uint8_t m_bPressed = 0;  // went down in the latest update
        uint8_t m_bReleased = 0; // came up in the latest update

        bool IsTouchReleased() const { return m_bReleased != 0; }
    };

    Screen();
    Screen(uint32_t id, uint16_t width, uint16_t height, uint16_t width2, uint16_t height2);
    // A copy does not follow the accelerometer; a screen that is assigned to stops
    // following it first.
    Screen(Screen const& other);
    Screen& operator=(Screen const& other);
    // Switches auto-orientation off, so no accelerometer keeps a pointer to the screen.
    virtual ~Screen();

    // Takes over the orientation of an orientation event when the allowed mask permits it.
    void OnEventOccurred(Accelerometer* pSource, EventData const* pData) override;

    // Starts or stops following the orientation events of the input service's
    // accelerometer; while on, readings come at least once a second.
    void EnableAutoOrientation(bool on);

    uint32_t GetId() const { return m_uId; }
    uint16_t GetWidth() const { return m_uWidth; }
    uint16_t GetHeight() const { return m_uHeight; }
    uint32_t GetOrientation() const { return m_uOrientation; }
    void SetOrientation(uint32_t orientation) { m_uOrientation = orientation; }

    // The virtual-pixel rectangle as seen in the current orientation.
    void GetVirtualPixelMapping(Rectangle& out) const;
    Fixed GetVirtualPixelLeft() const;
    Fixed GetVirtualPixelTop() const;

    Vector2 GetVirtualPixelFromDeviceNormalizedPixel(Fixed nx, Fixed ny) const;
    Vector2 GetVirtualPixelFromDevicePixel(Fixed px, Fixed py) const;
    // Upright only: the orientation is not applied.
    Vector2 GetDevicePixelFromVirtualPixel(Fixed vx, Fixed vy) const;

    // Touch state: fed once per frame by the input service.
    void UpdateTouchState(TouchStateData const& data);
    void ResetTouchState() { m_TouchStates.clear(); }
    bool WasTouchDoubleTap() const { return !m_TouchStates.empty() && m_TouchStates.front().m_iTapCount == 2; }

    // The engine's whole-pixel rule: non-negative values lose their fraction; negative
    // values go to the next lower whole number, and one lower again when the 0.5 bit
    // of the fraction is set (-0.25 gives -2, -0.75 gives -1).
    static Fixed ToWholePixel(Fixed v);

    uint32_t m_uId;
    uint16_t m_uWidth;  // device pixels
    uint16_t m_uHeight;
    uint16_t m_uWidth2; // stored as given; nothing reads them
    uint16_t m_uHeight2;
    std::vector<MultiTouchState> m_TouchStates;
    Rectangle m_rVirtualPixels;        // the virtual pixels the device shows; owners may overwrite it
    std::atomic<uint32_t> m_uOrientation;         // 0 upright, 1 and 2 sideways, 3 upside down
    std::atomic<uint32_t> m_uAllowedOrientations; // bit n allows orientation n
    Fixed m_fSavedAccelInterval;       // accelerometer interval before auto-orientation
    uint8_t m_bAutoOrientation;
};

} // namespace hv

#endif
