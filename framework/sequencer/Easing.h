#ifndef HVFW_SEQUENCER_EASING_H
#define HVFW_SEQUENCER_EASING_H

#include "engine/core/FixedPoint.h"

namespace hvfw {

// One family of easing curves: t elapsed, b start value, c change, d duration, all
// 16.16. Angles are degrees; every quotient is the engine's fixed-point division
// (dividend shifted left by 32, truncated, shifted back with sign), so results match
// the device bit for bit.
class Easing {
public:
    virtual hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) = 0;
    virtual hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) = 0;
    virtual hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) = 0;

protected:
    // Families are stateless shared objects, never deleted through this base; a trivial
    // destructor keeps them constant-initialised, ready before any static tweener.
    ~Easing() = default;

    // x / 2, rounded toward minus infinity.
    static hv::Fixed Half(hv::Fixed x);
    // 2^x in single precision, truncated back to 16.16 (saturating, as the device's
    // float conversion does).
    static hv::Fixed Pow2(hv::Fixed x);
};

} // namespace hvfw

#endif
