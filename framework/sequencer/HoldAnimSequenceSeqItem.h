#ifndef HVFW_SEQUENCER_HOLDANIMSEQUENCESEQITEM_H
#define HVFW_SEQUENCER_HOLDANIMSEQUENCESEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Shows one frame of a sequence still, with both flips cleared, and is done in the
// frame it starts. The animation is not owned.
class HoldAnimSequenceSeqItem : public SequencerItem {
public:
    HoldAnimSequenceSeqItem(hv::TileAnimation* anim, uint32_t sequence, uint32_t frame, uint32_t id = 0);

    // Without an animation the step is dropped unrun, with a diagnostic.
    void Initialize() override;

private:
    hv::TileAnimation* m_pAnim;
    uint32_t m_uSequence;
    uint32_t m_uFrame;
};

} // namespace hvfw

#endif
