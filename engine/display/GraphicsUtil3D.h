#ifndef HV_DISPLAY_GRAPHICSUTIL3D_H
#define HV_DISPLAY_GRAPHICSUTIL3D_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

// Elevation of a direction in degrees, -90 (down) to 90 (up). Only the larger of
// the two horizontal components counts (z on a tie).
Fixed GetVectorPitch(Vector3 const& direction);
// Heading of a direction about the y axis in degrees, 0 up to 360: 0 along +z, 90
// along +x. y is ignored.
Fixed GetVectorYaw(Vector3 const& direction);

} // namespace hv

#endif
