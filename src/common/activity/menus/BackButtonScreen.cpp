#include "src/common/activity/menus/BackButtonScreen.h"

#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"

namespace game {

const uint32_t BackButtonScreen::kPadKeys = hv::Controller::kUp | hv::Controller::kDown | hv::Controller::kRight |
                                            hv::Controller::kLeft | hv::Controller::kFaceA |
                                            hv::Controller::kLeftShoulder | hv::Controller::kRightShoulder;

BackButtonScreen::BackButtonScreen(char const* background) : MenuScreen(background), m_pBackButton(nullptr) {}

bool BackButtonScreen::IsHandheldScreen()
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    return screen != nullptr && screen->GetWidth() == 320 && screen->GetHeight() == 240;
}

hvfw::Button* BackButtonScreen::AddHandheldBackButton(char const* file, hv::Fixed depth)
{
    if (!IsHandheldScreen() || !HasBackgroundPoint("BackButton"))
        return nullptr;
    m_pBackButton = AddButtonAt(file, "BackButton", kBackButtonId, true, depth);
    return m_pBackButton;
}

uint32_t BackButtonScreen::TriggeredKeys()
{
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    return pad != nullptr ? pad->GetTriggeredButtons(hv::Controller::kAllButtons) : 0;
}

hv::Screen::MultiTouchState const* BackButtonScreen::NewPress()
{
    hv::Screen* screen = GetScreen();
    if (screen == nullptr || screen->m_TouchStates.empty() || screen->m_TouchStates.front().m_bPressed == 0)
        return nullptr;
    return &screen->m_TouchStates.front();
}

bool BackButtonScreen::ClickOrBase(uint32_t clickKeys)
{
    if ((TriggeredKeys() & clickKeys) != 0) {
        PlayNow(kClickSfx, kClickCategory);
        return true;
    }
    return MenuScreen::HandleInput();
}

} // namespace game
