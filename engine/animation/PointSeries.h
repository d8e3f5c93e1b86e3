#ifndef HV_ANIMATION_POINTSERIES_H
#define HV_ANIMATION_POINTSERIES_H

#include <cstdint>

#include "engine/animation/AnimSeries.h"

namespace hv {

// A named point per frame, in animation pixels.
class PointSeries : public AnimSeries
{
public:
    static constexpr uint32_t ENTRY_SIZE = 4;

    struct Entry
    {
        int16_t x;
        int16_t y;
        // The stored "no point here" entry.
        bool IsNil() const { return uint16_t(x) == 0x8000u && uint16_t(y) == 0x8000u; }
    };

    PointSeries(uint8_t const* pData, uint16_t frames) : AnimSeries(pData, frames, ENTRY_SIZE) {}

    // The nil entry past the last frame.
    Entry GetEntry(uint32_t frame) const;
};

} // namespace hv

#endif
