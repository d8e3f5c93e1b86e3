#ifndef HV_INPUT_ACCELEROMETERSTATE_H
#define HV_INPUT_ACCELEROMETERSTATE_H

#include "engine/core/EventData.h"
#include "engine/core/FixedPoint.h"

namespace hv {

// One accelerometer reading, as listeners get it: the head {0, 0}, then the three
// axes (a device unit is 1.0) and the reading's time in whole seconds.
struct AccelerometerState : public EventData {
    AccelerometerState() : EventData{0, 0} {}

    Fixed m_fX;
    Fixed m_fY;
    Fixed m_fZ;
    Fixed m_fTime;
};

} // namespace hv

#endif
