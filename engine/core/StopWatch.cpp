#include "engine/core/StopWatch.h"

#include "engine/core/GameHost.h"

namespace hv {

namespace {

// The host's frame time stamp; 0 without a host, so a host-clock watch then
// simply adds nothing.
uint32_t HostClock()
{
    return GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->currentTime : 0u;
}

} // namespace

void StopWatch::Start()
{
    if (m_bRunning)
        return;
    m_bRunning = 1;
    m_bPaused = 0;
    m_uTicks = 0;
    if (m_bUseHostClock)
        m_uStartTime = HostClock();
    else
        m_uElapsedMs = 0;
}

void StopWatch::Update(uint32_t dt)
{
    if (!m_bRunning || m_bPaused)
        return;
    ++m_uTicks;
    if (m_bUseHostClock) {
        uint32_t now = HostClock();
        m_uElapsedMs += now - m_uStartTime;
        m_uStartTime = now;
    } else {
        m_uElapsedMs += dt;
    }
}

} // namespace hv
