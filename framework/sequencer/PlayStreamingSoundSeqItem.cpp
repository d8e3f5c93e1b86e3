/*
 * Binds OwnSoundSeqItem to the streamed sound type, so the step makes its own sound from the file.
 */
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"

namespace hvfw {

PlayStreamingSoundSeqItem::PlayStreamingSoundSeqItem(char const* file, uint32_t category, uint32_t id, bool noWait,
                                                     uint32_t priority)
    : OwnSoundSeqItem<hv::StreamingSound>(file, category, id, noWait, priority)
{
}

} // namespace hvfw
