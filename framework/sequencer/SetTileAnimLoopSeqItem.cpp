/*
 * When the step starts, Initialize applies the stored loop flag to the watched animation. When
 * AtStart returns null, m_bStarted is cleared and nothing is set.
 */
#include "framework/sequencer/SetTileAnimLoopSeqItem.h"

#include "engine/animation/TileAnimation.h"

namespace hvfw {

SetTileAnimLoopSeqItem::SetTileAnimLoopSeqItem(hv::TileAnimation* anim, bool loop, uint32_t id)
    : SequencerItem(id), m_Anim(anim, "SetTileAnimLoopSeqItem"), m_bLoop(loop ? 1 : 0)
{
}

void SetTileAnimLoopSeqItem::Initialize()
{
    hv::TileAnimation* anim = m_Anim.AtStart();
    if (anim == nullptr) {
        m_bStarted = 0;
        return;
    }
    anim->SetLoop(m_bLoop != 0);
}

} // namespace hvfw
