#ifndef HVFW_SEQUENCER_OWNSOUNDSEQITEM_H
#define HVFW_SEQUENCER_OWNSOUNDSEQITEM_H

#include <string>

#include "framework/sequencer/SoundSeqItem.h"

namespace hvfw {

// A sound step with a bound sound of its own, made from the file name when the step
// is built. Waiting, the sound itself plays and dies with the step; not waiting, a
// copy owned by the category plays on after the step is gone.
template <class TSound>
class OwnSoundSeqItem : public SoundSeqItem {
public:
    OwnSoundSeqItem(char const* file, uint32_t category, uint32_t id, bool noWait, uint32_t priority)
        : SoundSeqItem(&m_Sound, category, noWait, id), m_Sound(file != nullptr ? file : "", true),
          m_uPriority(priority)
    {
    }

    void Initialize() override
    {
        m_Sound.SetPriority(m_uPriority);
        Play(m_bNoWait != 0);
    }

    TSound& GetSound() { return m_Sound; }

private:
    TSound m_Sound;
    uint32_t m_uPriority;
};

} // namespace hvfw

#endif
