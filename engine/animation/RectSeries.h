#ifndef HV_ANIMATION_RECTSERIES_H
#define HV_ANIMATION_RECTSERIES_H

#include <cstdint>

#include "engine/animation/AnimSeries.h"

namespace hv {

// A named rectangle per frame, in animation pixels.
class RectSeries : public AnimSeries
{
public:
    static constexpr uint32_t ENTRY_SIZE = 8;

    struct Entry
    {
        int16_t left;
        int16_t top;
        int16_t right;
        int16_t bottom;
        // The stored "no rectangle here" entry.
        bool IsNil() const
        {
            return uint16_t(left) == 0x8000u && uint16_t(top) == 0x8000u && uint16_t(right) == 0x8000u &&
                   uint16_t(bottom) == 0x8000u;
        }
    };

    RectSeries(uint8_t const* pData, uint16_t frames) : AnimSeries(pData, frames, ENTRY_SIZE) {}

    // The nil entry past the last frame.
    Entry GetEntry(uint32_t frame) const;
};

} // namespace hv

#endif
