/*
 * Quartic easing in 16.16 on u = t / d; in-out uses u = t / (d/2) with half the change per half.
 */
#include "framework/sequencer/Quart.h"

namespace hvfw {

using hv::Fixed;

Fixed Quart::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d;
    return b + u * (u * (u * (c * u)));
}

Fixed Quart::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d - Fixed(1);
    // u runs -1 to 0: u = -1 gives b, u = 0 gives (0 - 1)·(-c) = c.
    return b + (u * (u * (u * u)) - Fixed(1)) * (-c);
}

Fixed Quart::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed u = t / Half(d);
    if (u < Fixed(1))
        return b + u * (u * (u * (Half(c) * u)));
    u -= Fixed(2);
    // u runs -1 to 0 again: c/2 at u = -1, c at u = 0.
    return b + (u * (u * (u * u)) - Fixed(2)) * Half(-c);
}

} // namespace hvfw
