/*
 * A standing guard that watches for the hero through a sight helper and hands what it sees to a
 * target detector limited to SandboxHero. Level attributes can switch its sight between region and
 * ray, and Watch supplies the hero and the pools that block the ray. Each Update runs the base
 * character first, then reads the detector's target, logs when it appears or goes, and deals
 * damage while there is one. The hit id is built from the guard's index and its current swing
 * number.
 */
#include "tests/support/modules/sandbox/SandboxGuard.h"

#include "engine/animation/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/platform/Debug_pf.h"
#include "tests/support/modules/sandbox/SandboxHero.h"

namespace sandbox {

const hv::TypeInfo SandboxGuard::typeInfo("SandboxGuard", &hvfw::PlatformerCharacter::typeInfo);

namespace {

// Region sight: far ahead, a little behind; ray sight: its range.
const uint32_t kFrontReach = 64;
const uint32_t kBackReach = 16;
const int32_t kRayRange = 90;
// Each guard's hit ids start at its own thousand.
const uint32_t kIdsPerGuard = 1000;

} // namespace

SandboxGuard::SandboxGuard(hv::ContextPool& pool, hv::PhysicsAnimData* data, hv::CollisionPool* body, uint32_t index)
    : hvfw::PlatformerCharacter(pool, data),
      m_pBodyPool(body),
      m_uIndex(index),
      m_Sight(*this),
      m_Detector(*this, &m_Sight, false),
      m_pIdle(),
      m_pTarget(nullptr),
      m_uSwing(0),
      m_uSwingElapsed(0)
{
    // Region mode is the default; the range is 64 + 16 + 32 = 112.
    m_Sight.m_iSightMode = hvfw::SightHelper::eSightRegion;
    m_Sight.m_uFrontReach = kFrontReach;
    m_Sight.m_uBackReach = kBackReach;
    // The region ignores the range; the detector still wants its candidates in it.
    m_Sight.m_rSightRange = hv::Fixed(kFrontReach + kBackReach + 32);
    m_Detector.m_TargetTypes.push_back(&SandboxHero::typeInfo);
}

SandboxGuard::~SandboxGuard()
{
    // Called while the object is still a SandboxGuard, so any virtual calls made during it reach
    // this class's overrides, including RemoveFromPhysicsEngine.
    Enable(false);
}

hv::TypeInfo const* SandboxGuard::GetTypeInfo() const
{
    return &typeInfo;
}

bool SandboxGuard::HandleAction(uint32_t key, uint32_t value)
{
    // Any key other than "sight" goes to the base character.
    if (key != kKeySight)
        return hvfw::PlatformerCharacter::HandleAction(key, value);
    // Only the ray value also sets the range, to 90. Any other value selects region and leaves the
    // range as it was.
    if (value == hvfw::SightHelper::eSightRay) {
        m_Sight.m_iSightMode = hvfw::SightHelper::eSightRay;
        m_Sight.m_rSightRange = hv::Fixed(kRayRange);
    } else {
        m_Sight.m_iSightMode = hvfw::SightHelper::eSightRegion;
    }
    return true;
}

void SandboxGuard::Init()
{
    hvfw::PlatformerCharacter::Init();
    // Lands without bouncing.
    GetCollisionHull()->m_rElasticity = hv::Fixed(0);
}

void SandboxGuard::AddToPhysicsEngine()
{
    // The hull joins the guard's own body pool before the base adds it to the engine; a null pool
    // skips this step, and removal below mirrors it.
    if (m_pBodyPool != nullptr)
        m_pBodyPool->addHull(GetCollisionHull());
    hvfw::PlatformerCharacter::AddToPhysicsEngine();
}

void SandboxGuard::RemoveFromPhysicsEngine()
{
    if (m_pBodyPool != nullptr)
        m_pBodyPool->removeHull(GetCollisionHull());
    hvfw::PlatformerCharacter::RemoveFromPhysicsEngine();
}

void SandboxGuard::SetStateMachineStates()
{
    // A single idle state, which InitStateMachine uses as the starting state.
    m_pIdle.reset(new hvfw::PlatformerCharacterState(*this, kIdle));
    m_StateMachine.AddState(m_pIdle.get());
}

void SandboxGuard::InitStateMachine()
{
    m_StateMachine.InitStateMachine(m_pIdle.get());
    if (hv::TileAnimation* anim = GetTileAnimation()) {
        anim->SetLoop(true);
        anim->Play(kIdle, 0);
        anim->SetHFlip(GetFacing() == hvfw::Facing::eFacingLeft);
    }
}

void SandboxGuard::Watch(SandboxHero* hero, hv::CollisionPool* walls, hv::CollisionPool* platforms)
{
    m_Sight.m_pTarget = hero;
    // The list is cleared first, so repeated calls replace the blockers instead of adding to them;
    // a null pool is simply left out.
    m_Sight.m_SightRay.clearIntersectableVector();
    if (walls != nullptr)
        m_Sight.m_SightRay.addToIntersectableVector(walls);
    if (platforms != nullptr)
        m_Sight.m_SightRay.addToIntersectableVector(platforms);
}

void SandboxGuard::Update(uint32_t dt)
{
    // The base runs before the detector is read, so the target reflects this frame's update.
    hvfw::PlatformerCharacter::Update(dt);
    hvfw::PlatformerCharacter* const target = m_Detector.GetTarget();
    // Logs only on a change: appearing, losing or switching target.
    if (target != m_pTarget)
        hv::AutomationPrintf("SandboxGuard %u: %s\n", m_uIndex, target != nullptr ? "sees the hero" : "lost sight");
    m_pTarget = target;
    if (target == nullptr) {
        // A swing that was cut short is still the one that lands at the next sighting.
        return;
    }
    // Every frame it sees the hero it lands the current swing; the swing counts once.
    target->TakeDamage(1, this, m_uIndex * kIdsPerGuard + m_uSwing);
    // Time adds up only while the hero is seen, and the excess carries over: 992 + 16 = 1008
    // becomes 8 with the swing number raised by one.
    m_uSwingElapsed += dt;
    if (m_uSwingElapsed >= kSwingMs) {
        m_uSwingElapsed -= kSwingMs;
        ++m_uSwing;
    }
}

} // namespace sandbox
