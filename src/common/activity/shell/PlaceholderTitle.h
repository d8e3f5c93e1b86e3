#ifndef GAME_SHELL_PLACEHOLDERTITLE_H
#define GAME_SHELL_PLACEHOLDERTITLE_H

#include <cstdint>

#include "engine/input/AccelerometerState.h"

namespace game {

// Stands in for the game title until the framework's title object exists: it brings
// up the engine's game host, screen and window managers and input service, clears the
// screen each frame, and writes what the input service read to the debug output
// (one "Input:" line per touch change, button change and tilt), so scripted runs can
// be checked from outside.
class PlaceholderTitle {
public:
    PlaceholderTitle();
    ~PlaceholderTitle();

    void Enter();
    void HandleInput();
    void Update();
    void Draw();
    void Throttle() {}
    void Leave();
    void Suspend();
    void Resume();

    uint32_t GetFrameCount() const { return m_frameCount; }
    bool IsSuspended() const { return m_bSuspended; }

private:
    void ReportInput();

    bool m_bEntered;
    uint32_t m_frameCount;
    bool m_bSuspended;
    hv::AccelerometerState m_LastTilt; // the reading last reported
};

} // namespace game

#endif
