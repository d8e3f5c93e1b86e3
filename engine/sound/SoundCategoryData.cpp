/*
 * Keeps one category's record of the sounds it plays. When a recorded sound reports a stop,
 * failure or end, the category lets the sound manager run the post-play rules and then removes the
 * record. Add subscribes the category to the sound before recording it. Remove unsubscribes and
 * deletes the sound only when the record owns it.
 */
#include "engine/sound/SoundCategoryData.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace hv {

SoundCategoryData::SoundCategoryData(uint32_t id, uint32_t slots) : m_uId(id), m_uSlots(slots) {}

SoundCategoryData::~SoundCategoryData()
{
    // Whatever is still recorded must not keep a listener that is going away.
    while (!m_lSounds.empty())
        Remove(m_lSounds.front().m_pSound);
}

void SoundCategoryData::OnEventOccurred(Sound* sound, EventData const* data)
{
    if (data == nullptr)
        return;
    uint32_t id = data->m_uEventId;
    if (id != Sound::kEventStopped && id != Sound::kEventFailed && id != Sound::kEventEnded)
        return;
    if (SoundManager::sm_pInstance != nullptr)
        SoundManager::sm_pInstance->ExecutePostPlayRules(sound, this);
    // Removal comes after the rules, so they still see the sound recorded in this category.
    Remove(sound);
}

void SoundCategoryData::Add(SoundData& data)
{
    data.m_pSound->AddEventListener(this);
    m_lSounds.push_back(data);
}

void SoundCategoryData::Remove(Sound* sound)
{
    std::list<SoundData>::iterator it = FindSound(sound);
    if (it == m_lSounds.end())
        return;
    // Copied before the erase so the sound pointer and the ownership flag stay readable once the
    // list node is gone.
    SoundData record = *it;
    m_lSounds.erase(it);
    record.m_pSound->RemoveEventListener(this);
    if (record.m_bOwned)
        delete record.m_pSound;
}

std::list<SoundData>::iterator SoundCategoryData::FindSound(Sound* sound)
{
    for (std::list<SoundData>::iterator it = m_lSounds.begin(); it != m_lSounds.end(); ++it)
        if (it->m_pSound == sound)
            return it;
    return m_lSounds.end();
}

} // namespace hv
