#ifndef GAME_ADVENTURE_MULTITAPACCUMULATOR_H
#define GAME_ADVENTURE_MULTITAPACCUMULATOR_H

#include <cstdint>

namespace game {

// Counts taps (or rub steps) that fall inside a time window; the window closing
// clears the count. Unsigned arithmetic throughout, wrapping as on the device.
class MultiTapAccumulator {
public:
    explicit MultiTapAccumulator(uint32_t window) : m_uWindow(window), m_uElapsed(0), m_uTouches(0) {}

    void Touch(int n) { m_uTouches += static_cast<uint32_t>(n); }
    bool HasAtLeastnTouches(unsigned int n) const { return m_uTouches >= n; }
    // Asked before Update: whether this step closes the window.
    bool WillOverflow(uint32_t dt) const { return m_uElapsed + dt > m_uWindow; }
    void Update(uint32_t dt)
    {
        m_uElapsed += dt;
        if (m_uElapsed > m_uWindow)
            Reset();
    }
    void Reset()
    {
        m_uTouches = 0;
        m_uElapsed = 0;
    }

    uint32_t GetWindow() const { return m_uWindow; }
    uint32_t GetElapsed() const { return m_uElapsed; }
    uint32_t GetTouches() const { return m_uTouches; }

private:
    uint32_t m_uWindow;
    uint32_t m_uElapsed;
    uint32_t m_uTouches;
};

} // namespace game

#endif
