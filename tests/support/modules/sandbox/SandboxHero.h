#ifndef TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXHERO_H
#define TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXHERO_H

#include <cstdint>
#include <memory>

#include "framework/extras/AnimationHelper.h"
#include "framework/extras/LadderDetector.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/SurfaceDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace hvfw {
class VirtualGamepadOverlay;
}

namespace hv {
class Camera;
class CollisionPool;
} // namespace hv

namespace sandbox {

class HeroState;

// The sandbox's player character: walks and jumps with the pad (left, right, A) or
// the stylus (hold to walk towards, tap above its head to jump), climbs ladders (up,
// down), stands on one-way platforms and hops when a guard hits it. Its
// surface and ladder detectors are cleared by the scene before each physics step.
class SandboxHero : public hvfw::PlatformerCharacter {
public:
    static const hv::TypeInfo typeInfo;
    static constexpr uint32_t kWalk = hv::HashString("Walk");
    static constexpr uint32_t kJump = hv::HashString("Jump");
    static constexpr uint32_t kClimb = hv::HashString("Climb");
    static constexpr uint32_t kHurt = hv::HashString("Hurt");
    static constexpr uint32_t kIdle = hv::HashString("Idle");

    // body: the pool of its hull; probes: the pool of the small hull at its feet that
    // feels for the ladders of the ladders' pool.
    SandboxHero(hv::ContextPool& pool, hv::PhysicsAnimData* data, hv::CollisionPool* body, hv::CollisionPool* probes,
                hv::CollisionPool* ladders);
    ~SandboxHero() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Init() override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void PrePhysics() override;
    void SetStateMachineStates() override;
    void InitStateMachine() override;
    bool TakeDamage(int amount, hv::RTTIBase* source, unsigned int hitId) override;

    // Before each physics step.
    void ClearSensors();

    // What the player asks for this frame, read by the states.
    struct Intent {
        int walk = 0;     // -1, 0, 1
        int climb = 0;    // -1 up, 0, 1 down
        bool jump = false;
    };
    Intent const& GetIntent() const { return m_Intent; }
    void ReadInput();
    void Update(uint32_t dt) override;

    hvfw::SurfaceDetector& GetSurface() { return m_Surface; }
    hvfw::LadderDetector& GetLadder() { return m_Ladder; }
    // Paces the walk by the speed of the last step.
    hvfw::AnimationHelper& GetPacing() { return m_Pacing; }
    void Play(uint32_t sequence);
    void SetHorizontal(hv::Fixed vx);
    void SetVertical(hv::Fixed vy);
    // Taps are turned into world positions through it.
    void SetCamera(hv::Camera const* camera) { m_pCamera = camera; }
    // Touches on the gamepad's areas press its buttons; they do not walk the hero.
    void SetPad(hvfw::VirtualGamepadOverlay const* pad) { m_pPad = pad; }
    uint32_t GetHits() const { return m_uHits; }

private:
    void PlaceProbe();

    hv::CollisionPool* m_pBodyPool;
    hv::CollisionPool* m_pProbePool;
    hv::CollisionPool* m_pLadderPool;
    // Declared before the detectors, which leave its list when they go.
    hv::Particle m_ProbeParticle;
    hv::RectangleHull m_ProbeHull;
    hvfw::SurfaceDetector m_Surface;
    hvfw::LadderDetector m_Ladder;
    hvfw::AnimationHelper m_Pacing;
    std::unique_ptr<HeroState> m_apStates[4];
    Intent m_Intent;
    bool m_bWasJumpHeld;
    bool m_bWasTouching;
    uint32_t m_uPlaying;
    hv::Camera const* m_pCamera;
    hvfw::VirtualGamepadOverlay const* m_pPad = nullptr;
    uint32_t m_uHits;
    uint32_t m_uLastHeld;
};

} // namespace sandbox

#endif
