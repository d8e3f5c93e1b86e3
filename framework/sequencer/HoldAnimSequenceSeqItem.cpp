#include "framework/sequencer/HoldAnimSequenceSeqItem.h"

#include <cstdint>

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

HoldAnimSequenceSeqItem::HoldAnimSequenceSeqItem(hv::TileAnimation* anim, uint32_t sequence, uint32_t frame,
                                                 uint32_t id)
    : SequencerItem(id), m_pAnim(anim), m_uSequence(sequence), m_uFrame(frame)
{
}

void HoldAnimSequenceSeqItem::Initialize()
{
    if (m_pAnim == nullptr) {
        hv::AutomationPrintf("HoldAnimSequenceSeqItem: no animation for 0x%08x\n", m_uSequence);
        m_bStarted = 0;
        return;
    }
    // The frame is a count from the start: one past the signed range must not turn
    // into a frame counted from the end.
    int32_t const frame = m_uFrame > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(m_uFrame);
    m_pAnim->Hold(m_uSequence, frame, false, false);
}

} // namespace hvfw
