#ifndef HV_INPUT_ACCELEROMETER_H
#define HV_INPUT_ACCELEROMETER_H

#include <cstdint>
#include <mutex>

#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/display/OrientationSensor.h"
#include "engine/input/AccelerometerState.h"
#include "engine/platform/Accelerometer_pf.h"

namespace hv {

class Screen;

// The device's tilt readings, passed on to listeners as they come, and the device's
// orientation (0 to 3) derived from them, announced as orientation events.
//
// Readings arrive on the device's thread. One lock guards the listener list, the kept
// reading, the orientation and the attached screen, and is held for the whole of a
// delivery: once RemoveEventListener or DetachScreen has returned, no reading reaches
// that listener or screen. Listeners are called with the lock held, so they must not
// wait for the game thread.
class Accelerometer : public Accelerometer_pf, public EventSource<Accelerometer>, public OrientationSensor {
public:
    enum { kEventReading = 0, kEventOrientation = 1 };

    Accelerometer();
    ~Accelerometer() override;

    // Keeps the reading (firing orientation changes), then tells every listener.
    void FireAccelerometerEvent(AccelerometerState const& reading) override;
    // Keeps the reading, fires orientation changes, then turns the kept x and y to
    // the attached screen's orientation.
    void UpdateAccelerometerState(AccelerometerState const& reading);

    bool HasAccelerometer() const { return true; }
    // 1.0 / the device's rate; 0 when the device reports no rate.
    Fixed GetUpdateInterval() const override;
    // Sets the device's rate to the whole part of 1.0 / interval. An interval that
    // gives no whole rate of at least 1 is refused with a diagnostic; the rate stays.
    void SetUpdateInterval(Fixed seconds) override;

    // The listener list, under the lock.
    void AddEventListener(Listener* pListener);
    void RemoveEventListener(Listener* pListener);
    void AddOrientationListener(EventListener<Accelerometer>* pListener) override;
    void RemoveOrientationListener(EventListener<Accelerometer>* pListener) override;

    // Readings flow while a screen is attached; it gives the orientation the kept
    // reading is turned to.
    void AttachScreen(Screen* pScreen) override;
    void DetachScreen(Screen* pScreen) override;
    // Detaches whatever screen is attached: no reading comes any more.
    void StopReadings();

    AccelerometerState GetAccelerometerState() const;
    int32_t GetOrientation() const;

private:
    void FireOrientation(int32_t orientation);

    mutable std::recursive_mutex m_Lock;
    AccelerometerState m_LastReading;
    int32_t m_iOrientation;
    Screen* m_pScreen;
};

} // namespace hv

#endif
