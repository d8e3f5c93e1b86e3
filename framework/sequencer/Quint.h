#ifndef HVFW_SEQUENCER_QUINT_H
#define HVFW_SEQUENCER_QUINT_H

#include "framework/sequencer/Easing.h"

namespace hvfw {

// Easing along the fifth power of time.
class Quint : public Easing {
public:
    hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
};

// Stateless, so one shared object serves every tweener.
inline Quint fQuint;

} // namespace hvfw

#endif
