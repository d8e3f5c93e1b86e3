/*
 * Splits two tile rectangles into their overlap and the parts of each that lie outside it, so a
 * moving grid can tell kept cells from those that leave or enter. FindOutsideRegions cuts one
 * rectangle at a time, and Test runs Intersect over fixed pairs.
 */
#include "engine/animation/PRect.h"

#include <algorithm>

namespace hv {

bool PRect::Intersect(PRect const& other, PRect& intersection, PRect& thisOut1, PRect& thisOut2, PRect& otherOut1,
                      PRect& otherOut2, int& thisCount, int& otherCount) const
{
    // Strict comparisons because right and bottom are exclusive: {0,0,10,10} and {10,0,20,10} only
    // touch, so they count as apart.
    bool const overlap = left < other.right && top < other.bottom && right > other.left && bottom > other.top;
    if (!overlap) {
        thisCount = otherCount = 1;
        thisOut1 = *this;
        otherOut1 = other;
        return false;
    }
    intersection = PRect{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                         std::min(bottom, other.bottom)};
    if (intersection == *this) {
        thisCount = otherCount = 0;
        return true;
    }
    // For {0,0,10,10} and {5,5,15,15} the overlap is {5,5,10,10}; this keeps {0,0,10,5} and
    // {0,5,5,10}, and other keeps {5,10,15,15} and {10,5,15,10}.
    FindOutsideRegions(*this, intersection, thisOut1, thisOut2);
    FindOutsideRegions(other, intersection, otherOut1, otherOut2);
    thisCount = otherCount = 2;
    return true;
}

void PRect::FindOutsideRegions(PRect const& r, PRect const& inner, PRect& horizontal, PRect& vertical)
{
    // The strip above inner when r starts higher, otherwise the one below; the strip right of
    // inner when r starts at or past inner's left, otherwise the one left of it.
    horizontal = r.top < inner.top ? PRect{r.left, r.top, r.right, inner.top}
                                   : PRect{r.left, inner.bottom, r.right, r.bottom};
    vertical = r.left >= inner.left ? PRect{inner.right, r.top, r.right, r.bottom}
                                    : PRect{r.left, r.top, inner.left, r.bottom};
    // The corner the two strips share belongs to the horizontal one.
    if (vertical.top == horizontal.top)
        vertical.top = horizontal.bottom;
    if (vertical.bottom == horizontal.bottom)
        vertical.bottom = horizontal.top;
}

bool PRect::DoTest(PRect const& a, PRect const& b)
{
    PRect i{}, a1{}, a2{}, b1{}, b2{};
    int na = 0, nb = 0;
    return a.Intersect(b, i, a1, a2, b1, b2, na, nb);
}

bool PRect::Test()
{
    struct Pair
    {
        PRect a, b;
    };
    static Pair const pairs[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}},   {{0, 0, 10, 10}, {5, 5, 15, 15}},    {{5, 5, 15, 15}, {0, 0, 10, 10}},
        {{5, 0, 15, 10}, {0, 5, 10, 15}},   {{0, 5, 10, 15}, {5, 0, 15, 10}},    {{0, 0, 10, 10}, {20, 20, 30, 30}},
        {{0, 0, 100, 100}, {25, 25, 75, 75}},
    };
    bool result = false;
    for (Pair const& p : pairs)
        result = DoTest(p.a, p.b);
    return result;
}

} // namespace hv
