#ifndef HVFW_SOUND_DUCKMUSICFORNARRATORSOUNDRULE_H
#define HVFW_SOUND_DUCKMUSICFORNARRATORSOUNDRULE_H

#include "engine/sound/SoundRule.h"

namespace hvfw {

// Just before narration starts, ducks the target's sounds and the playing background
// music; their updates then lower them step by step.
// Stateless; its owner removes it from the sound manager before destroying it.
class DuckMusicForNarratorSoundRule : public hv::SoundRule {
public:
    DuckMusicForNarratorSoundRule();

    bool Apply(hv::Sound* sound, hv::SoundCategoryData* category, hv::SoundCategoryData* target,
               hv::SoundRuleResult& result) override;
};

} // namespace hvfw

#endif
