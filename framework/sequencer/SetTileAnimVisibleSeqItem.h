#ifndef HVFW_SEQUENCER_SETTILEANIMVISIBLESEQITEM_H
#define HVFW_SEQUENCER_SETTILEANIMVISIBLESEQITEM_H

#include <string>

#include "framework/sequencer/SequencerItem.h"
#include "framework/sequencer/StepAnimTarget.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Shows or hides an animation (a hidden one is neither drawn nor hit-tested) and is
// done in the frame it starts. The animation is not owned and may have gone before the
// step starts.
class SetTileAnimVisibleSeqItem : public SequencerItem {
public:
    SetTileAnimVisibleSeqItem(hv::TileAnimation* anim, bool visible, uint32_t id = 0);

    // Without an animation (none given, or gone) the step is dropped unrun, with a line.
    void Initialize() override;

    // What the step's lines call it.
    void SetLabel(std::string const& label) { m_Anim.SetLabel(label); }

private:
    StepAnimTarget m_Anim;
    uint8_t m_bVisible;
};

} // namespace hvfw

#endif
