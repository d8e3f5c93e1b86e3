// Injected input: queued by the control side, drained by the input modules.
#include "device/DeviceInput.h"

#include "AccelerometerDriver.h"
#include "DeviceState.h"

namespace device {

namespace {
// Bounded so a host that injects without a reader cannot grow without limit.
const size_t kMaxQueued = 4096;

// At kMaxQueued the oldest entry is dropped before the push, so a queue never holds more than 4096
// entries; the 4097th unread push drops the first.
template <typename T>
void PushBounded(std::deque<T>& q, const T& v)
{
    if (q.size() >= kMaxQueued)
        q.pop_front();
    q.push_back(v);
}
} // namespace

void PushButtons(uint32_t mask)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The latest mask is kept apart from the queue, so CurrentButtons stays right after the queue
    // has been drained or cleared.
    s.currentButtons = mask;
    PushBounded(s.buttons, mask);
}

void PushTouch(int x, int y, bool down)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Each touch is stamped with the device clock, manual or real, at the moment it is injected.
    PushBounded(s.touches, TouchEvent{x, y, down, NowMsLocked(s)});
}

void SetAccelerometer(int x, int y, int z)
{
    {
        DeviceState& s = GetState();
        std::lock_guard<std::mutex> lock(s.mutex);
        // The sequence starts at 1 after a reset and wraps at 32 bits. The same reading becomes
        // both the current value and a queued entry.
        s.currentAccel = AccelReading{x, y, z, NowMsLocked(s), ++s.accelSequence};
        PushBounded(s.accel, s.currentAccel);
    }
    // The accelerometer's listeners hear of it before the control side goes on.
    AccelerometerDriver::Get().DeliverQueued();
}

// The pop functions are first-in first-out; when a queue is empty they return false and leave the
// output untouched.
bool PopButtons(uint32_t& mask)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.buttons.empty())
        return false;
    mask = s.buttons.front();
    s.buttons.pop_front();
    return true;
}

bool PopTouch(TouchEvent& event)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.touches.empty())
        return false;
    event = s.touches.front();
    s.touches.pop_front();
    return true;
}

bool PopAccelerometer(AccelReading& reading)
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.accel.empty())
        return false;
    reading = s.accel.front();
    s.accel.pop_front();
    return true;
}

uint32_t CurrentButtons()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.currentButtons;
}

AccelReading CurrentAccelerometer()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.currentAccel;
}

// Only the queues are emptied: currentButtons and currentAccel keep their last values.
void ClearInputQueues()
{
    DeviceState& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.buttons.clear();
    s.touches.clear();
    s.accel.clear();
}

} // namespace device
