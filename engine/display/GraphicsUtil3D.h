#ifndef HV_DISPLAY_GRAPHICSUTIL3D_H
#define HV_DISPLAY_GRAPHICSUTIL3D_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

class Window;

// Elevation of a direction in degrees, -90 (down) to 90 (up). Only the larger of
// the two horizontal components counts (z on a tie).
Fixed GetVectorPitch(Vector3 const& direction);
// Heading of a direction about the y axis in degrees, 0 up to 360: 0 along +z, 90
// along +x. y is ignored.
Fixed GetVectorYaw(Vector3 const& direction);

// A perspective projection over the window's size (vertical field of view in degrees),
// turned by its screen's orientation. Leaves the model-view matrix mode current.
void ApplyPerspectiveProjection(Window const* pWindow, Fixed fieldOfView, Fixed zNear, Fixed zFar);

// Fills m (16 values) with the rotation whose rows are the side, up and backward axes of
// a view from eye to target, and -eye in elements 3, 7 and 11.
void CreateLookAtMatrix(Fixed* m, Vector3 const& eye, Vector3 const& target, Vector3 const& up);

} // namespace hv

#endif
