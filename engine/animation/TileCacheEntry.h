#ifndef HV_ANIMATION_TILECACHEENTRY_H
#define HV_ANIMATION_TILECACHEENTRY_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// One tile-sized slot of a tiled background's master texture.
struct TileCacheEntry
{
    uint16_t x; // left edge in the master texture, texels
    uint16_t y; // top edge
    uint32_t m_uRefCount; // grid cells showing this slot
    Fixed u;    // texture coordinate of the left edge, a quarter texel in
    Fixed v;    // of the top edge
};

} // namespace hv

#endif
