#ifndef HVFW_SOUND_RESTOREMUSICAFTERNARRATORSOUNDRULE_H
#define HVFW_SOUND_RESTOREMUSICAFTERNARRATORSOUNDRULE_H

#include "engine/sound/SoundRule.h"

namespace hvfw {

// When narration ends (stopped, refused or finished), lets the target's sounds and the
// playing background music come back up.
// Stateless; its owner removes it from the sound manager before destroying it.
class RestoreMusicAfterNarratorSoundRule : public hv::SoundRule {
public:
    RestoreMusicAfterNarratorSoundRule();

    bool Apply(hv::Sound* sound, hv::SoundCategoryData* category, hv::SoundCategoryData* target,
               hv::SoundRuleResult& result) override;
};

} // namespace hvfw

#endif
