/*
 * Counts a fixed-point period down by each update's milliseconds converted to seconds, fires the
 * callback once the period runs out, then re-arms or stops.
 */
#include "engine/core/Timer.h"

namespace hv {

Timer::Timer(Fixed period, bool repeat, Callback callback, void* context, uint32_t id, bool running)
    : m_rPeriod(period), m_rRemaining(period), m_pfnCallback(callback), m_pContext(context), m_uId(id),
      m_bRepeat(repeat), m_bRunning(running)
{
}

void Timer::Update(uint32_t ms)
{
    if (!m_bRunning)
        return;
    // ms << 16 wraps for 32768 ms and more, as it does on the device.
    Fixed elapsed = Fixed::FromRaw(fixed_detail::ToSigned(ms << 16)) / Fixed(1000);
    m_rRemaining -= elapsed;
    if (m_rRemaining > Fixed(0))
        return;
    m_rRemaining = Fixed(0);
    if (m_pfnCallback != nullptr)
        m_pfnCallback(m_pContext, m_uId);
    if (m_bRepeat) {
        m_rRemaining = m_rPeriod;
        m_bRunning = true;
    } else {
        m_bRunning = false;
    }
}

} // namespace hv
