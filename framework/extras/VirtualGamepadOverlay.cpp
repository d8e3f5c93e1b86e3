/*
 * Turns screen touches into gamepad buttons. The overlay owns a list of rectangle and circle
 * areas. Each HandleInput call finds the first area under every held touch, turns direction bits
 * to match the screen orientation, ORs them into one mask and passes it to the input system. Area
 * order decides overlaps, because every lookup takes the first area that contains the point.
 */
#include "framework/extras/VirtualGamepadOverlay.h"

#include <algorithm>

#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Input.h"

namespace hvfw {

bool VirtualGamepadOverlay::RectButton::IsPointInButton(hv::Vector2 const& p) const
{
    // Edges count as inside: with left 50 and right 95, x of 50 and x of 95 both hit.
    return m_Rect.left <= p.x && p.x <= m_Rect.right && m_Rect.top <= p.y && p.y <= m_Rect.bottom;
}

bool VirtualGamepadOverlay::CircularButton::IsPointInButton(hv::Vector2 const& p) const
{
    // Squares of raw 16.16 words need 64 bits.
    int64_t const dx = static_cast<int64_t>(p.x.GetRaw()) - m_vCentre.x.GetRaw();
    int64_t const dy = static_cast<int64_t>(p.y.GetRaw()) - m_vCentre.y.GetRaw();
    int64_t const r = m_rRadius.GetRaw();
    // A difference beyond the int32 range is farther than any radius can reach. Rejecting it keeps
    // the squares and their sum within 64 bits.
    if (dx > 0x7fffffffLL || dx < -0x7fffffffLL || dy > 0x7fffffffLL || dy < -0x7fffffffLL)
        return false;
    // A point on the circle counts as inside.
    return dx * dx + dy * dy <= r * r;
}

VirtualGamepadOverlay::VirtualGamepadOverlay() : m_Areas(), m_PressedState() {}

VirtualGamepadOverlay::~VirtualGamepadOverlay()
{
    ClearButtonArea();
}

void VirtualGamepadOverlay::AddRectButtonArea(uint32_t buttonId, hv::Rectangle const& rect)
{
    // The overlay owns each area and frees it in ClearButtonArea.
    m_Areas.push_back(new RectButton(buttonId, rect));
}

void VirtualGamepadOverlay::AddCirculaturButtonArea(uint32_t buttonId, hv::Vector2 const& centre, hv::Fixed radius)
{
    m_Areas.push_back(new CircularButton(buttonId, centre, radius));
}

void VirtualGamepadOverlay::ClearButtonArea()
{
    for (ButtonArea* area : m_Areas)
        delete area;
    m_Areas.clear();
}

void VirtualGamepadOverlay::InitializeWithDefaultLayout()
{
    struct Place {
        uint32_t id;
        int left, top, right, bottom;
    };
    static constexpr Place kLayout[] = {
        {0x8, 50, 100, 95, 145},   {0x2, 100, 150, 145, 195}, {0x4, 150, 100, 195, 145}, {0x1, 100, 50, 145, 95},
        {0x10, 250, 100, 295, 145}, {0x20, 300, 100, 345, 145}, {0x40, 0, 50, 45, 95},     {0x80, 200, 50, 245, 95},
    };
    // Earlier areas are freed first, so the default layout replaces the current areas instead of
    // adding to them.
    ClearButtonArea();
    m_Areas.reserve(10);
    // Builds eight squares, each 45 units a side, in table order, which is also the order lookups
    // try them.
    for (Place const& p : kLayout) {
        hv::Rectangle r;
        r.left = hv::Fixed(p.left);
        r.top = hv::Fixed(p.top);
        r.right = hv::Fixed(p.right);
        r.bottom = hv::Fixed(p.bottom);
        AddRectButtonArea(p.id, r);
    }
}

bool VirtualGamepadOverlay::GetButtonForPoint(hv::Vector2 const& point, uint32_t& buttonId) const
{
    std::vector<ButtonArea*>::const_iterator it = std::find_if(m_Areas.begin(), m_Areas.end(), ButtonFinder(point));
    if (it == m_Areas.end())
        return false;
    buttonId = (*it)->GetButtonId();
    return true;
}

uint32_t VirtualGamepadOverlay::TurnWithScreen(uint32_t buttonId, uint32_t orientation)
{
    static constexpr uint32_t kTurned[4][4] = {
        // rows: the up, down, right and left areas; columns: orientations 0 to 3
        {0x1, 0x4, 0x8, 0x2},
        {0x2, 0x8, 0x4, 0x1},
        {0x4, 0x2, 0x1, 0x8},
        {0x8, 0x1, 0x2, 0x4},
    };
    // The id comes back unchanged when the orientation is outside 0 to 3, or when it is not one of
    // the four direction bits. For example, 0x2 at orientation 3 becomes 0x1.
    if (orientation > 3)
        return buttonId;
    switch (buttonId) {
    case 0x1:
        return kTurned[0][orientation];
    case 0x2:
        return kTurned[1][orientation];
    case 0x4:
        return kTurned[2][orientation];
    case 0x8:
        return kTurned[3][orientation];
    default:
        return buttonId;
    }
}

bool VirtualGamepadOverlay::HandleInput()
{
    // Every call starts from an empty mask, so a lifted finger releases its button on the next
    // call.
    m_PressedState.m_uButtons = 0;
    for (ButtonArea* area : m_Areas)
        area->SetButtonDownState(false);
    hv::Screen* screen = hv::ScreenManager::Get();
    if (screen != nullptr) {
        for (hv::Screen::MultiTouchState const& t : screen->m_TouchStates) {
            if (t.m_bDown == 0)
                continue;
            std::vector<ButtonArea*>::iterator it =
                std::find_if(m_Areas.begin(), m_Areas.end(), ButtonFinder(t.m_vHold));
            if (it == m_Areas.end())
                continue;
            (*it)->SetButtonDownState(true);
            // Several touches combine their bits, and two touches on one area set the same bit
            // only once.
            m_PressedState.m_uButtons |= TurnWithScreen((*it)->GetButtonId(), screen->GetOrientation());
        }
    }
    // Without a screen, the mask sent is zero.
    if (hv::Input::s_pInput != nullptr)
        hv::Input::s_pInput->SetVirtualButtons(m_PressedState.m_uButtons);
    return false;
}

} // namespace hvfw
