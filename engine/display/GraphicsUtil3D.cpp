/*
 * Turns a direction vector into pitch and yaw in degrees, using the fixed-point atan2 and one
 * radians-to-degrees factor.
 */
#include "engine/display/GraphicsUtil3D.h"

namespace hv {

namespace {

// 180 / pi in 16.16: atan2 answers in radians.
Fixed const kDegreesPerRadian = Fixed::FromRaw(3754939);

} // namespace

Fixed GetVectorPitch(Vector3 const& direction)
{
    Vector3 v = direction;
    // The smaller horizontal component is dropped. For example, (3, 4, 1) keeps x, normalises to
    // (0.6, 0.8, 0) and gives atan2(0.8, 0.6), about 53 degrees.
    bool const keepZ = v.z.Abs() >= v.x.Abs();
    if (keepZ)
        v.x = Fixed(0);
    else
        v.z = Fixed(0);
    v = v.normalize();
    return atan2(v.y, keepZ ? v.z.Abs() : v.x.Abs()) * kDegreesPerRadian;
}

Fixed GetVectorYaw(Vector3 const& direction)
{
    Fixed yaw = atan2(direction.x, direction.z) * kDegreesPerRadian;
    // atan2 answers from -180 to 180, so -90 (along -x) becomes 270.
    if (yaw < Fixed(0))
        yaw += Fixed(360);
    return yaw;
}

} // namespace hv
