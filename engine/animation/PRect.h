#ifndef HV_ANIMATION_PRECT_H
#define HV_ANIMATION_PRECT_H

#include <cstdint>

namespace hv {

// A whole-number rectangle (in tiles, for the tiled backgrounds); right and bottom are
// exclusive, so left == right is empty.
struct PRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    friend bool operator==(PRect const& a, PRect const& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(PRect const& a, PRect const& b) { return !(a == b); }

    bool IsEmpty() const { return left >= right || top >= bottom; }

    // Splits this and other around their overlap. Apart: false, each rectangle is its
    // own single outside piece (counts 1). Overlapping: true with the intersection and
    // two outside pieces of each (counts 2), or counts 0 when the overlap is all of this.
    bool Intersect(PRect const& other, PRect& intersection, PRect& thisOut1, PRect& thisOut2, PRect& otherOut1,
                   PRect& otherOut2, int& thisCount, int& otherCount) const;
    // r minus inner (which touches r's edges) as a horizontal and a vertical strip that do
    // not overlap; either may be empty.
    static void FindOutsideRegions(PRect const& r, PRect const& inner, PRect& horizontal, PRect& vertical);

    // Self-checks of Intersect on fixed pairs.
    static bool DoTest(PRect const& a, PRect const& b);
    static bool Test();
};

} // namespace hv

#endif
