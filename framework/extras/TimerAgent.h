#ifndef HVFW_EXTRAS_TIMERAGENT_H
#define HVFW_EXTRAS_TIMERAGENT_H

#include <cstdint>

#include "engine/agents/Agent.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Timer.h"

namespace hvfw {

// An agent that calls back when its countdown runs out, once or on every period. It
// counts only while it is live (enabled and initialised); disabling keeps the time left.
class TimerAgent : public hv::Agent {
public:
    static const hv::TypeInfo typeInfo;
    static constexpr uint32_t kKeyTime = 0x7c9e7894u; // "time", whole seconds
    // The largest "time" that fits 16.16 seconds.
    static constexpr uint32_t kMaxSeconds = 32767;

    // The callback receives the caller's context and 0. It must not be null.
    TimerAgent(hv::ContextPool& pool, hv::Fixed period, bool repeat, hv::Timer::Callback callback, void* context);
    ~TimerAgent() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Update(uint32_t dt) override;
    // "time" sets the time left (not the period).
    bool HandleAction(uint32_t key, uint32_t value) override;

    hv::Timer const& GetTimer() const { return m_Timer; }

protected:
    void EnableImpl() override;
    void DisableImpl() override;

private:
    hv::Timer m_Timer;
};

} // namespace hvfw

#endif
