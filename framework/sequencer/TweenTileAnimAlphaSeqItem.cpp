/*
 * Drives the fade through an embedded tweener. Initialize queues one linear tween whose only
 * property targets m_rCurrentAlpha. Each m_Tweener.Update writes the eased value into that field,
 * and Update copies it to the animation.
 */
#include "framework/sequencer/TweenTileAnimAlphaSeqItem.h"

#include "engine/animation/TileAnimation.h"

namespace hvfw {

TweenTileAnimAlphaSeqItem::TweenTileAnimAlphaSeqItem(hv::TileAnimation* anim, hv::Fixed startAlpha,
                                                     hv::Fixed endAlpha, hv::Fixed durationMs, uint32_t id)
    : SequencerItem(id), m_Anim(anim, "TweenTileAnimAlphaSeqItem"), m_rStartAlpha(startAlpha), m_rEndAlpha(endAlpha),
      m_rCurrentAlpha(0), m_bTweenStarted(0), m_bCompleted(0)
{
    // Linear ease-in, time-based, no delay and no repeats: a fresh description's values.
    m_Param.m_rDuration = durationMs;
    m_Param.m_uFamily = Tweener::kLinear;
    m_Param.m_uEase = Tweener::kEaseIn;
}

void TweenTileAnimAlphaSeqItem::Initialize()
{
    hv::TileAnimation* anim = m_Anim.AtStart();
    if (anim == nullptr) {
        m_bStarted = 0;
        return;
    }
    m_Tweener.addListener(this);
    // Must come before addTween, which reads each property's start from its target. The properties
    // are cleared first so that a repeated Initialize does not add a second one.
    m_rCurrentAlpha = m_rStartAlpha;
    m_Param.m_Properties.clear();
    m_Param.m_iPropertyCount = 0;
    m_Param.AddProperty(&m_rCurrentAlpha, m_rEndAlpha);
    m_Tweener.setFunction(Tweener::kLinear);
    m_Tweener.addTween(m_Param);
    anim->SetAlpha(m_rStartAlpha);
}

bool TweenTileAnimAlphaSeqItem::Update(uint32_t dt)
{
    m_Tweener.Update(dt);
    // Until onStart has recognised this step's tween, nothing is written to the animation.
    if (m_bTweenStarted == 0)
        return m_bCompleted == 0;
    if (m_bCompleted != 0)
        return false;
    // Reached again each frame, so an animation that went during the fade ends the step instead of
    // being used.
    hv::TileAnimation* anim = m_Anim.WhileRunning();
    if (anim == nullptr)
        return false;
    anim->SetAlpha(m_rCurrentAlpha);
    return true;
}

void TweenTileAnimAlphaSeqItem::onStart(TweenerParam& param)
{
    // m_Param can be compared because addTween wrote the same start values into it as into the
    // tweener's copy.
    if (param.IsSameTween(m_Param))
        m_bTweenStarted = 1;
}

void TweenTileAnimAlphaSeqItem::onComplete(TweenerParam& /*param*/) { m_bCompleted = 1; }

} // namespace hvfw
