/*
 * Builds 16.16 rotations from components, from an axis and angle, or from the arc between two
 * directions, and applies them to vectors either directly or as a matrix. Transform and ToMatrix
 * assume a unit quaternion; Inverse does not.
 */
#include "engine/scene3d/Quaternion.h"

#include "engine/scene3d/Matrix4.h"

namespace hv {

Quaternion::Quaternion() : x(), y(), z(), w(1) {}

Quaternion::Quaternion(Fixed x_, Fixed y_, Fixed z_, Fixed w_)
{
    Set(x_, y_, z_, w_);
}

Quaternion::Quaternion(Vector3 const& axis, Fixed degrees)
{
    Set(axis, degrees);
}

Quaternion::Quaternion(Vector3 const& from, Vector3 const& to)
{
    // With unit inputs the cross product is axis times sin θ and w is 1 + cos θ, which is 2
    // cos(θ/2) times the half-angle quaternion; dividing by the norm removes that factor. Example:
    // (1, 0, 0) to (0, 1, 0) gives (0, 0, 1, 1), then (0, 0, 0.707, 0.707).
    Vector3 c = from.cross(to);
    Set(c.x, c.y, c.z, from.dot(to) + Fixed(1));
    Fixed n = Norm();
    x /= n;
    y /= n;
    z /= n;
    w /= n;
}

void Quaternion::Set(Fixed x_, Fixed y_, Fixed z_, Fixed w_)
{
    x = x_;
    y = y_;
    z = z_;
    w = w_;
}

void Quaternion::Set(Vector3 const& axis, Fixed degrees)
{
    // Halved by an arithmetic shift: odd negative raw values go one lower.
    Fixed half = Fixed::FromRaw(degrees.GetRaw() >> 1);
    Fixed s = hv::sin(half);
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
    w = hv::cos(half);
}

Quaternion Quaternion::Pure() const
{
    return Quaternion(x, y, z, Fixed());
}

Quaternion Quaternion::Conjugate() const
{
    return Quaternion(-x, -y, -z, w);
}

Quaternion Quaternion::operator*(Quaternion const& b) const
{
    Quaternion const& a = *this;
    return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                      a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

Fixed Quaternion::Norm() const
{
    return hv::sqrt(x * x + y * y + z * z + w * w);
}

Quaternion Quaternion::Inverse() const
{
    Fixed n2 = x * x + y * y + z * z + w * w;
    return Quaternion(-x / n2, -y / n2, -z / n2, w / n2);
}

Vector3 Quaternion::Transform(Vector3 const& v) const
{
    Vector3 u(x, y, z);
    // The expansion of q v q* for a unit q, without quaternion products. Example: the quarter turn
    // about z on (1, 0, 0) gives t = (0, 1.414, 0), w t = (0, 1, 0), u × t = (−1, 0, 0), sum (0,
    // 1, 0).
    Vector3 t = u.cross(v) * Fixed(2);
    return v + w * t + u.cross(t);
}

void Quaternion::ToMatrix(Matrix4& m) const
{
    // Each doubled product is (2a) * b: one rounding per term.
    Fixed x2 = x + x;
    Fixed y2 = y + y;
    Fixed z2 = z + z;
    Fixed w2 = w + w;
    Fixed const one(1);
    m.SetZero();
    m[0] = one - y2 * y - z2 * z;
    m[1] = x2 * y - w2 * z;
    m[2] = w2 * y + x2 * z;
    m[4] = w2 * z + x2 * y;
    m[5] = one - x2 * x - z2 * z;
    m[6] = y2 * z - w2 * x;
    m[8] = x2 * z - w2 * y;
    m[9] = w2 * x + y2 * z;
    m[10] = one - y2 * y - x2 * x;
    m[15] = one;
}

} // namespace hv
