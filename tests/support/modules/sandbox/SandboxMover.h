#ifndef TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXMOVER_H
#define TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXMOVER_H

#include <cstdint>
#include <memory>

#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/PlatformerCharacterState.h"
#include "framework/extras/SurfaceDetector.h"

namespace hv {
class CollisionPool;
}

namespace sandbox {

// A character of the movers' area, steered from outside by one of the framework's
// movers: it only walks (or flies) where its velocity takes it, playing "Walk" while
// it moves and "Idle" while it stands. Ground walkers keep an edge probe ahead of
// their feet for their surface detector.
class SandboxMover : public hvfw::PlatformerCharacter {
public:
    static const hv::TypeInfo typeInfo;
    static constexpr uint32_t kWalk = hv::HashString("Walk");
    static constexpr uint32_t kIdle = hv::HashString("Idle");

    // body: the pool of its hull (null: it passes through everything); probes: the pool
    // of its edge probe (null: no probe).
    SandboxMover(hv::ContextPool& pool, hv::PhysicsAnimData* data, hv::CollisionPool* body,
                 hv::CollisionPool* probes);
    ~SandboxMover() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Init() override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void PrePhysics() override;
    void SetStateMachineStates() override;
    void InitStateMachine() override;

    hvfw::SurfaceDetector& GetSurface() { return m_Surface; }
    // Faces and walks at vx, keeping the vertical speed.
    void Walk(hv::Fixed vx);
    // Takes on the whole velocity.
    void Fly(hv::Vector3 const& velocity);
    // Stands at the position at once, with no speed left.
    void PlaceAt(hv::Vector3 const& position);

private:
    void PlaceProbe();
    void Show(bool moving);

    hv::CollisionPool* m_pBodyPool;
    hv::CollisionPool* m_pProbePool;
    // Declared before the detector, which leaves its list when it goes.
    hv::Particle m_ProbeParticle;
    hv::RectangleHull m_ProbeHull;
    hvfw::SurfaceDetector m_Surface;
    std::unique_ptr<hvfw::PlatformerCharacterState> m_pState;
    uint32_t m_uPlaying;
};

} // namespace sandbox

#endif
