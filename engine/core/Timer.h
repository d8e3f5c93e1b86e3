#ifndef HV_CORE_TIMER_H
#define HV_CORE_TIMER_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// A countdown in seconds, driven by its owner's update with the frame time in
// milliseconds. When it runs out it calls back and, if repeating, re-arms with
// its full period: the overshoot is dropped on purpose.
class Timer
{
public:
    typedef void (*Callback)(void* context, uint32_t id);

    Timer(Fixed period, bool repeat, Callback callback, void* context, uint32_t id, bool running);

    void Update(uint32_t ms);

    void Start() { m_bRunning = true; }
    void Stop() { m_bRunning = false; }
    bool IsRunning() const { return m_bRunning; }
    // Back to the full period without changing the running state.
    void Rewind() { m_rRemaining = m_rPeriod; }

    Fixed m_rPeriod;
    Fixed m_rRemaining;
    Callback m_pfnCallback;  // may be null: the timer then just runs out
    void* m_pContext;        // not owned
    uint32_t m_uId;
    bool m_bRepeat;
    bool m_bRunning;
};

} // namespace hv

#endif
