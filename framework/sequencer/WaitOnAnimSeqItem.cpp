#include "framework/sequencer/WaitOnAnimSeqItem.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

WaitOnAnimSeqItem::WaitOnAnimSeqItem(hv::TileAnimation* anim, uint32_t id) : SequencerItem(id), m_pAnim(anim) {}

bool WaitOnAnimSeqItem::HasAnimation(char const* step)
{
    if (m_pAnim != nullptr)
        return true;
    hv::AutomationPrintf("%s: no animation\n", step);
    m_bStarted = 0;
    return false;
}

void WaitOnAnimSeqItem::Initialize() { HasAnimation("WaitOnAnimSeqItem"); }

bool WaitOnAnimSeqItem::Update(uint32_t /*dt*/) { return !m_pAnim->IsAnimEnded(); }

} // namespace hvfw
