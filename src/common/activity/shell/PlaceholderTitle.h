#ifndef GAME_SHELL_PLACEHOLDERTITLE_H
#define GAME_SHELL_PLACEHOLDERTITLE_H

#include <cstdint>

namespace Tarvex { namespace Vesk { class VeskOpenGLConfig; } }

namespace game {

// Stands in for the game title until the framework's title object exists:
// it opens the display and clears the screen each frame, nothing more.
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
    Tarvex::Vesk::VeskOpenGLConfig* m_pGLConfig;
    uint16_t m_width;
    uint16_t m_height;
    uint32_t m_frameCount;
    bool m_bSuspended;
};

} // namespace game

#endif
