#include "engine/display/GraphicsUtil3D.h"

namespace hv {

namespace {

// 180 / pi in 16.16: atan2 answers in radians.
Fixed const kDegreesPerRadian = Fixed::FromRaw(3754939);

} // namespace

Fixed GetVectorPitch(Vector3 const& direction)
{
    Vector3 v = direction;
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
    if (yaw < Fixed(0))
        yaw += Fixed(360);
    return yaw;
}

void CreateLookAtMatrix(Fixed* m, Vector3 const& eye, Vector3 const& target, Vector3 const& up)
{
    Vector3 const f = (target - eye).normalize();
    Vector3 const s = f.cross(up).normalize();
    Vector3 const u = s.cross(f);
    Fixed const rows[3][3] = {{s.x, s.y, s.z}, {u.x, u.y, u.z}, {-f.x, -f.y, -f.z}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m[column * 4 + row] = rows[row][column];
    m[3] = -eye.x;
    m[7] = -eye.y;
    m[11] = -eye.z;
    m[12] = m[13] = m[14] = Fixed(0);
    m[15] = Fixed(1);
}

} // namespace hv
