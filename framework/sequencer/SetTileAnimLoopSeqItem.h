#ifndef HVFW_SEQUENCER_SETTILEANIMLOOPSEQITEM_H
#define HVFW_SEQUENCER_SETTILEANIMLOOPSEQITEM_H

#include <string>

#include "framework/sequencer/SequencerItem.h"
#include "framework/sequencer/StepAnimTarget.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Sets or clears an animation's loop flag (what the next sequence played does at its
// end) and is done in the frame it starts. The animation is not owned and may have gone
// before the step starts.
class SetTileAnimLoopSeqItem : public SequencerItem {
public:
    SetTileAnimLoopSeqItem(hv::TileAnimation* anim, bool loop, uint32_t id = 0);

    // Without an animation (none given, or gone) the step is dropped unrun, with a line.
    void Initialize() override;

    // What the step's lines call it.
    void SetLabel(std::string const& label) { m_Anim.SetLabel(label); }

private:
    StepAnimTarget m_Anim;
    uint8_t m_bLoop;
};

} // namespace hvfw

#endif
