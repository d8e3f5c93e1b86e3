#ifndef HVFW_SEQUENCER_PLAYMYSTREAMINGSOUNDSEQITEM_H
#define HVFW_SEQUENCER_PLAYMYSTREAMINGSOUNDSEQITEM_H

#include <string>

#include "framework/sequencer/SoundSeqItem.h"

namespace hv {
class StreamingSound;
}

namespace hvfw {

// Loads the file into the caller's streamed sound and plays that sound itself (never
// a copy); the caller keeps it and must keep it alive while the step exists.
class PlayMyStreamingSoundSeqItem : public SoundSeqItem {
public:
    PlayMyStreamingSoundSeqItem(hv::StreamingSound* sound, uint32_t category, std::string const& file, bool noWait,
                                uint32_t id = 0);

    void Initialize() override;

private:
    hv::StreamingSound* m_pStreamingSound;
    std::string m_sFile;
};

} // namespace hvfw

#endif
