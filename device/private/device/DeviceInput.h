#pragma once
// The device side of input injection: the device's own input modules drain what the
// control side (device/Device.h) queued. Thread-safe.
#include <cstdint>

namespace device {

struct TouchEvent {
    int x;
    int y;
    bool down;
    uint32_t timeMs; // device clock when injected
};

struct AccelReading {
    int x;
    int y;
    int z;
    uint32_t timeMs;
    uint32_t sequence; // readings made since the device started, this one included
};

// Oldest first; false when the queue is empty.
bool PopButtons(uint32_t& mask);
bool PopTouch(TouchEvent& event);
bool PopAccelerometer(AccelReading& reading);
// The latest button set and accelerometer reading injected (zeros before any).
uint32_t CurrentButtons();
AccelReading CurrentAccelerometer();
// Drops everything queued.
void ClearInputQueues();

} // namespace device
