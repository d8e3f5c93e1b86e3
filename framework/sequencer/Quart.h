#ifndef HVFW_SEQUENCER_QUART_H
#define HVFW_SEQUENCER_QUART_H

#include "framework/sequencer/Easing.h"

namespace hvfw {

// Easing along the fourth power of time.
class Quart : public Easing {
public:
    hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
};

// Stateless, so one shared object serves every tweener.
inline Quart fQuart;

} // namespace hvfw

#endif
