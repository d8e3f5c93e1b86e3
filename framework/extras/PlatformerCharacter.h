#ifndef HVFW_EXTRAS_PLATFORMERCHARACTER_H
#define HVFW_EXTRAS_PLATFORMERCHARACTER_H

#include "engine/physics/Character.h"

namespace hvfw {

// The framework's walking, jumping character. As far as arenas go: a character
// that guards its arena keeps the arena from being done.
class PlatformerCharacter : public hv::Character {
public:
    static const hv::TypeInfo typeInfo;

    PlatformerCharacter(hv::ContextPool& pool, hv::PhysicsAnimData* data);

    hv::TypeInfo const* GetTypeInfo() const override;
    void Update(uint32_t /*dt*/) override {}
    virtual bool IsArenaGuard() const { return m_bArenaGuard; }
    void SetArenaGuard(bool guard) { m_bArenaGuard = guard; }

private:
    bool m_bArenaGuard;
};

} // namespace hvfw

#endif
