/*
 * Linear easing: every variant returns b + c * (t / d), so t = d/2 gives b + c/2.
 */
#include "framework/sequencer/Linear.h"

namespace hvfw {

using hv::Fixed;

Fixed Linear::easeNone(Fixed t, Fixed b, Fixed c, Fixed d)
{
    return b + c * (t / d);
}

Fixed Linear::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    return easeNone(t, b, c, d);
}

Fixed Linear::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    return easeNone(t, b, c, d);
}

Fixed Linear::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    return easeNone(t, b, c, d);
}

} // namespace hvfw
