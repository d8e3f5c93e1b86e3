#include "framework/sequencer/SetTileAnimVisibleSeqItem.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

SetTileAnimVisibleSeqItem::SetTileAnimVisibleSeqItem(hv::TileAnimation* anim, bool visible, uint32_t id)
    : SequencerItem(id), m_pAnim(anim), m_bVisible(visible ? 1 : 0)
{
}

void SetTileAnimVisibleSeqItem::Initialize()
{
    if (m_pAnim == nullptr) {
        hv::AutomationPrintf("SetTileAnimVisibleSeqItem: no animation\n");
        m_bStarted = 0;
        return;
    }
    m_pAnim->SetVisible(m_bVisible != 0);
}

} // namespace hvfw
