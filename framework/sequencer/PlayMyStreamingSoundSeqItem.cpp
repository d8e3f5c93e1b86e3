/*
 * Loads a file into a caller-owned streamed sound when the step starts, then plays that sound.
 */
#include "framework/sequencer/PlayMyStreamingSoundSeqItem.h"

#include "engine/sound/StreamingSound.h"

namespace hvfw {

PlayMyStreamingSoundSeqItem::PlayMyStreamingSoundSeqItem(hv::StreamingSound* sound, uint32_t category,
                                                         std::string const& file, bool noWait, uint32_t id)
    : SoundSeqItem(sound, category, noWait, id), m_pStreamingSound(sound), m_sFile(file)
{
}

void PlayMyStreamingSoundSeqItem::Initialize()
{
    // Loading waits until the step reaches the front; with a null sound, loading is skipped and
    // Play still runs.
    if (m_pStreamingSound != nullptr)
        m_pStreamingSound->Load(m_sFile);
    Play(false);
}

} // namespace hvfw
