#include "framework/extras/PlatformerCharacter.h"

const hv::TypeInfo hvfw::PlatformerCharacter::typeInfo("PlatformerCharacter", &hv::Character::typeInfo);

namespace hvfw {

PlatformerCharacter::PlatformerCharacter(hv::ContextPool& pool, hv::PhysicsAnimData* data)
    : hv::Character(pool, data), m_bArenaGuard(false)
{
}

hv::TypeInfo const* PlatformerCharacter::GetTypeInfo() const
{
    return &typeInfo;
}

} // namespace hvfw
