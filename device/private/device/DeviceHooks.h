#pragma once
// Hooks for the device's own modules (audio, input): they learn when the manual clock
// moves and when the control side resets the device. Callbacks run on the thread that
// caused the event, outside the device's locks; they must not add or remove hooks.
#include <cstdint>
#include <functional>

namespace device {

// Called with the manual clock before and after each advance (AdvanceClock, TaskSleep
// under the manual clock, SetManualClock).
typedef std::function<void(uint32_t fromMs, uint32_t toMs)> ClockHook;
int AddClockHook(ClockHook hook); // returns an id for RemoveClockHook
void RemoveClockHook(int id);

// Called at the end of device::Reset.
typedef std::function<void()> ResetHook;
int AddResetHook(ResetHook hook);
void RemoveResetHook(int id);

// Run by the control side when the clock moves and at the end of Reset.
void RunClockHooks(uint32_t fromMs, uint32_t toMs);
void RunResetHooks();

} // namespace device
