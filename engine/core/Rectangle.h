#ifndef HV_CORE_RECTANGLE_H
#define HV_CORE_RECTANGLE_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace hv {

// An axis-aligned fixed-point rectangle; y grows downward, so top <= bottom for a
// proper rectangle. A point is the rectangle (x, y, x, y).
class Rectangle
{
public:
    Fixed left;
    Fixed top;
    Fixed right;
    Fixed bottom;

    constexpr Rectangle() : left(), top(), right(), bottom() {}
    constexpr Rectangle(Fixed l, Fixed t, Fixed r, Fixed b) : left(l), top(t), right(r), bottom(b) {}

    friend constexpr bool operator==(Rectangle const& a, Rectangle const& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend constexpr bool operator!=(Rectangle const& a, Rectangle const& b) { return !(a == b); }

    // Sums wrap; halving rounds the last bit toward minus infinity.
    constexpr Vector2 GetCenter() const { return Vector2((left + right) / Fixed(2), (top + bottom) / Fixed(2)); }
};

} // namespace hv

#endif
