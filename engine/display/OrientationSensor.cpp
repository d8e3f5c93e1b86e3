/*
 * Gives the sensor pointer its storage, null at start-up.
 */
#include "engine/display/OrientationSensor.h"

namespace hv {

OrientationSensor* OrientationSensor::sm_pInstance = nullptr;

} // namespace hv
