#ifndef TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXGUARD_H
#define TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXGUARD_H

#include <cstdint>
#include <memory>

#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/PlatformerCharacterState.h"
#include "framework/extras/SightHelper.h"
#include "framework/extras/TargetDetector.h"

namespace hv {
class CollisionPool;
}

namespace sandbox {

class SandboxHero;

// A guard that stands and looks: by region (the level attribute "sight" 0) or by ray
// (1). Its target detector picks the nearest hero it sees; while it sees one it hits
// it once a second, each swing with a hit id of its own.
class SandboxGuard : public hvfw::PlatformerCharacter {
public:
    static const hv::TypeInfo typeInfo;
    static constexpr uint32_t kKeySight = hv::HashString("sight");
    static constexpr uint32_t kIdle = hv::HashString("Idle");
    static constexpr uint32_t kSwingMs = 1000;

    SandboxGuard(hv::ContextPool& pool, hv::PhysicsAnimData* data, hv::CollisionPool* body, uint32_t index);
    ~SandboxGuard() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    void Init() override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void SetStateMachineStates() override;
    void InitStateMachine() override;
    void Update(uint32_t dt) override;

    // The hero it watches (the sight helper's own target) and what blocks its rays.
    void Watch(SandboxHero* hero, hv::CollisionPool* walls, hv::CollisionPool* platforms);

    hvfw::SightHelper& GetSight() { return m_Sight; }
    hvfw::PlatformerCharacter* GetTarget() const { return m_pTarget; }
    bool IsSeeing() const { return m_pTarget != nullptr; }

private:
    hv::CollisionPool* m_pBodyPool;
    uint32_t m_uIndex;
    hvfw::SightHelper m_Sight;
    hvfw::TargetDetector m_Detector;
    std::unique_ptr<hvfw::PlatformerCharacterState> m_pIdle;
    hvfw::PlatformerCharacter* m_pTarget;
    uint32_t m_uSwing;
    uint32_t m_uSwingElapsed;
};

} // namespace sandbox

#endif
