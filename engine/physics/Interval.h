#ifndef HV_PHYSICS_INTERVAL_H
#define HV_PHYSICS_INTERVAL_H

#include "engine/core/FixedPoint.h"

namespace hv {

// The projection of a hull on one axis; a valid projection has min <= max.
struct Interval
{
    Fixed min;
    Fixed max;

    constexpr Interval() : min(), max() {}
    constexpr Interval(Fixed lo, Fixed hi) : min(lo), max(hi) {}

    friend constexpr bool operator==(Interval const& a, Interval const& b) { return a.min == b.min && a.max == b.max; }
    friend constexpr bool operator!=(Interval const& a, Interval const& b) { return !(a == b); }
};

} // namespace hv

#endif
