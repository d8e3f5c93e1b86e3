#ifndef HV_SCENE3D_QUATERNION_H
#define HV_SCENE3D_QUATERNION_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

class Matrix4;

// A rotation as a 16.16 quaternion: (x, y, z) the vector part, w the scalar part.
// Products are the engine's fixed-point products; sums wrap.
class Quaternion
{
public:
    Fixed x;
    Fixed y;
    Fixed z;
    Fixed w;

    // The identity rotation.
    Quaternion();
    Quaternion(Fixed x_, Fixed y_, Fixed z_, Fixed w_);
    // A rotation about the axis by the angle in degrees; the axis is not normalised.
    Quaternion(Vector3 const& axis, Fixed degrees);
    // The shortest rotation that turns one unit direction into the other. Opposite
    // directions have no such rotation: callers keep them apart.
    Quaternion(Vector3 const& from, Vector3 const& to);

    void Set(Fixed x_, Fixed y_, Fixed z_, Fixed w_);
    void Set(Vector3 const& axis, Fixed degrees);

    Quaternion Pure() const;
    Quaternion Conjugate() const;
    // The Hamilton product, this on the left.
    Quaternion operator*(Quaternion const& q) const;
    Fixed Norm() const;
    // The conjugate over the squared norm.
    Quaternion Inverse() const;
    // The vector turned by this rotation.
    Vector3 Transform(Vector3 const& v) const;
    // Writes the transpose of the rotation that Transform applies (column-major
    // storage): transformables read their axes from its rows.
    void ToMatrix(Matrix4& m) const;

    // Kept for the interface; no quaternion answers anything else.
    Vector3 GetAxis() const { return Vector3(); }
    Fixed GetAngle() const { return Fixed(); }
};

} // namespace hv

#endif
