/*
 * A machine state that keeps a reference to its decoration, which must outlive the state.
 */
#include "framework/world/DecorationState.h"

#include "framework/world/DecorationBase.h"

namespace hvfw {

DecorationState::DecorationState(DecorationBase& decoration, uint32_t id)
    : hv::StateBase(decoration, id), m_rDecoration(decoration)
{
}

DecorationState::~DecorationState() = default;

void DecorationState::OnAnimationEnded() {}

} // namespace hvfw
