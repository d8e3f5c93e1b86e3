#ifndef HVFW_SOUND_OVERRIDEANYWITHLOWESTVOLUMESOUNDRULE_H
#define HVFW_SOUND_OVERRIDEANYWITHLOWESTVOLUMESOUNDRULE_H

#include "engine/sound/SoundRule.h"

namespace hvfw {

// In a full category, frees a slot by stopping its quietest sound when that is quieter
// than the new one; otherwise the new sound does not get in.
// Stateless; its owner removes it from the sound manager before destroying it.
class OverrideAnyWithLowestVolumeSoundRule : public hv::SoundRule {
public:
    OverrideAnyWithLowestVolumeSoundRule();

    bool Apply(hv::Sound* sound, hv::SoundCategoryData* category, hv::SoundCategoryData* target,
               hv::SoundRuleResult& result) override;
};

} // namespace hvfw

#endif
