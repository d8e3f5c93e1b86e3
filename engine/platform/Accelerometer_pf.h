#ifndef HV_PLATFORM_ACCELEROMETER_PF_H
#define HV_PLATFORM_ACCELEROMETER_PF_H

#include <cstdint>
#include <memory>

#include "engine/input/AccelerometerState.h"

namespace Tarvex {
namespace Vesk {
class CAccelerometerNexo;
class IEventMessage;
} // namespace Vesk
} // namespace Tarvex

namespace hv {

// The platform event types the accelerometer listens to: every accelerometer event.
extern uint32_t const kACCListenerTypes[1];

// The device half of the accelerometer: the platform's accelerometer module and the
// listener it calls on its own thread with every reading.
//
// The listener is registered only between Connect and Disconnect, which the
// accelerometer calls once it is fully built and before it starts to go: no reading
// reaches a half-made or half-destroyed object. Disconnect waits for a delivery that
// is running.
class Accelerometer_pf {
public:
    Accelerometer_pf(Accelerometer_pf const&) = delete;
    Accelerometer_pf& operator=(Accelerometer_pf const&) = delete;

    // The platform's callback: a reading becomes a record for FireAccelerometerEvent.
    // Returns 1 for a reading, 0 (and does nothing) for any other event.
    int32_t Notify(Tarvex::Vesk::IEventMessage const& message);

    // Builds the record of a platform reading (axes and time in device units).
    static AccelerometerState MakeReading(int32_t x, int32_t y, int32_t z, uint32_t timeMs);

protected:
    Accelerometer_pf();
    virtual ~Accelerometer_pf();

    virtual void FireAccelerometerEvent(AccelerometerState const& reading) = 0;

    void Connect();
    void Disconnect();
    bool IsConnected() const { return m_bConnected; }

    // Readings per second as the platform keeps them.
    uint32_t GetRate() const;
    // False when the platform refuses the rate.
    bool SetRate(uint32_t rate);

private:
    class Relay;

    std::unique_ptr<Tarvex::Vesk::CAccelerometerNexo> m_pModule;
    std::unique_ptr<Relay> m_pRelay; // the platform listener, bound to this object
    bool m_bConnected;
};

} // namespace hv

#endif
