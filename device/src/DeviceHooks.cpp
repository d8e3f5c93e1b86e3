// Clock and reset hooks for the device's own modules.
#include "device/DeviceHooks.h"

#include <map>
#include <mutex>
#include <vector>

namespace device {

namespace {
// One counter serves both maps, so ids are unique across clock and reset hooks and start at 1. The
// maps are ordered by id, so hooks run in the order they were added.
struct Hooks {
    std::mutex mutex;
    int nextId = 1;
    std::map<int, ClockHook> clock;
    std::map<int, ResetHook> reset;
};

Hooks& GetHooks()
{
    // Never freed, so hooks can still be added or run during static destruction.
    static Hooks* s_pHooks = new Hooks; // outlives static destruction
    return *s_pHooks;
}
} // namespace

int AddClockHook(ClockHook hook)
{
    Hooks& h = GetHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    int id = h.nextId++;
    h.clock[id] = std::move(hook);
    return id;
}

void RemoveClockHook(int id)
{
    Hooks& h = GetHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    // Removing an unknown id, or one removed already, does nothing.
    h.clock.erase(id);
}

int AddResetHook(ResetHook hook)
{
    Hooks& h = GetHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    int id = h.nextId++;
    h.reset[id] = std::move(hook);
    return id;
}

void RemoveResetHook(int id)
{
    Hooks& h = GetHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.reset.erase(id);
}

void RunClockHooks(uint32_t fromMs, uint32_t toMs)
{
    // The hooks are copied under the lock and called after it is released, so a hook may add or
    // remove hooks without deadlock. A hook removed during a run may still be called in that run.
    std::vector<ClockHook> copy;
    {
        Hooks& h = GetHooks();
        std::lock_guard<std::mutex> lock(h.mutex);
        for (auto& kv : h.clock)
            copy.push_back(kv.second);
    }
    for (auto& hook : copy)
        hook(fromMs, toMs);
}

void RunResetHooks()
{
    std::vector<ResetHook> copy;
    {
        Hooks& h = GetHooks();
        std::lock_guard<std::mutex> lock(h.mutex);
        for (auto& kv : h.reset)
            copy.push_back(kv.second);
    }
    for (auto& hook : copy)
        hook();
}

} // namespace device
