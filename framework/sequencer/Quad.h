#ifndef HVFW_SEQUENCER_QUAD_H
#define HVFW_SEQUENCER_QUAD_H

#include "framework/sequencer/Easing.h"

namespace hvfw {

// Easing along the square of time.
class Quad : public Easing {
public:
    hv::Fixed easeIn(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
    hv::Fixed easeInOut(hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d) override;
};

// Stateless, so one shared object serves every tweener.
inline Quad fQuad;

} // namespace hvfw

#endif
