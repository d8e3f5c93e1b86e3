#ifndef HV_ANIMATION_ANIMATIONCOMPARER_H
#define HV_ANIMATION_ANIMATIONCOMPARER_H

#include "engine/animation/Animation.h"

namespace hv {

// Draw order of an animation engine: the smaller depth first, on the full signed value.
struct AnimationComparer
{
    bool operator()(Animation const* a, Animation const* b) const { return a->m_Position.z < b->m_Position.z; }
};

} // namespace hv

#endif
