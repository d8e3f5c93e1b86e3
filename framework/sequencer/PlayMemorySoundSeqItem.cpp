/*
 * Binds OwnSoundSeqItem to the in-memory sound type; making, prioritising and playing the sound
 * all come from that template.
 */
#include "framework/sequencer/PlayMemorySoundSeqItem.h"

namespace hvfw {

PlayMemorySoundSeqItem::PlayMemorySoundSeqItem(char const* file, uint32_t category, uint32_t id, bool noWait,
                                                     uint32_t priority)
    : OwnSoundSeqItem<hv::MemorySound>(file, category, id, noWait, priority)
{
}

} // namespace hvfw
