#ifndef HV_DISPLAY_STATEMATRIX4X4_H
#define HV_DISPLAY_STATEMATRIX4X4_H

#include "engine/core/FixedPoint.h"

namespace hv {

// One matrix read back from GL: 16 values, column after column, as GL returns them.
struct StateMatrix4x4
{
    Fixed m[16];
};

} // namespace hv

#endif
