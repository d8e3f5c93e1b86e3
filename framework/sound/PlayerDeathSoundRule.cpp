#include "framework/sound/PlayerDeathSoundRule.h"

#include <vector>

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "framework/sound/FrameworkSoundType.h"

namespace hvfw {

PlayerDeathSoundRule::PlayerDeathSoundRule()
    : hv::SoundRule(FrameworkSoundType::Death, 2, 1, hv::SoundRule::kPreSlotCheck)
{
}

bool PlayerDeathSoundRule::Apply(hv::Sound*, hv::SoundCategoryData*, hv::SoundCategoryData* target,
                                 hv::SoundRuleResult& result)
{
    result.m_bDeny = false;
    if (target == nullptr)
        return true;
    // Each stop drops its record at once and may end other records through the
    // category's own rules: walk a copy, and stop only what is still recorded.
    std::vector<hv::Sound*> sounds;
    for (hv::SoundData const& record : target->m_lSounds)
        sounds.push_back(record.m_pSound);
    for (hv::Sound* recorded : sounds) {
        if (target->FindSound(recorded) == target->m_lSounds.end())
            continue;
        recorded->Stop();
        ++result.m_uSlotsFreed;
    }
    return true;
}

} // namespace hvfw
