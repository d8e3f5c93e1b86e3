#ifndef HV_CORE_VECTOR3_H
#define HV_CORE_VECTOR3_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace hv {

// A 3D fixed-point vector; z is a depth or a model coordinate.
class Vector3
{
public:
    Fixed x;
    Fixed y;
    Fixed z;

    constexpr Vector3() : x(), y(), z() {}
    constexpr Vector3(Fixed x_, Fixed y_, Fixed z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 const& v) : x(v.x), y(v.y), z() {}
    constexpr Vector3(Vector2 const& v, Fixed z_) : x(v.x), y(v.y), z(z_) {}

    friend constexpr bool operator==(Vector3 const& a, Vector3 const& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(Vector3 const& a, Vector3 const& b) { return !(a == b); }

    constexpr Vector2 xy() const { return Vector2(x, y); }

    constexpr Fixed dot(Vector3 const& v) const { return x * v.x + y * v.y + z * v.z; }
    // z is ignored.
    constexpr Fixed dot(Vector2 const& v) const { return x * v.x + y * v.y; }
    constexpr Vector3 cross(Vector3 const& v) const
    {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // v is taken to be of unit length.
    constexpr Vector3 project(Vector3 const& v) const { return v * dot(v); }
    constexpr Fixed magnitudeSquared() const { return x * x + y * y + z * z; }

    constexpr Vector3& operator+=(Vector3 const& v) { x += v.x; y += v.y; z += v.z; return *this; }
    constexpr Vector3& operator-=(Vector3 const& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    constexpr Vector3& operator*=(Fixed s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator*=(Vector3 const& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
    // A zero divisor is replaced by the smallest positive value (raw 1), never trapping.
    constexpr Vector3& operator/=(Fixed s)
    {
        if (s.GetRaw() == 0)
            s = Fixed::FromRaw(1);
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    constexpr Vector3 operator-() const { return Vector3(-x, -y, -z); }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 const& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 const& b) { return a -= b; }
    friend constexpr Vector3 operator*(Vector3 a, Fixed s) { return a *= s; }
    friend constexpr Vector3 operator*(Fixed s, Vector3 a) { return a *= s; }
    friend constexpr Vector3 operator*(Vector3 a, Vector3 const& b) { return a *= b; }
    friend constexpr Vector3 operator/(Vector3 a, Fixed s) { return a /= s; }

    // Fast length: fixed-point root while all components are below 40.0 in size,
    // otherwise an integer root of the whole parts.
    Fixed magnitude() const;
    Fixed preciseMagnitude() const;
    // The unit vector; a vector whose length comes out 0 gives the zero vector.
    Vector3 normalize() const;
    bool safeNormalize(Vector3& out) const;
    Fixed separation(Vector3 const& v) const { return (*this - v).magnitude(); }
    // The length of this + v (not of the difference).
    Fixed distance(Vector3 const& v) const { return (*this + v).magnitude(); }
};

} // namespace hv

#endif
