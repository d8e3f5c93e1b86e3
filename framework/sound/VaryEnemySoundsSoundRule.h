#ifndef HVFW_SOUND_VARYENEMYSOUNDSSOUNDRULE_H
#define HVFW_SOUND_VARYENEMYSOUNDSSOUNDRULE_H

#include "engine/sound/SoundRule.h"

namespace hvfw {

// Refuses to start a sound while the same sound is still recorded in the target, so a
// crowd does not repeat one effect over itself.
// Stateless; its owner removes it from the sound manager before destroying it.
class VaryEnemySoundsSoundRule : public hv::SoundRule {
public:
    VaryEnemySoundsSoundRule();

    bool Apply(hv::Sound* sound, hv::SoundCategoryData* category, hv::SoundCategoryData* target,
               hv::SoundRuleResult& result) override;
};

} // namespace hvfw

#endif
