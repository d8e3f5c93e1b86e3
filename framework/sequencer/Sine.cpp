#include "framework/sequencer/Sine.h"

namespace hvfw {

using hv::Fixed;

Fixed Sine::easeIn(Fixed t, Fixed b, Fixed c, Fixed d)
{
    return b + c + (-c) * hv::cos((t / d) * Fixed(90));
}

Fixed Sine::easeOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    return b + c * hv::sin((t / d) * Fixed(90));
}

Fixed Sine::easeInOut(Fixed t, Fixed b, Fixed c, Fixed d)
{
    // Normalised before scaling to degrees: t * 180 leaves 16.16 once t passes 182
    // (millisecond tweens), and the wrapped angle would make the curve jump.
    return b + (hv::cos((t / d) * Fixed(180)) - Fixed(1)) * Half(-c);
}

} // namespace hvfw
