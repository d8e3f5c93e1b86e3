#ifndef HV_INPUT_SCRIPTCONTROLLER_H
#define HV_INPUT_SCRIPTCONTROLLER_H

#include <cstdint>

#include "engine/input/Controller.h"

namespace hv {

// A controller whose buttons come from a script: instead of the device's (mix off),
// or on top of them (mix on). The script's own words are kept apart and always
// reported, whatever mask a getter is given.
class ScriptController : public Controller {
public:
    explicit ScriptController(bool mix);
    ~ScriptController() override;

    void Clear() override;
    void Update(ControllerState& state) override;
    uint32_t GetTriggeredButtons(uint32_t mask) const override;
    uint32_t GetHeldButtons(uint32_t mask) const override;
    uint32_t GetReleasedButtons(uint32_t mask) const override;

    // Takes the state and runs one update on it at once.
    void SetState(ControllerState const& state);
    // Sets or clears bits of the script's buttons; seen at the next update.
    void SetButtonPressed(uint32_t bits, bool pressed);
    // The script's words from its raw bits: no enable mask, no turning.
    void UpdateScriptButtons(uint32_t raw);

    ControllerState const& GetScriptState() const { return m_ScriptState; }
    bool IsMixing() const { return m_bMix != 0; }

private:
    ControllerState m_ScriptState;
    uint8_t m_bMix;
    uint32_t m_uScriptCurrent;
    uint32_t m_uScriptPrevious;
    uint32_t m_uScriptTriggered;
    uint32_t m_uScriptReleased;
    uint32_t m_uScriptHeld;
};

} // namespace hv

#endif
