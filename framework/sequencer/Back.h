#ifndef HVFW_SEQUENCER_BACK_H
#define HVFW_SEQUENCER_BACK_H

#include "framework/sequencer/Easing.h"

namespace hvfw {

// Easing that first pulls back past the start (in) or overshoots the end (out).
class Back : public Easing {
public:
    hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
};

// Stateless, so one shared object serves every tweener.
inline Back fBack;

} // namespace hvfw

#endif
