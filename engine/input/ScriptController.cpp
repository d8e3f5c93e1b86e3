/*
 * Adds a second set of button words, driven by a scripted raw state, and the getters OR those
 * script words onto the controller's own. In mix mode the script's bits join the device's for the
 * base words. Otherwise the device is ignored and both sets follow the script. SetButtonPressed
 * edits only the scripted state, which the words pick up at the next Update.
 */
#include "engine/input/ScriptController.h"

namespace hv {

ScriptController::ScriptController(bool mix)
    : m_bMix(mix ? 1 : 0), m_uScriptCurrent(0), m_uScriptPrevious(0), m_uScriptTriggered(0), m_uScriptReleased(0),
      m_uScriptHeld(0)
{
}

ScriptController::~ScriptController() = default;

void ScriptController::Clear()
{
    m_ScriptState = ControllerState();
    m_uScriptCurrent = 0;
    m_uScriptPrevious = 0;
    m_uScriptTriggered = 0;
    m_uScriptReleased = 0;
    m_uScriptHeld = 0;
    // Without mixing, the base words are not reset here.
    if (m_bMix != 0) {
        Controller::Clear();
    }
}

void ScriptController::Update(ControllerState& state)
{
    if (m_bMix == 0) {
        // The device is ignored: the controller's own words follow the script, unturned.
        UpdateScriptButtons(m_ScriptState.m_uButtons);
        Controller::UpdateButtons(m_ScriptState.m_uButtons, false);
        return;
    }
    // The shared state goes back as it was, so the next player sees the device alone.
    ControllerState const device = state;
    state.m_uButtons |= m_ScriptState.m_uButtons;
    state.m_uExtra |= m_ScriptState.m_uExtra;
    UpdateScriptButtons(m_ScriptState.m_uButtons);
    Controller::Update(state);
    state = device;
}

uint32_t ScriptController::GetTriggeredButtons(uint32_t mask) const
{
    // The script words join in whole, whatever the mask.
    return Controller::GetTriggeredButtons(mask) | m_uScriptTriggered;
}

uint32_t ScriptController::GetHeldButtons(uint32_t mask) const
{
    return Controller::GetHeldButtons(mask) | m_uScriptHeld;
}

uint32_t ScriptController::GetReleasedButtons(uint32_t mask) const
{
    return Controller::GetReleasedButtons(mask) | m_uScriptReleased;
}

void ScriptController::SetState(ControllerState const& state)
{
    m_ScriptState = state;
    UpdateScriptButtons(m_ScriptState.m_uButtons);
    Update(m_ScriptState);
}

void ScriptController::SetButtonPressed(uint32_t bits, bool pressed)
{
    if (pressed) {
        m_ScriptState.m_uButtons |= bits;
    } else {
        m_ScriptState.m_uButtons &= ~bits;
    }
}

void ScriptController::UpdateScriptButtons(uint32_t raw)
{
    // Orientation 0: script bits are never turned, but they go through the same map as the device.
    Advance(MapButtons(raw, m_Map, 0), m_uScriptCurrent, m_uScriptPrevious, m_uScriptTriggered, m_uScriptReleased,
            m_uScriptHeld);
}

} // namespace hv
