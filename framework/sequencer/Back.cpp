#include "framework/sequencer/Back.h"

namespace hvfw {

using hv::Fixed;

namespace {

// The overshoot s = 1.70158 and s + 1, and for in-out s × 1.525 and that + 1. The raw
// values are the curve's own: the in-out pair is not the truncation of its decimal.
Fixed const kS = Fixed::FromRaw(111514);
Fixed const kS1 = Fixed::FromRaw(177050);
Fixed const kSInOut = Fixed::FromRaw(170058);
Fixed const kS1InOut = Fixed::FromRaw(235594);

} // namespace

Fixed Back::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d;
    return b + (u * kS1 - kS) * (u * (c * u));
}

Fixed Back::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d - Fixed(1);
    return b + ((u * kS1 + kS) * (u * u) + Fixed(1)) * c;
}

Fixed Back::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed u = t / Half(d);
    if (u < Fixed(1))
        return b + ((u * kS1InOut - kSInOut) * (u * u)) * Half(c);
    u -= Fixed(2);
    return b + ((u * kS1InOut + kSInOut) * (u * u) + Fixed(2)) * Half(c);
}

} // namespace hvfw
