/*
 * Bounce easing in 16.16 fixed point. easeOut is built from four parabolas over the scaled time,
 * and easeIn and easeInOut are both derived from it by mirroring and halving.
 */
#include "framework/sequencer/Bounce.h"

namespace hvfw {

using hv::Fixed;

Fixed Bounce::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    // easeIn mirrors easeOut in both time and value: at t = 0 it gives b + c - c = b.
    return b + c - easeOut(d - t, Fixed(0), c, d);
}

Fixed Bounce::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    // Four parabolas of falling height; the band edges are 1, 2 and 2.5 over 2.75 and
    // the vertices 1.5, 2.25 and 2.625 over 2.75, as raw values.
    Fixed const k = Fixed::FromRaw(0x79000); // 7.5625
    Fixed u = t / d;
    // In the first band, u below 1/2.75 (raw 23831), the curve is a plain parabola that starts at
    // b when u = 0.
    if (u < Fixed::FromRaw(23831))
        return b + c * (u * (u * k));
    Fixed lift;
    if (u < Fixed::FromRaw(47662)) {
        u -= Fixed::FromRaw(35746);
        lift = Fixed::FromRaw(49152); // 0.75
    } else if (u < Fixed::FromRaw(59578)) {
        u -= Fixed::FromRaw(53620);
        lift = Fixed::FromRaw(61440); // 0.9375
    } else {
        u -= Fixed::FromRaw(62557);
        lift = Fixed::FromRaw(64512); // 0.984375
    }
    return b + (u * (u * k) + lift) * c;
}

Fixed Bounce::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    // The first half runs easeIn at double speed over half the change; the second runs easeOut and
    // adds c/2, so both halves give b + c/2 at t = d/2.
    if (t < Half(d))
        return b + Half(easeIn(t * Fixed(2), Fixed(0), c, d));
    return b + Half(easeOut(t * Fixed(2) - d, Fixed(0), c, d)) + Half(c);
}

} // namespace hvfw
