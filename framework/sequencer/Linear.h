#ifndef HVFW_SEQUENCER_LINEAR_H
#define HVFW_SEQUENCER_LINEAR_H

#include "framework/sequencer/Easing.h"

namespace hvfw {

// Easing along a straight line.
class Linear : public Easing {
public:
    hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;

    // The same line; the name users of a linear tween call it by.
    hv::Fixed easeNone(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d);
};

// Stateless, so one shared object serves every tweener.
inline Linear fLinear;

} // namespace hvfw

#endif
