#ifndef HV_DISPLAY_ORIENTATIONEVENTDATA_H
#define HV_DISPLAY_ORIENTATIONEVENTDATA_H

#include <cstdint>

#include "engine/core/EventData.h"

namespace hv {

// The event an accelerometer sends its listeners when the device is turned: the head
// {1, 0}, then the new orientation (0 to 3).
struct OrientationEventData : public EventData {
    uint32_t m_uOrientation;
};

} // namespace hv

#endif
