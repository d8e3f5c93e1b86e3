#ifndef HVFW_SOUND_PLAYERDEATHSOUNDRULE_H
#define HVFW_SOUND_PLAYERDEATHSOUNDRULE_H

#include "engine/sound/SoundRule.h"

namespace hvfw {

// A death sound silences every sound of the target category; it is never refused.
// Stateless; its owner removes it from the sound manager before destroying it.
class PlayerDeathSoundRule : public hv::SoundRule {
public:
    PlayerDeathSoundRule();

    bool Apply(hv::Sound* sound, hv::SoundCategoryData* category, hv::SoundCategoryData* target,
               hv::SoundRuleResult& result) override;
};

} // namespace hvfw

#endif
