/*
 * Before an Action sound takes a slot, stops the target's quietest recorded copy of it (same type
 * and name) that is strictly quieter than the new sound.
 */
#include "framework/sound/OverrideSameWithLowestVolumeSoundRule.h"

#include "framework/sound/FrameworkSoundType.h"
#include "framework/sound/SoundRuleUtil.h"

namespace hvfw {

OverrideSameWithLowestVolumeSoundRule::OverrideSameWithLowestVolumeSoundRule()
    : hv::SoundRule(FrameworkSoundType::Action, 4, 4, hv::SoundRule::kPreSlotCheck)
{
}

bool OverrideSameWithLowestVolumeSoundRule::Apply(hv::Sound* sound, hv::SoundCategoryData*,
                                                  hv::SoundCategoryData* target, hv::SoundRuleResult& result)
{
    result.m_bDeny = false;
    // Returns true only when a copy was stopped and added to m_uSlotsFreed; m_bDeny stays clear
    // either way.
    return SoundRuleUtil::StopQuietest(sound, target, true, result);
}

} // namespace hvfw
