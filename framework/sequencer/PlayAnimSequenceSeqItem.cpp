/*
 * Plays a sequence on an animation found through the base's StartOn and, when waiting, lets the
 * base's Update decide when the step ends.
 */
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"

#include "engine/animation/TileAnimation.h"

namespace hvfw {

PlayAnimSequenceSeqItem::PlayAnimSequenceSeqItem(hv::TileAnimation* anim, uint32_t sequence, int32_t startFrame,
                                                 bool noWait, uint32_t id)
    : WaitOnAnimSeqItem(anim, "PlayAnimSequenceSeqItem", id), m_uSequence(sequence), m_iStartFrame(startFrame),
      m_bNoWait(noWait ? 1 : 0)
{
}

void PlayAnimSequenceSeqItem::Initialize()
{
    // The sequence is played only when StartOn yields an animation.
    if (hv::TileAnimation* anim = StartOn())
        anim->Play(m_uSequence, m_iStartFrame);
}

bool PlayAnimSequenceSeqItem::Update(uint32_t dt)
{
    // With noWait the step ends at its first update, without asking the animation.
    return m_bNoWait == 0 && WaitOnAnimSeqItem::Update(dt);
}

} // namespace hvfw
