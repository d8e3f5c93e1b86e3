/*
 * Wraps an engine timer as an agent. Update feeds it the frame time, enabling starts it, disabling
 * stops it, and "time" overwrites the time it has left.
 */
#include "framework/extras/TimerAgent.h"

#include "engine/platform/Debug_pf.h"

namespace hvfw {

const hv::TypeInfo TimerAgent::typeInfo("TimerAgent", &hv::Agent::typeInfo);

TimerAgent::TimerAgent(hv::ContextPool& pool, hv::Fixed period, bool repeat, hv::Timer::Callback callback,
                       void* context)
    : hv::Agent(pool), m_Timer(period, repeat, callback, context, 0, false)
{
}

TimerAgent::~TimerAgent() = default;

hv::TypeInfo const* TimerAgent::GetTypeInfo() const
{
    return &typeInfo;
}

void TimerAgent::Update(uint32_t dt)
{
    m_Timer.Update(dt);
}

bool TimerAgent::HandleAction(uint32_t key, uint32_t value)
{
    if (key != kKeyTime)
        return hv::Agent::HandleAction(key, value);
    // 32767 times 65536 still fits a signed 32-bit word, so a request of 40000 s runs as 32767 s.
    if (value > kMaxSeconds) {
        // Beyond this the 16.16 time would wrap negative and fire at once.
        hv::AutomationPrintf("TimerAgent: time %u s is too long; %u s is used", static_cast<unsigned>(value),
                             static_cast<unsigned>(kMaxSeconds));
        value = kMaxSeconds;
    }
    // The time left is replaced at once, even while the agent is disabled, and the period given at
    // construction stays as it was.
    m_Timer.m_rRemaining = hv::Fixed(static_cast<int32_t>(value));
    return true;
}

void TimerAgent::EnableImpl()
{
    m_Timer.Start();
}

void TimerAgent::DisableImpl()
{
    m_Timer.Stop();
}

} // namespace hvfw
