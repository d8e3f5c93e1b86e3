#include "framework/sequencer/TweenTileAnimAlphaSeqItem.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

TweenTileAnimAlphaSeqItem::TweenTileAnimAlphaSeqItem(hv::TileAnimation* anim, hv::Fixed startAlpha,
                                                     hv::Fixed endAlpha, hv::Fixed durationMs, uint32_t id)
    : SequencerItem(id), m_pAnim(anim), m_rStartAlpha(startAlpha), m_rEndAlpha(endAlpha), m_rCurrentAlpha(0),
      m_bTweenStarted(0), m_bCompleted(0)
{
    // Linear ease-in, time-based, no delay and no repeats: a fresh description's values.
    m_Param.m_rDuration = durationMs;
    m_Param.m_uFamily = Tweener::kLinear;
    m_Param.m_uEase = Tweener::kEaseIn;
}

void TweenTileAnimAlphaSeqItem::Initialize()
{
    if (m_pAnim == nullptr) {
        hv::AutomationPrintf("TweenTileAnimAlphaSeqItem: no animation to fade\n");
        m_bStarted = 0;
        return;
    }
    m_Tweener.addListener(this);
    m_rCurrentAlpha = m_rStartAlpha;
    m_Param.m_Properties.clear();
    m_Param.m_iPropertyCount = 0;
    m_Param.AddProperty(&m_rCurrentAlpha, m_rEndAlpha);
    m_Tweener.setFunction(Tweener::kLinear);
    m_Tweener.addTween(m_Param);
    m_pAnim->SetAlpha(m_rStartAlpha);
}

bool TweenTileAnimAlphaSeqItem::Update(uint32_t dt)
{
    m_Tweener.Update(dt);
    if (m_bTweenStarted == 0)
        return m_bCompleted == 0;
    if (m_bCompleted != 0)
        return false;
    m_pAnim->SetAlpha(m_rCurrentAlpha);
    return true;
}

void TweenTileAnimAlphaSeqItem::onStart(TweenerParam& param)
{
    if (param.IsSameTween(m_Param))
        m_bTweenStarted = 1;
}

void TweenTileAnimAlphaSeqItem::onComplete(TweenerParam& /*param*/) { m_bCompleted = 1; }

} // namespace hvfw
