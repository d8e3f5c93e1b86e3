#include "framework/sequencer/FaderSeqItem.h"

#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ScreenFader.h"

namespace hvfw {

FaderSeqItem::FaderSeqItem(uint16_t durationMs, bool fadeIn, uint32_t id)
    : WaitSeqItem(durationMs, id), m_uDuration(durationMs), m_bFadeIn(fadeIn ? 1 : 0)
{
}

void FaderSeqItem::Initialize()
{
    WaitSeqItem::Initialize();
    ScreenFader* fader = ScreenFader::sm_pCurrent;
    if (fader == nullptr) {
        hv::AutomationPrintf("FaderSeqItem: no screen fader; waiting %u ms instead\n",
                             static_cast<unsigned>(m_uDuration));
        return;
    }
    if (m_bFadeIn != 0)
        fader->FadeIn(m_uDuration);
    else
        fader->FadeOut(m_uDuration);
}

bool FaderSeqItem::Update(uint32_t dt)
{
    // The time is counted either way, so a fader that goes away mid-fade leaves only
    // the rest of the duration to wait.
    bool const waiting = WaitSeqItem::Update(dt);
    ScreenFader* fader = ScreenFader::sm_pCurrent;
    return fader != nullptr ? !fader->IsTransitionComplete() : waiting;
}

} // namespace hvfw
