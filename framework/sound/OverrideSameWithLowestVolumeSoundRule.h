#ifndef HVFW_SOUND_OVERRIDESAMEWITHLOWESTVOLUMESOUNDRULE_H
#define HVFW_SOUND_OVERRIDESAMEWITHLOWESTVOLUMESOUNDRULE_H

#include "engine/sound/SoundRule.h"

namespace hvfw {

// Before a play, stops the quietest recorded copy of the same sound that is quieter than
// the new one, so one effect cannot fill its category with copies of itself.
// Stateless; its owner removes it from the sound manager before destroying it.
class OverrideSameWithLowestVolumeSoundRule : public hv::SoundRule {
public:
    OverrideSameWithLowestVolumeSoundRule();

    bool Apply(hv::Sound* sound, hv::SoundCategoryData* category, hv::SoundCategoryData* target,
               hv::SoundRuleResult& result) override;
};

} // namespace hvfw

#endif
