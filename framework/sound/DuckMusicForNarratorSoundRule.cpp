/*
 * A pre-play rule that never denies the sound and marks the target category ducked through
 * SoundRuleUtil, ignoring the sound and its own category.
 */
#include "framework/sound/DuckMusicForNarratorSoundRule.h"

#include "framework/sound/SoundRuleUtil.h"

namespace hvfw {

DuckMusicForNarratorSoundRule::DuckMusicForNarratorSoundRule()
    : hv::SoundRule(hv::SoundRule::kAny, 1, 0, hv::SoundRule::kPrePlay)
{
}

bool DuckMusicForNarratorSoundRule::Apply(hv::Sound*, hv::SoundCategoryData*, hv::SoundCategoryData* target,
                                          hv::SoundRuleResult& result)
{
    result.m_bDeny = false;
    SoundRuleUtil::SetDucked(target, true);
    return false;
}

} // namespace hvfw
