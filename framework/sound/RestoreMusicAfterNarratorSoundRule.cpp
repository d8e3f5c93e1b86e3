/*
 * After a sound of any type plays, clears the ducked flag on every sound the target records and on
 * the background music if it is playing.
 */
#include "framework/sound/RestoreMusicAfterNarratorSoundRule.h"

#include "framework/sound/SoundRuleUtil.h"

namespace hvfw {

RestoreMusicAfterNarratorSoundRule::RestoreMusicAfterNarratorSoundRule()
    : hv::SoundRule(hv::SoundRule::kAny, 1, 0, hv::SoundRule::kPostPlay)
{
}

bool RestoreMusicAfterNarratorSoundRule::Apply(hv::Sound*, hv::SoundCategoryData*, hv::SoundCategoryData* target,
                                               hv::SoundRuleResult& result)
{
    result.m_bDeny = false;
    SoundRuleUtil::SetDucked(target, false);
    // Reports false whatever it unducked, so the return says nothing about whether anything
    // changed.
    return false;
}

} // namespace hvfw
