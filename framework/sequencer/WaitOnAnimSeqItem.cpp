/*
 * Waits on a watched animation. StartOn checks it once when the step starts and clears m_bStarted
 * when it is missing. Update re-reads it each frame. The protected constructor lets derived steps
 * give their own label.
 */
#include "framework/sequencer/WaitOnAnimSeqItem.h"

#include "engine/animation/TileAnimation.h"

namespace hvfw {

WaitOnAnimSeqItem::WaitOnAnimSeqItem(hv::TileAnimation* anim, uint32_t id)
    : WaitOnAnimSeqItem(anim, "WaitOnAnimSeqItem", id)
{
}

WaitOnAnimSeqItem::WaitOnAnimSeqItem(hv::TileAnimation* anim, char const* step, uint32_t id)
    : SequencerItem(id), m_Anim(anim, step)
{
}

hv::TileAnimation* WaitOnAnimSeqItem::StartOn()
{
    hv::TileAnimation* anim = m_Anim.AtStart();
    if (anim == nullptr)
        m_bStarted = 0;
    return anim;
}

void WaitOnAnimSeqItem::Initialize() { StartOn(); }

bool WaitOnAnimSeqItem::Update(uint32_t /*dt*/)
{
    hv::TileAnimation* anim = m_Anim.WhileRunning();
    // Ends as soon as the animation has gone or reports its end.
    return anim != nullptr && !anim->IsAnimEnded();
}

} // namespace hvfw
