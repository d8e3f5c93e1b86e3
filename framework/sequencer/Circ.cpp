/*
 * Circular easing in fixed point: each curve is a quarter circle from hv::sqrt(1 - u*u), with u
 * the time scaled to 0..1, or shifted to -1..0 for the out parts.
 */
#include "framework/sequencer/Circ.h"

namespace hvfw {

using hv::Fixed;

Fixed Circ::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d;
    // At u = 0 the root is 1 and the result is b; at u = 1 it is 0 and the result is b + c.
    return b + (hv::sqrt(Fixed(1) - u * u) - Fixed(1)) * (-c);
}

Fixed Circ::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d - Fixed(1);
    return b + hv::sqrt(Fixed(1) - u * u) * c;
}

Fixed Circ::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed u = t / Half(d);
    if (u < Fixed(1))
        return b + (hv::sqrt(Fixed(1) - u * u) - Fixed(1)) * Half(-c);
    u -= Fixed(2);
    return b + (hv::sqrt(Fixed(1) - u * u) + Fixed(1)) * Half(c);
}

} // namespace hvfw
