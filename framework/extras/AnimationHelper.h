#ifndef HVFW_EXTRAS_ANIMATIONHELPER_H
#define HVFW_EXTRAS_ANIMATIONHELPER_H

#include <cstdint>
#include <map>

#include "engine/core/FixedPoint.h"

namespace hv {
class Character;
}

namespace hvfw {

// Paces a character's tile animation: a playback speed from its horizontal speed
// (1.0 at the reference speed), the normal speed restored, and a table of playback
// speeds per animation id. The owner applies the speeds it returns.
class AnimationHelper {
public:
    explicit AnimationHelper(hv::Character* character);
    virtual ~AnimationHelper();

    // |velocity x| / reference, or the idle speed for a character that stands (or
    // when reference or idle is 0). The third argument is not used.
    virtual hv::Fixed CalculateAnimSpeed(hv::Fixed reference, hv::Fixed idle, hv::Fixed unused);
    virtual void RestoreDefaultAnimSpeed();

    void AddAnimationFrameSpeed(uint32_t id, hv::Fixed speed);
    // 1.0 for an id never added.
    hv::Fixed GetAnimationFrameSpeed(uint32_t id) const;

    hv::Character* m_pCharacter;
    std::map<uint32_t, hv::Fixed> m_FrameSpeeds;

private:
    AnimationHelper(AnimationHelper const&) = delete;
    AnimationHelper& operator=(AnimationHelper const&) = delete;

    // False, with one diagnostic a helper, without a character.
    bool HasCharacter();

    bool m_bNoCharacterReported;
};

} // namespace hvfw

#endif
