#include "framework/sequencer/HoldAnimSequenceSeqItem.h"

#include <cstdint>
#include <cstdio>

#include "engine/animation/TileAnimation.h"

namespace hvfw {

namespace {

// The step's lines name the sequence it holds.
std::string Label(uint32_t sequence)
{
    char label[48];
    std::snprintf(label, sizeof label, "HoldAnimSequenceSeqItem 0x%08x", static_cast<unsigned>(sequence));
    return label;
}

} // namespace

HoldAnimSequenceSeqItem::HoldAnimSequenceSeqItem(hv::TileAnimation* anim, uint32_t sequence, uint32_t frame,
                                                 uint32_t id)
    : SequencerItem(id), m_Anim(anim, Label(sequence)), m_uSequence(sequence), m_uFrame(frame)
{
}

void HoldAnimSequenceSeqItem::Initialize()
{
    hv::TileAnimation* anim = m_Anim.AtStart();
    if (anim == nullptr) {
        m_bStarted = 0;
        return;
    }
    // The frame is a count from the start: one past the signed range must not turn
    // into a frame counted from the end.
    int32_t const frame = m_uFrame > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(m_uFrame);
    anim->Hold(m_uSequence, frame, false, false);
}

} // namespace hvfw
