#include "framework/sound/SoundRuleUtil.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace hvfw {

bool SoundRuleUtil::IsSameSound(hv::Sound* a, hv::Sound* b)
{
    return a->GetType() == b->GetType() && a->GetName() == b->GetName();
}

bool SoundRuleUtil::StopQuietest(hv::Sound* sound, hv::SoundCategoryData* target, bool sameOnly,
                                 hv::SoundRuleResult& result)
{
    if (sound == nullptr || target == nullptr)
        return false;
    hv::Sound* chosen = sound;
    for (hv::SoundData const& record : target->m_lSounds) {
        if (sameOnly && !IsSameSound(record.m_pSound, sound))
            continue;
        if (record.m_pSound->GetVolume() < chosen->GetVolume())
            chosen = record.m_pSound;
    }
    if (chosen == sound)
        return false;
    // The walk is over before the stop drops the record (and perhaps the sound).
    chosen->Stop();
    ++result.m_uSlotsFreed;
    return true;
}

void SoundRuleUtil::SetDucked(hv::SoundCategoryData* target, bool ducked)
{
    if (target != nullptr)
        for (hv::SoundData const& record : target->m_lSounds)
            record.m_pSound->SetIsDucked(ducked);
    hv::SoundManager* manager = hv::SoundManager::sm_pInstance;
    if (manager == nullptr)
        return;
    // Music that is not playing is left as it is; paused music still counts as playing.
    hv::StreamingSound* music = manager->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying())
        music->SetIsDucked(ducked);
}

} // namespace hvfw
