#ifndef HVFW_SEQUENCER_WAITONANIMSEQITEM_H
#define HVFW_SEQUENCER_WAITONANIMSEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Lasts until an animation that something else started has ended. A looping sequence
// never ends, so only non-looping ones are waited on. The animation is not owned and
// must outlive the step.
class WaitOnAnimSeqItem : public SequencerItem {
public:
    explicit WaitOnAnimSeqItem(hv::TileAnimation* anim, uint32_t id = 0);

    // Without an animation the step is dropped unrun, with a diagnostic.
    void Initialize() override;
    bool Update(uint32_t dt) override;

protected:
    // False, after dropping the step with a diagnostic naming the step, without one.
    bool HasAnimation(char const* step);

    hv::TileAnimation* m_pAnim;
};

} // namespace hvfw

#endif
