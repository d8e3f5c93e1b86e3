#ifndef HVFW_SEQUENCER_PLAYMEMORYSOUNDSEQITEM_H
#define HVFW_SEQUENCER_PLAYMEMORYSOUNDSEQITEM_H

#include "engine/sound/MemorySound.h"
#include "framework/sequencer/OwnSoundSeqItem.h"

namespace hvfw {

// Plays the named in-memory sound in a category at a priority.
class PlayMemorySoundSeqItem : public OwnSoundSeqItem<hv::MemorySound> {
public:
    PlayMemorySoundSeqItem(char const* file, uint32_t category, uint32_t id, bool noWait, uint32_t priority);
};

} // namespace hvfw

#endif
