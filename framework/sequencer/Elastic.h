#ifndef HVFW_SEQUENCER_ELASTIC_H
#define HVFW_SEQUENCER_ELASTIC_H

#include "framework/sequencer/Easing.h"

namespace hvfw {

// Easing that swings around the end like a spring, the swing decaying by powers of two.
class Elastic : public Easing {
public:
    hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
};

// Stateless, so one shared object serves every tweener.
inline Elastic fElastic;

} // namespace hvfw

#endif
