#ifndef HV_ANIMATION_POINT_H
#define HV_ANIMATION_POINT_H

#include <cstdint>

namespace hv {

// A whole-number point, in tiles where the tiled backgrounds use it.
struct Point
{
    int32_t x;
    int32_t y;

    friend bool operator==(Point const& a, Point const& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(Point const& a, Point const& b) { return !(a == b); }
};

} // namespace hv

#endif
