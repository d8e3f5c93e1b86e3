#ifndef HVFW_SEQUENCER_PLAYANIMSEQUENCESEQITEM_H
#define HVFW_SEQUENCER_PLAYANIMSEQUENCESEQITEM_H

#include "framework/sequencer/WaitOnAnimSeqItem.h"

namespace hvfw {

// Plays a sequence of an animation from a start frame (negative: backwards, counted
// from the end) and, unless told not to wait, lasts until the animation has ended (or
// has gone: the step then ends, with a line).
class PlayAnimSequenceSeqItem : public WaitOnAnimSeqItem {
public:
    PlayAnimSequenceSeqItem(hv::TileAnimation* anim, uint32_t sequence, int32_t startFrame, bool noWait,
                            uint32_t id = 0);

    // Without an animation (none given, or gone) the step is dropped unrun, with a line.
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    uint32_t m_uSequence;
    int32_t m_iStartFrame;
    uint8_t m_bNoWait;
};

} // namespace hvfw

#endif
