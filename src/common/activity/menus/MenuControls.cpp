/*
 * Reads the device state the menus act on: controller 0's buttons triggered this frame, a fresh
 * press of the screen's first touch with its position, and developer boolean settings. Each
 * function gives a neutral result (0 or false) when the input, controller, screen, touch or
 * settings object is absent.
 */
#include "src/common/activity/menus/MenuControls.h"

#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"

namespace game {

// Fails the build if the header's click-only mask stops matching the pad directions, A and both
// shoulders, which are listed here in a different order.
static_assert(MenuControls::kClickOnlyKeys ==
                  (hv::Controller::kUp | hv::Controller::kDown | hv::Controller::kLeft | hv::Controller::kRight |
                   hv::Controller::kFaceA | hv::Controller::kLeftShoulder | hv::Controller::kRightShoulder),
              "the pad, A and the shoulders");

uint32_t MenuControls::TriggeredKeys()
{
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    return pad != nullptr ? pad->GetTriggeredButtons(hv::Controller::kAllButtons) : 0;
}

bool MenuControls::NewPress(hv::Screen const* screen, hv::Vector2& at)
{
    if (screen == nullptr || screen->m_TouchStates.empty() || screen->m_TouchStates.front().m_bPressed == 0)
        return false;
    at = screen->m_TouchStates.front().m_vPress;
    return true;
}

bool MenuControls::IsSettingOn(char const* name)
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(name);
}

} // namespace game
