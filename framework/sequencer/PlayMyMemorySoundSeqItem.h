#ifndef HVFW_SEQUENCER_PLAYMYMEMORYSOUNDSEQITEM_H
#define HVFW_SEQUENCER_PLAYMYMEMORYSOUNDSEQITEM_H

#include "framework/sequencer/SoundSeqItem.h"

namespace hv {
class MemorySound;
}

namespace hvfw {

// Plays the caller's in-memory sound itself, as it is loaded; the caller keeps it and
// must keep it alive while the step exists.
class PlayMyMemorySoundSeqItem : public SoundSeqItem {
public:
    PlayMyMemorySoundSeqItem(hv::MemorySound* sound, uint32_t category, bool noWait, uint32_t id = 0);

    void Initialize() override;
};

} // namespace hvfw

#endif
