/*
 * Defines the state base: a type entry chained to StateBase's, a constructor that forwards owner
 * and id, and empty event handlers.
 */
#include "framework/extras/PlatformerCharacterState.h"

#include "framework/extras/PlatformerCharacter.h"

namespace hvfw {

const hv::TypeInfo PlatformerCharacterState::typeInfo("PlatformerCharacterState", &hv::StateBase::typeInfo);

PlatformerCharacterState::PlatformerCharacterState(PlatformerCharacter& owner, uint32_t id) : hv::StateBase(owner, id)
{
}

PlatformerCharacterState::~PlatformerCharacterState() = default;

hv::TypeInfo const* PlatformerCharacterState::GetTypeInfo() const
{
    return &typeInfo;
}

// Each handler does nothing, so a state overrides only the events it needs.
void PlatformerCharacterState::OnAnimEnd() {}
void PlatformerCharacterState::OnStateMarker(uint32_t) {}
void PlatformerCharacterState::OnSoundCallback(uint32_t) {}
void PlatformerCharacterState::OnPhysicsCallback(uint32_t, hv::CollisionInfo const&, int) {}

} // namespace hvfw
