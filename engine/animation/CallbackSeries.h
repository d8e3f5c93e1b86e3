#ifndef HV_ANIMATION_CALLBACKSERIES_H
#define HV_ANIMATION_CALLBACKSERIES_H

#include <cstdint>

#include "engine/animation/AnimSeries.h"

namespace hv {

// A marker per frame: the series' name is the marker type, a value of 0 means no marker.
class CallbackSeries : public AnimSeries
{
public:
    static constexpr uint32_t ENTRY_SIZE = 4;

    CallbackSeries(uint8_t const* pData, uint16_t frames) : AnimSeries(pData, frames, ENTRY_SIZE) {}

    uint32_t GetMarkerType() const { return GetNameHash(); }
    // 0 past the last frame.
    uint32_t GetValue(uint32_t frame) const;
};

} // namespace hv

#endif
