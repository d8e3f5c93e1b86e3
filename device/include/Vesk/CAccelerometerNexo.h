#pragma once
// The accelerometer module: tilt readings, reported to its registered listeners.
//
// Every reading the device makes (device::SetAccelerometer on the control side) is
// delivered once, on the device's accelerometer thread, to every listener registered
// at that moment, as a CAccelerometerMessage of type kAccelerometerDataChanged.
// A reading made while nobody listens is lost. The control side's SetAccelerometer
// returns once the listeners have been told.
//
// Once UnregisterEventListener has returned, the listener is never called again (a
// delivery in progress is waited for, except from inside the listener's own Notify).
// Destroying a CAccelerometerNexo unregisters the listeners it registered.
//
// The rate (readings per second, kDefaultAccelerometerRate at start) is the device's
// one setting, whichever object sets it; 0 is refused. Readings are delivered as they
// are made.
#include <cstdint>

#include "Vesk/IEventListener.h"

namespace Tarvex {
namespace Vesk {

struct tAccelerometerData {
    int32_t x; // whole units per axis
    int32_t y;
    int32_t z;
    uint32_t sequence; // readings made since the device started, this one included
    uint32_t time;     // device clock (ms) when the reading was made
};

const uint32_t kDefaultAccelerometerRate = 10;

class CAccelerometerMessage : public IEventMessage {
public:
    explicit CAccelerometerMessage(const tAccelerometerData& data)
        : IEventMessage(kAccelerometerDataChanged), m_data(data)
    {
    }
    const tAccelerometerData& GetAccelerometerData() const { return m_data; }

private:
    tAccelerometerData m_data;
};

class CAccelerometerNexo {
public:
    CAccelerometerNexo();
    ~CAccelerometerNexo();

    // Registering a listener twice keeps one entry.
    tEventStatus RegisterEventListener(IEventListener* listener);
    tEventStatus UnregisterEventListener(IEventListener* listener);

    uint32_t GetAccelerometerRate() const;
    // False (and nothing changes) for 0.
    bool SetAccelerometerRate(uint32_t readingsPerSecond);

    // The latest reading made (zeros before any).
    tAccelerometerData GetAccelerometerData() const;

private:
    CAccelerometerNexo(const CAccelerometerNexo&) = delete;
    CAccelerometerNexo& operator=(const CAccelerometerNexo&) = delete;
    uint32_t m_uHandle;
};

} // namespace Vesk
} // namespace Tarvex
