#ifndef HVFW_EXTRAS_FACING_H
#define HVFW_EXTRAS_FACING_H

#include <cstdint>

namespace hvfw {

// Which way a side-view character looks. The values are also the sign of the
// x offsets taken in front of it.
struct Facing {
    enum eFacing : int32_t {
        eFacingLeft = -1,
        eFacingRight = 1,
    };
};

} // namespace hvfw

#endif
