/*
 * When the step starts, Initialize applies the stored visibility to the watched animation. When
 * AtStart returns null, m_bStarted is cleared and the animation is left untouched.
 */
#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"

#include "engine/animation/TileAnimation.h"

namespace hvfw {

SetTileAnimVisibleSeqItem::SetTileAnimVisibleSeqItem(hv::TileAnimation* anim, bool visible, uint32_t id)
    : SequencerItem(id), m_Anim(anim, "SetTileAnimVisibleSeqItem"), m_bVisible(visible ? 1 : 0)
{
}

void SetTileAnimVisibleSeqItem::Initialize()
{
    hv::TileAnimation* anim = m_Anim.AtStart();
    if (anim == nullptr) {
        m_bStarted = 0;
        return;
    }
    anim->SetVisible(m_bVisible != 0);
}

} // namespace hvfw
