/*
 * A menu screen that can add its own back button, but only on a 320 x 240 screen whose background
 * art has a "BackButton" point. It also gives subclasses a helper that answers click-only keys
 * before passing other input to the base menu.
 */
#include "src/common/activity/menus/BackButtonScreen.h"

#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "src/common/activity/menus/MenuControls.h"

namespace game {

BackButtonScreen::BackButtonScreen(char const* background) : MenuScreen(background), m_pBackButton(nullptr) {}

bool BackButtonScreen::IsHandheldScreen()
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    // The handheld is recognised by its exact size alone, so any other resolution, or no screen at
    // all, counts as not handheld.
    return screen != nullptr && screen->GetWidth() == 320 && screen->GetHeight() == 240;
}

hvfw::Button* BackButtonScreen::AddHandheldBackButton(char const* file, hv::Fixed depth, uint32_t id)
{
    if (!IsHandheldScreen() || !HasBackgroundPoint("BackButton"))
        return nullptr;
    m_pBackButton = AddButtonAt(file, "BackButton", id, true, depth);
    return m_pBackButton;
}

bool BackButtonScreen::ClickOrBase(uint32_t clickKeys)
{
    // Short-circuit: when ClickOnly takes the key, the base menu never sees that input.
    return ClickOnly(MenuControls::TriggeredKeys(), clickKeys) || MenuScreen::HandleInput();
}

} // namespace game
