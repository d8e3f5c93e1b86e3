#ifndef HV_CORE_STOPWATCH_H
#define HV_CORE_STOPWATCH_H

#include <cstdint>

namespace hv {

// A millisecond stopwatch held by value and advanced by its owner once per frame.
// In frame-time mode (the default) it adds the frame times it is given; in
// host-clock mode it adds the game host's clock since the last reading.
// There is no stop: once started it runs, paused or not, until restarted.
class StopWatch
{
public:
    StopWatch() : m_uElapsedMs(0), m_uTicks(0), m_uStartTime(0), m_bUseHostClock(0), m_bPaused(0), m_bRunning(0) {}
    virtual ~StopWatch() {}

    // Only when not running: running, not paused, ticks 0, and elapsed 0 (frame-time
    // mode) or the start time taken from the host clock (host-clock mode).
    void Start();
    // Pausing does not count: one Resume undoes any number of Pause calls.
    void Pause() { m_bPaused = 1; }
    void Resume() { m_bPaused = 0; }
    // Per frame, while running and not paused: ticks + 1 and the elapsed time.
    void Update(uint32_t dt);

    bool IsRunning() const { return m_bRunning != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    uint32_t GetElapsedMs() const { return m_uElapsedMs; }
    uint32_t GetTicks() const { return m_uTicks; }

    uint32_t m_uElapsedMs;
    uint32_t m_uTicks;       // frames counted while running
    uint32_t m_uStartTime;   // host clock at the last reading (host-clock mode)
    uint8_t m_bUseHostClock;
    uint8_t m_bPaused;
    uint8_t m_bRunning;
};

} // namespace hv

#endif
