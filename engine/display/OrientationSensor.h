#ifndef HV_DISPLAY_ORIENTATIONSENSOR_H
#define HV_DISPLAY_ORIENTATIONSENSOR_H

#include "engine/core/EventListener.h"
#include "engine/core/FixedPoint.h"

namespace hv {

class Accelerometer;
class Screen;

// What the display needs of the accelerometer, which lives above it in the input
// service: screens follow its orientation events and borrow its update interval, and
// the screen manager tells it which screen is screen 0 for as long as that exists.
class OrientationSensor {
public:
    // The input service's accelerometer while the service exists, otherwise null.
    static OrientationSensor* sm_pInstance;

    // Seconds between readings; 0 when the device reports no rate.
    virtual Fixed GetUpdateInterval() const = 0;
    virtual void SetUpdateInterval(Fixed seconds) = 0;

    // Once RemoveOrientationListener has returned the listener is not called again.
    virtual void AddOrientationListener(EventListener<Accelerometer>* pListener) = 0;
    virtual void RemoveOrientationListener(EventListener<Accelerometer>* pListener) = 0;

    // Readings are taken while a screen is attached. Once DetachScreen has returned,
    // no reading touches that screen any more.
    virtual void AttachScreen(Screen* pScreen) = 0;
    virtual void DetachScreen(Screen* pScreen) = 0;

protected:
    // Never deleted through this interface.
    ~OrientationSensor() = default;
};

} // namespace hv

#endif
