/*
 * Quadratic easing in 16.16 on u = t / d; in-out uses u = t / (d/2) and gives each half half the
 * change.
 */
#include "framework/sequencer/Quad.h"

namespace hvfw {

using hv::Fixed;

Fixed Quad::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d;
    return b + u * (c * u);
}

Fixed Quad::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d;
    // -c·u·(u - 2) equals c·u·(2 - u): u = 1 gives b + c.
    return b + (u - Fixed(2)) * ((-c) * u);
}

Fixed Quad::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed u = t / Half(d);
    if (u < Fixed(1))
        return b + Half(c) * (u * u);
    u -= Fixed(1);
    // After the shift u runs 0 to 1, and the term climbs from c/2 at u = 0 to c at u = 1.
    return b + ((u - Fixed(2)) * u - Fixed(1)) * Half(-c);
}

} // namespace hvfw
