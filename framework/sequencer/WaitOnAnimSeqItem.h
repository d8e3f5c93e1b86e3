#ifndef HVFW_SEQUENCER_WAITONANIMSEQITEM_H
#define HVFW_SEQUENCER_WAITONANIMSEQITEM_H

#include <string>

#include "framework/sequencer/SequencerItem.h"
#include "framework/sequencer/StepAnimTarget.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Lasts until an animation that something else started has ended. A looping sequence
// never ends, so only non-looping ones are waited on. The animation is not owned and may
// go before the step: the step then ends, with a line.
class WaitOnAnimSeqItem : public SequencerItem {
public:
    explicit WaitOnAnimSeqItem(hv::TileAnimation* anim, uint32_t id = 0);

    // Without an animation (none given, or gone) the step is dropped unrun, with a line.
    void Initialize() override;
    bool Update(uint32_t dt) override;

    // What the step's lines call it.
    void SetLabel(std::string const& label) { m_Anim.SetLabel(label); }

protected:
    WaitOnAnimSeqItem(hv::TileAnimation* anim, char const* step, uint32_t id);

    // The animation as the step starts; without one, null after dropping the step with a line.
    hv::TileAnimation* StartOn();

    StepAnimTarget m_Anim;
};

} // namespace hvfw

#endif
