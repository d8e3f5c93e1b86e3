/*
 * Play hands the step's sound to the sound manager instance, or prints an automation line when
 * there is no sound or no manager. Update then keeps a waiting step alive, and Terminate stops a
 * waiting step's sound after the base termination.
 */
#include "framework/sequencer/SoundSeqItem.h"

#include "engine/platform/Debug_pf.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace hvfw {

SoundSeqItem::SoundSeqItem(hv::Sound* sound, uint32_t category, bool noWait, uint32_t id)
    : SequencerItem(id), m_pSound(sound), m_uCategory(category), m_bNoWait(noWait ? 1 : 0)
{
}

void SoundSeqItem::Play(bool copy)
{
    // Either way the sound does not play, so a waiting step ends in this frame.
    if (m_pSound == nullptr) {
        hv::AutomationPrintf("SoundSeqItem: no sound to play\n");
        return;
    }
    if (hv::SoundManager::sm_pInstance == nullptr) {
        hv::AutomationPrintf("SoundSeqItem: no sound manager for %s\n", m_pSound->GetName().c_str());
        return;
    }
    hv::SoundManager::sm_pInstance->Play(m_pSound, m_uCategory, copy);
}

// A no-wait step, or one with no sound, ends on its first update; otherwise it runs until
// IsPlaying turns false.
bool SoundSeqItem::Update(uint32_t /*dt*/) { return m_bNoWait == 0 && m_pSound != nullptr && m_pSound->IsPlaying(); }

void SoundSeqItem::Terminate()
{
    SequencerItem::Terminate();
    // Only a waiting step stops its sound, so a no-wait sound keeps playing after the step ends.
    if (m_bNoWait == 0 && m_pSound != nullptr)
        m_pSound->Stop();
}

} // namespace hvfw
