#ifndef HV_CORE_VECTOR2_H
#define HV_CORE_VECTOR2_H

#include "engine/core/FixedPoint.h"

namespace hv {

// A 2D fixed-point vector: points, directions, velocities, sizes. y grows downward
// in scene coordinates. Component products round toward minus infinity, sums wrap.
class Vector2
{
public:
    Fixed x;
    Fixed y;

    constexpr Vector2() : x(), y() {}
    constexpr Vector2(Fixed x_, Fixed y_) : x(x_), y(y_) {}

    friend constexpr bool operator==(Vector2 const& a, Vector2 const& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2 const& a, Vector2 const& b) { return !(a == b); }

    constexpr Vector2 perpendicular() const { return Vector2(y, -x); }
    constexpr Fixed dot(Vector2 v) const { return x * v.x + y * v.y; }
    constexpr Fixed cross(Vector2 const& v) const { return x * v.y - v.x * y; }
    // v is taken to be of unit length: no division by its squared length.
    constexpr Vector2 project(Vector2 const& v) const { return v * dot(v); }
    constexpr Fixed magnitudeSquared() const { return x * x + y * y; }

    constexpr Vector2& operator+=(Vector2 const& v) { x += v.x; y += v.y; return *this; }
    constexpr Vector2& operator-=(Vector2 const& v) { x -= v.x; y -= v.y; return *this; }
    constexpr Vector2& operator*=(Fixed s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator*=(Vector2 const& v) { x *= v.x; y *= v.y; return *this; }
    // A zero divisor is replaced by the smallest positive value (raw 1), never trapping.
    constexpr Vector2& operator/=(Fixed s)
    {
        if (s.GetRaw() == 0)
            s = Fixed::FromRaw(1);
        x /= s;
        y /= s;
        return *this;
    }

    constexpr Vector2 operator-() const { return Vector2(-x, -y); }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 const& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 const& b) { return a -= b; }
    friend constexpr Vector2 operator*(Vector2 a, Fixed s) { return a *= s; }
    friend constexpr Vector2 operator*(Fixed s, Vector2 a) { return a *= s; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 const& b) { return a *= b; }
    friend constexpr Vector2 operator/(Vector2 a, Fixed s) { return a /= s; }

    // Fast length: fixed-point root while both |x| and |y| are below 127.0, otherwise
    // an integer root of the whole parts (the fraction is lost on that path).
    Fixed magnitude() const;
    // Length through single-precision squares and the C library's sqrt.
    Fixed preciseMagnitude() const;
    // The unit vector; a vector whose length comes out 0 gives the zero vector.
    Vector2 normalize() const;
    // False (out untouched) when the length is 0; otherwise writes the unit vector.
    bool safeNormalize(Vector2& out) const;
    // The distance between two points: the length of this - v.
    Fixed separation(Vector2 const& v) const { return (*this - v).magnitude(); }
    // The length of this + v (not of the difference); use separation for distances.
    Fixed distance(Vector2 const& v) const { return (*this + v).magnitude(); }
};

} // namespace hv

#endif
