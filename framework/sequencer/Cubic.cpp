/*
 * Cubic easing in 16.16 on the share u = t / d, cubed; in-out joins two cubic halves that each
 * move half the change.
 */
#include "framework/sequencer/Cubic.h"

namespace hvfw {

using hv::Fixed;

Fixed Cubic::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d;
    return b + u * (u * (c * u));
}

Fixed Cubic::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed const u = t / d - Fixed(1);
    return b + (u * (u * u) + Fixed(1)) * c;
}

Fixed Cubic::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    Fixed u = t / Half(d);
    if (u < Fixed(1))
        return b + u * (u * (Half(c) * u));
    // u now runs from -1 to 0, so u = 0 lands on b + c.
    u -= Fixed(2);
    return b + (u * (u * u) + Fixed(2)) * Half(c);
}

} // namespace hvfw
