/*
 * Exponential easing: each curve follows 2 raised to ten times the shifted share of elapsed time,
 * through Pow2.
 */
#include "framework/sequencer/Expo.h"

namespace hvfw {

using hv::Fixed;

Fixed Expo::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    // Pow2(-10) is 1/1024, so without this t = 0 would give b + c/1024 rather than b.
    if (t == Fixed(0))
        return b;
    return b + Pow2((t / d - Fixed(1)) * Fixed(10)) * c;
}

Fixed Expo::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    // Likewise 1 - 2^-10 never reaches 1, so the end value is returned directly.
    if (t == d)
        return b + c;
    // Normalised first: t * -10 leaves 16.16 for tweens longer than 3.2 seconds.
    return b + (Fixed(1) - Pow2((t / d) * Fixed(-10))) * c;
}

Fixed Expo::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    if (t == Fixed(0))
        return b;
    if (t == d)
        return b + c;
    Fixed const u = t / Half(d);
    if (u < Fixed(1))
        return b + Pow2((u - Fixed(1)) * Fixed(10)) * Half(c);
    return b + (Fixed(2) - Pow2((u - Fixed(1)) * Fixed(-10))) * Half(c);
}

} // namespace hvfw
