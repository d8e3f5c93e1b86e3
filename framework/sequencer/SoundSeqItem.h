#ifndef HVFW_SEQUENCER_SOUNDSEQITEM_H
#define HVFW_SEQUENCER_SOUNDSEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hv {
class Sound;
}

namespace hvfw {

// What every sound step shares: it plays a sound in a category and, unless told not
// to wait, lasts while the sound plays and stops it when it ends early.
class SoundSeqItem : public SequencerItem {
public:
    bool Update(uint32_t dt) override;
    void Terminate() override;

protected:
    // The sound may be a member of the derived step, not yet built here.
    SoundSeqItem(hv::Sound* sound, uint32_t category, bool noWait, uint32_t id);

    // Hands the sound to the sound manager; copy plays a copy the category owns.
    void Play(bool copy);

    hv::Sound* m_pSound;
    uint32_t m_uCategory;
    uint8_t m_bNoWait;
};

} // namespace hvfw

#endif
