#ifndef HVFW_SEQUENCER_WAITSEQITEM_H
#define HVFW_SEQUENCER_WAITSEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// Waits until the summed frame times reach the duration. The starting frame counts,
// so a wait shorter than one frame lasts that one frame.
class WaitSeqItem : public SequencerItem {
public:
    explicit WaitSeqItem(uint32_t durationMs, uint32_t id = 0);

    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    uint32_t m_uElapsed;
    uint32_t m_uDuration;
};

} // namespace hvfw

#endif
