#ifndef GAME_SHELL_PLACEHOLDERTITLE_H
#define GAME_SHELL_PLACEHOLDERTITLE_H

#include <cstdint>

namespace game {

// Stands in for the game title until the framework's title object exists: it brings
// up the engine's screen and window managers and clears the screen each frame,
// nothing more.
class PlaceholderTitle {
public:
    PlaceholderTitle();
    ~PlaceholderTitle();

    void Enter();
    void HandleInput() {}
    void Update();
    void Draw();
    void Throttle() {}
    void Leave();
    void Suspend() { m_bSuspended = true; }
    void Resume() { m_bSuspended = false; }

    uint32_t GetFrameCount() const { return m_frameCount; }
    bool IsSuspended() const { return m_bSuspended; }

private:
    bool m_bEntered;
    uint32_t m_frameCount;
    bool m_bSuspended;
};

} // namespace game

#endif
