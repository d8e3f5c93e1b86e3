#ifndef HVFW_SEQUENCER_HOLDANIMSEQUENCESEQITEM_H
#define HVFW_SEQUENCER_HOLDANIMSEQUENCESEQITEM_H

#include <string>

#include "framework/sequencer/SequencerItem.h"
#include "framework/sequencer/StepAnimTarget.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Shows one frame of a sequence still, with both flips cleared, and is done in the
// frame it starts. The animation is not owned and may have gone before the step starts.
class HoldAnimSequenceSeqItem : public SequencerItem {
public:
    HoldAnimSequenceSeqItem(hv::TileAnimation* anim, uint32_t sequence, uint32_t frame, uint32_t id = 0);

    // Without an animation (none given, or gone) the step is dropped unrun, with a line.
    void Initialize() override;

    // What the step's lines call it.
    void SetLabel(std::string const& label) { m_Anim.SetLabel(label); }

private:
    StepAnimTarget m_Anim;
    uint32_t m_uSequence;
    uint32_t m_uFrame;
};

} // namespace hvfw

#endif
