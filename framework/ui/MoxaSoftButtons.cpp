/*
 * Builds the Home and Hint buttons on a private animation engine, in the top-left and top-right
 * corners of the screen's virtual pixel rectangle, and turns touches into two flags. HandleInput
 * sets a flag when a press lands on a visible, unlocked button, and returns true to claim that
 * input. A release clears both flags and re-enables both buttons. The Trigger methods show Trigger
 * and clear the matching flag, so each touch is acted on once.
 */
#include "framework/ui/MoxaSoftButtons.h"

#include "engine/animation/TileAnimData.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/ui/Button.h"

namespace hvfw {

namespace {
constexpr hv::Fixed kButtonDepth(1);

hv::Rectangle VirtualPixels()
{
    hv::Rectangle r;
    // Without a screen, r keeps whatever hv::Rectangle's default constructor gives it.
    if (hv::Screen const* screen = hv::ScreenManager::Get())
        screen->GetVirtualPixelMapping(r);
    return r;
}
} // namespace

MoxaSoftButtons::MoxaSoftButtons(char const* homeAnim, char const* hintAnim)
    : m_bHomeTouched(0), m_bHintTouched(0), m_bLocked(0)
{
    // A null name becomes an empty one; if the data is not loaded, Button logs it and stays inert.
    m_pHomeData.reset(new hv::TileAnimData(homeAnim != nullptr ? homeAnim : "", false, false));
    hv::Rectangle r = VirtualPixels();
    m_pHomeButton.reset(new Button(m_pHomeData.get(), m_Engine, hv::Vector3(r.left, r.top, kButtonDepth)));
    m_pHomeButton->Enable();

    m_pHintData.reset(new hv::TileAnimData(hintAnim != nullptr ? hintAnim : "", false, false));
    r = VirtualPixels();
    m_pHintButton.reset(new Button(m_pHintData.get(), m_Engine, hv::Vector3(r.right, r.top, kButtonDepth)));
    m_pHintButton->Enable();
}

MoxaSoftButtons::~MoxaSoftButtons()
{
    // Buttons go first, before the animation data they were built from and before m_Engine, from
    // which each removes its animation.
    m_pHomeButton.reset();
    m_pHintButton.reset();
}

void MoxaSoftButtons::Update(uint32_t dt) { m_Engine.Update(dt); }

void MoxaSoftButtons::Draw() { m_Engine.Draw(); }

bool MoxaSoftButtons::HandleInput()
{
    // Locked, the window claims every input, so the scene's views get none.
    if (GetLocked())
        return true;
    hv::Screen* screen = GetScreen();
    if (screen == nullptr || screen->m_TouchStates.empty())
        return false;
    // Only the first touch is looked at.
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    if (touch.m_bPressed != 0) {
        // Home first: where the two overlap, Home wins.
        if (m_pHomeButton->HitTest(touch.m_vPress, true, true)) {
            m_bHomeTouched = 1;
            return true;
        }
        if (m_pHintButton->HitTest(touch.m_vPress, true, true)) {
            m_bHintTouched = 1;
            return true;
        }
        return false;
    }
    // Any release, even away from both buttons, untriggers them, and the input is not claimed.
    if (touch.m_bReleased != 0)
        Untrigger();
    return false;
}

void MoxaSoftButtons::Untrigger()
{
    // Enable also sets "Active", so Highlight or Trigger shown on either button is cleared too.
    m_pHomeButton->Enable();
    m_pHintButton->Enable();
    m_bHomeTouched = 0;
    m_bHintTouched = 0;
}

void MoxaSoftButtons::HighlightHintButton() { m_pHintButton->SetState("Highlight"); }

void MoxaSoftButtons::UnHighlightHintButton() { m_pHintButton->SetState("Active"); }

void MoxaSoftButtons::TriggerHintButton()
{
    m_pHintButton->SetState("Trigger");
    m_bHintTouched = 0;
}

void MoxaSoftButtons::TriggerHomeButton()
{
    m_pHomeButton->SetState("Trigger");
    m_bHomeTouched = 0;
}

void MoxaSoftButtons::SetHintButtonVisible(bool visible) { m_pHintButton->SetVisible(visible); }

void MoxaSoftButtons::SetHomeButtonVisible(bool visible) { m_pHomeButton->SetVisible(visible); }

void MoxaSoftButtons::SetButtonsVisible(bool visible)
{
    SetHomeButtonVisible(visible);
    SetHintButtonVisible(visible);
}

} // namespace hvfw
