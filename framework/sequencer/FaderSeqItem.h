#ifndef HVFW_SEQUENCER_FADERSEQITEM_H
#define HVFW_SEQUENCER_FADERSEQITEM_H

#include "framework/sequencer/WaitSeqItem.h"

namespace hvfw {

// Fades the whole screen out to the fade colour or in from it through the registered
// screen fader, and lasts until that fader reports its fade complete (if another fade
// starts meanwhile, until that one completes). With no screen fader the step waits
// out its duration instead, so a script keeps its timing.
class FaderSeqItem : public WaitSeqItem {
public:
    FaderSeqItem(uint16_t durationMs, bool fadeIn, uint32_t id = 0);

    void Initialize() override;
    bool Update(uint32_t dt) override;

    uint16_t GetDuration() const { return m_uDuration; }
    bool IsFadeIn() const { return m_bFadeIn != 0; }

private:
    uint16_t m_uDuration;
    uint8_t m_bFadeIn;
};

} // namespace hvfw

#endif
