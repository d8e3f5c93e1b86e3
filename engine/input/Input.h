#ifndef HV_INPUT_INPUT_H
#define HV_INPUT_INPUT_H

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/EventSource.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Controller.h"
#include "engine/input/ControllerState.h"
#include "engine/platform/Input_pf.h"

namespace hv {

class Screen;

// The input singleton. Once a frame it polls the device's buttons into the shared raw
// state, drains the touch queue into screen 0's touch state and lets each player's
// active controller (the front of the player's stack) derive its words. It owns the
// accelerometer.
class Input : public Input_pf, public EventSource<Input> {
public:
    enum : uint32_t {
        kDoubleTapMs = 499, // a release this soon after the previous one is a double tap
    };

    static Input* s_pInput;
    static const uint8_t s_Player1Controller = 0;

    // Replaces any existing service.
    static void Create(uint8_t players);
    static void Destroy();

    virtual ~Input();

    // The player's active controller; null (with a diagnostic) for a player the
    // service does not have.
    Controller* GetController(uint8_t player);
    // Clears the active controller, then puts this one in front of it.
    void PushController(uint8_t player, Controller* pController);
    // The player's default controller at the bottom of the stack stays.
    void PopController(uint8_t player);
    void RemoveController(uint8_t player, Controller* pController);

    // elapsedMs is not used.
    void Update(uint32_t elapsedMs);
    void ProcessInput();
    void ProcessButtonQueue();
    void ProcessTouchQueue();
    // Tells every listener {0, 0}: the title is closing.
    void CloseApp();

    Accelerometer& GetAccelerometer() { return m_Accelerometer; }
    uint8_t GetPlayerCount() const { return m_uPlayerCount; }
    TouchStateData const& GetCurrentTouch() const { return m_CurrentTouch; }
    // Buttons pressed on the screen (the virtual gamepad): ORed into the next poll of
    // the device's buttons, before any controller reads them, then forgotten, so a
    // gamepad that stops reporting leaves no button held.
    void SetVirtualButtons(uint32_t buttons) { m_uVirtualButtons = buttons; }
    uint32_t GetVirtualButtons() const { return m_uVirtualButtons; }

    ControllerState m_RawState;

private:
    explicit Input(uint8_t players);

    bool HasPlayer(uint8_t player, char const* operation) const;
    // The platform record as the screen takes it, clamped to the screen.
    void FillCurrentTouch(DeviceTouch const& t, Screen const& screen);

    uint8_t m_uPlayerCount;
    uint32_t m_uVirtualButtons = 0;
    std::vector<std::unique_ptr<Controller>> m_DefaultControllers;
    std::vector<std::list<Controller*>> m_ControllerStacks; // entries not owned
    Accelerometer m_Accelerometer;
};

} // namespace hv

#endif
