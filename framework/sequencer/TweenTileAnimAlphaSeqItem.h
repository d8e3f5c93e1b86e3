#ifndef HVFW_SEQUENCER_TWEENTILEANIMALPHASEQITEM_H
#define HVFW_SEQUENCER_TWEENTILEANIMALPHASEQITEM_H

#include <string>

#include "engine/core/FixedPoint.h"
#include "framework/sequencer/SequencerItem.h"
#include "framework/sequencer/StepAnimTarget.h"
#include "framework/sequencer/Tweener.h"
#include "framework/sequencer/TweenerListener.h"
#include "framework/sequencer/TweenerParam.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Fades an animation's alpha linearly from a start to an end value over a duration in
// milliseconds, with a tweener of its own. The start alpha is set when the step starts
// and each frame's eased value while the tween runs; the tweener never reaches the end
// value itself, so the animation keeps the last eased one. The animation is not owned;
// gone while the fade runs, the step ends with a line.
class TweenTileAnimAlphaSeqItem : public SequencerItem, public TweenerListener {
public:
    TweenTileAnimAlphaSeqItem(hv::TileAnimation* anim, hv::Fixed startAlpha, hv::Fixed endAlpha,
                              hv::Fixed durationMs, uint32_t id = 0);

    // Without an animation (none given, or gone) the step is dropped unrun, with a line.
    void Initialize() override;
    bool Update(uint32_t dt) override;

    // What the step's lines call it.
    void SetLabel(std::string const& label) { m_Anim.SetLabel(label); }

    // Only this step's own tween starts it; any completion ends it.
    void onStart(TweenerParam& param) override;
    void onComplete(TweenerParam& param) override;

private:
    StepAnimTarget m_Anim;
    hv::Fixed m_rStartAlpha;
    hv::Fixed m_rEndAlpha;
    hv::Fixed m_rCurrentAlpha;
    Tweener m_Tweener;
    TweenerParam m_Param;
    uint8_t m_bTweenStarted;
    uint8_t m_bCompleted;
};

} // namespace hvfw

#endif
