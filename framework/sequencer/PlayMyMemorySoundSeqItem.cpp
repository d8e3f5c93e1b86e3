/*
 * Plays a caller-owned in-memory sound through SoundSeqItem.
 */
#include "framework/sequencer/PlayMyMemorySoundSeqItem.h"

#include "engine/sound/MemorySound.h"

namespace hvfw {

PlayMyMemorySoundSeqItem::PlayMyMemorySoundSeqItem(hv::MemorySound* sound, uint32_t category, bool noWait,
                                                   uint32_t id)
    : SoundSeqItem(sound, category, noWait, id)
{
}

// Play(false) is used whatever noWait holds, so the caller's sound itself plays rather than a
// category copy.
void PlayMyMemorySoundSeqItem::Initialize() { Play(false); }

} // namespace hvfw
