/*
 * Lets a new sound of any type take the target's quietest sound's place: among all the target's
 * sounds, it stops the quietest one that is strictly quieter than the new sound.
 */
#include "framework/sound/OverrideAnyWithLowestVolumeSoundRule.h"

#include "framework/sound/SoundRuleUtil.h"

namespace hvfw {

OverrideAnyWithLowestVolumeSoundRule::OverrideAnyWithLowestVolumeSoundRule()
    : hv::SoundRule(hv::SoundRule::kAny, 4, 4, hv::SoundRule::kReplacementCheck)
{
}

bool OverrideAnyWithLowestVolumeSoundRule::Apply(hv::Sound* sound, hv::SoundCategoryData*,
                                                 hv::SoundCategoryData* target, hv::SoundRuleResult& result)
{
    result.m_bDeny = false;
    // Never denies. Returns true only when a sound was stopped and counted; a null sound or
    // target, or nothing quieter, gives false.
    return SoundRuleUtil::StopQuietest(sound, target, false, result);
}

} // namespace hvfw
