#ifndef HVFW_SEQUENCER_PLAYSTREAMINGSOUNDSEQITEM_H
#define HVFW_SEQUENCER_PLAYSTREAMINGSOUNDSEQITEM_H

#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/OwnSoundSeqItem.h"

namespace hvfw {

// Plays the named streamed sound in a category at a priority.
class PlayStreamingSoundSeqItem : public OwnSoundSeqItem<hv::StreamingSound> {
public:
    PlayStreamingSoundSeqItem(char const* file, uint32_t category, uint32_t id, bool noWait, uint32_t priority);
};

} // namespace hvfw

#endif
