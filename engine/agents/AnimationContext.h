#ifndef HV_AGENTS_ANIMATIONCONTEXT_H
#define HV_AGENTS_ANIMATIONCONTEXT_H

namespace hv {

class AnimationEngine;
class AnimDataMap;

// One of a scene's animation engines with the scene's animation data.
struct AnimationContext {
    AnimationEngine* m_pAnimationEngine;
    AnimDataMap* m_pAnimDataMap;
};

} // namespace hv

#endif
