#ifndef HVFW_EXTRAS_VIRTUALGAMEPADOVERLAY_H
#define HVFW_EXTRAS_VIRTUALGAMEPADOVERLAY_H

#include <cstdint>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/display/Window.h"
#include "engine/input/ControllerState.h"

namespace hvfw {

// A window that turns touches on screen areas into pad buttons, drawn as translucent
// boxes (white up, red pressed). Each input pass hands the pressed buttons to the
// input service, which adds them to the device's buttons of the next frame. Areas are
// tested in the screen's virtual pixels and drawn in the window's coordinates: place
// the window at the screen's top-left corner.
class VirtualGamepadOverlay : public hv::Window {
public:
    class ButtonArea {
    public:
        explicit ButtonArea(uint32_t buttonId) : m_uButtonId(buttonId), m_bDown(false) {}
        virtual ~ButtonArea() = default;
        virtual bool IsPointInButton(hv::Vector2 const& point) const = 0;
        virtual void Draw() {}
        void SetButtonDownState(bool down) { m_bDown = down; }
        bool IsDown() const { return m_bDown; }
        uint32_t GetButtonId() const { return m_uButtonId; }

    protected:
        uint32_t m_uButtonId;
        bool m_bDown;
    };

    // Edges included.
    class RectButton : public ButtonArea {
    public:
        RectButton(uint32_t buttonId, hv::Rectangle const& rect) : ButtonArea(buttonId), m_Rect(rect) {}
        bool IsPointInButton(hv::Vector2 const& point) const override;
        void Draw() override;
        hv::Rectangle const& GetRect() const { return m_Rect; }

    private:
        hv::Rectangle m_Rect;
    };

    // Holds the points at most the radius from the centre; drawn as a 16-segment fan.
    class CircularButton : public ButtonArea {
    public:
        CircularButton(uint32_t buttonId, hv::Vector2 const& centre, hv::Fixed radius)
            : ButtonArea(buttonId), m_vCentre(centre), m_rRadius(radius)
        {
        }
        bool IsPointInButton(hv::Vector2 const& point) const override;
        void Draw() override;

    private:
        hv::Vector2 m_vCentre;
        hv::Fixed m_rRadius;
    };

    class ButtonFinder {
    public:
        explicit ButtonFinder(hv::Vector2 const& point) : m_vPoint(point) {}
        bool operator()(ButtonArea const* area) const { return area->IsPointInButton(m_vPoint); }

    private:
        hv::Vector2 m_vPoint;
    };

    VirtualGamepadOverlay();
    ~VirtualGamepadOverlay() override;

    void AddRectButtonArea(uint32_t buttonId, hv::Rectangle const& rect);
    void AddCirculaturButtonArea(uint32_t buttonId, hv::Vector2 const& centre, hv::Fixed radius);
    void ClearButtonArea();
    // A d-pad cross, A and B to its right and the shoulders above, within 345 x 195.
    void InitializeWithDefaultLayout();
    // The first area holding the point; false (id unchanged) over no area.
    bool GetButtonForPoint(hv::Vector2 const& point, uint32_t& buttonId) const;
    // Always false: the windows below still get the input.
    bool HandleInput() override;
    void Draw() override;

    // A single direction bit turned with the screen's orientation (0 to 3); any other
    // id unchanged.
    static uint32_t TurnWithScreen(uint32_t buttonId, uint32_t orientation);

    std::vector<ButtonArea*> const& GetAreas() const { return m_Areas; }
    hv::ControllerState const& GetPressedState() const { return m_PressedState; }

private:
    std::vector<ButtonArea*> m_Areas; // owned
    hv::ControllerState m_PressedState;
};

} // namespace hvfw

#endif
