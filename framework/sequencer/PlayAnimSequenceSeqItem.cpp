#include "framework/sequencer/PlayAnimSequenceSeqItem.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

PlayAnimSequenceSeqItem::PlayAnimSequenceSeqItem(hv::TileAnimation* anim, uint32_t sequence, int32_t startFrame,
                                                 bool noWait, uint32_t id)
    : SequencerItem(id), m_pAnim(anim), m_uSequence(sequence), m_iStartFrame(startFrame), m_bNoWait(noWait ? 1 : 0)
{
}

void PlayAnimSequenceSeqItem::Initialize()
{
    if (m_pAnim == nullptr) {
        hv::AutomationPrintf("PlayAnimSequenceSeqItem: no animation to play 0x%08x\n", m_uSequence);
        m_bStarted = 0;
        return;
    }
    m_pAnim->Play(m_uSequence, m_iStartFrame);
}

bool PlayAnimSequenceSeqItem::Update(uint32_t /*dt*/)
{
    return m_bNoWait == 0 && !m_pAnim->IsAnimEnded();
}

} // namespace hvfw
