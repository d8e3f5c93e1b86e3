#include "framework/sequencer/Elastic.h"

namespace hvfw {

using hv::Fixed;

namespace {

// The period as a share of the duration: 0.3, and 0.45 for in-out. These raw values
// are the curve's own; the decimals are only their names.
Fixed const kPeriod = Fixed::FromRaw(19660);
Fixed const kPeriodInOut = Fixed::FromRaw(29490);
Fixed const kMinusHalf = Fixed::FromRaw(-32768);

// The swing's phase in degrees for time x (from the period's quarter s) over period p.
// Divided before the scaling to degrees: x * 360 leaves 16.16 once |x| passes 91, which
// every millisecond tween does.
Fixed Phase(Fixed x, Fixed p)
{
    return (x / p) * Fixed(360);
}

Fixed Quarter(Fixed p)
{
    return Fixed::FromRaw(p.GetRaw() >> 2);
}

} // namespace

Fixed Elastic::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    if (t == Fixed(0))
        return b;
    Fixed u = t / d;
    if (u == Fixed(1))
        return b + c;
    Fixed const p = d * kPeriod;
    u -= Fixed(1);
    return b - hv::sin(Phase(d * u - Quarter(p), p)) * (Pow2(u * Fixed(10)) * c);
}

Fixed Elastic::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    if (t == Fixed(0))
        return b;
    Fixed const u = t / d;
    if (u == Fixed(1))
        return b + c;
    Fixed const p = d * kPeriod;
    return b + c + hv::sin(Phase(d * u - Quarter(p), p)) * (Pow2(u * Fixed(-10)) * c);
}

Fixed Elastic::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    if (t == Fixed(0))
        return b;
    Fixed u = t / Half(d);
    if (u == Fixed(2))
        return b + c;
    Fixed const p = d * kPeriodInOut;
    bool const firstHalf = u < Fixed(1);
    u -= Fixed(1);
    Fixed const swing = hv::sin(Phase(d * u - Quarter(p), p));
    if (firstHalf)
        return b + (swing * (Pow2(u * Fixed(10)) * c)) * kMinusHalf;
    return b + c + Half(swing * (Pow2(u * Fixed(-10)) * c));
}

} // namespace hvfw
