#ifndef HVFW_SEQUENCER_SETTILEANIMVISIBLESEQITEM_H
#define HVFW_SEQUENCER_SETTILEANIMVISIBLESEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Shows or hides an animation (a hidden one is neither drawn nor hit-tested) and is
// done in the frame it starts. The animation is not owned.
class SetTileAnimVisibleSeqItem : public SequencerItem {
public:
    SetTileAnimVisibleSeqItem(hv::TileAnimation* anim, bool visible, uint32_t id = 0);

    // Without an animation the step is dropped unrun, with a diagnostic.
    void Initialize() override;

private:
    hv::TileAnimation* m_pAnim;
    uint8_t m_bVisible;
};

} // namespace hvfw

#endif
