#ifndef HV_SCENE3D_ANGLETABLEENTRY_H
#define HV_SCENE3D_ANGLETABLEENTRY_H

#include "engine/core/FixedPoint.h"

namespace hv {

// One row of a table of the viewing angles a billboard has artwork for. Yaw tables
// are searched by threshold in order, so they list the narrowest angle (the highest
// threshold) first; pitch tables are searched for the nearest angle.
struct AngleTableEntry
{
    Fixed m_fThreshold; // the least cosine between the two directions (yaw tables)
    Fixed m_fAngle;     // degrees; the whole part names the view sequence
};

// A one-row table every direction satisfies: always the angle 0.
constexpr AngleTableEntry SimpleAngleTableEntry = {Fixed(-2), Fixed(0)};

} // namespace hv

#endif
