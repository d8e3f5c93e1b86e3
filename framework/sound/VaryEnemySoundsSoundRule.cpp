/*
 * Before an Action sound takes a slot, denies it when the target already records a sound of the
 * same type and name. If there is no such record, the sound is let through and the rule reports
 * false.
 */
#include "framework/sound/VaryEnemySoundsSoundRule.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "framework/sound/FrameworkSoundType.h"
#include "framework/sound/SoundRuleUtil.h"

namespace hvfw {

VaryEnemySoundsSoundRule::VaryEnemySoundsSoundRule()
    : hv::SoundRule(FrameworkSoundType::Action, 4, 4, hv::SoundRule::kPreSlotCheck)
{
}

bool VaryEnemySoundsSoundRule::Apply(hv::Sound* sound, hv::SoundCategoryData*, hv::SoundCategoryData* target,
                                     hv::SoundRuleResult& result)
{
    result.m_bDeny = false;
    // With no sound or no target, nothing is compared and the sound is allowed.
    if (sound == nullptr || target == nullptr)
        return false;
    for (hv::SoundData const& record : target->m_lSounds) {
        if (SoundRuleUtil::IsSameSound(record.m_pSound, sound)) {
            // The first match is enough; the walk stops there with true, while a full walk without
            // a match ends in false with m_bDeny still clear.
            result.m_bDeny = true;
            return true;
        }
    }
    return false;
}

} // namespace hvfw
