/*
 * A decoration state that stores its animation id and a mirror flag. Its own enter, exit, update
 * and end hooks do nothing.
 */
#include "framework/world/DecorationPlayingState.h"

namespace hvfw {

DecorationPlayingState::DecorationPlayingState(DecorationBase& decoration, uint32_t animation)
    : DecorationState(decoration, animation), m_uAnimation(animation), m_bHorizontalFlip(false)
{
}

DecorationPlayingState::~DecorationPlayingState() = default;

void DecorationPlayingState::OnEnter() {}
void DecorationPlayingState::OnExit() {}
void DecorationPlayingState::OnUpdate(uint32_t) {}
void DecorationPlayingState::OnAnimationEnded() {}

void DecorationPlayingState::SetAnimation(uint32_t animation)
{
    m_uAnimation = animation;
    // Re-entering through the virtual OnEnter lets a derived state restart with the new animation;
    // here OnEnter does nothing.
    OnEnter();
}

void DecorationPlayingState::SetHorizontalFlip(bool flip)
{
    m_bHorizontalFlip = flip;
}

bool DecorationPlayingState::GetHorizontalFlip() const
{
    return m_bHorizontalFlip;
}

} // namespace hvfw
