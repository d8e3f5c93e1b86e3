/*
 * A character moved from outside through Walk, Fly or PlaceAt, which set its velocity or position,
 * face it and choose between the "Walk" and "Idle" animations. When a probe pool is given, a small
 * edge probe placed ahead of and below its feet is handed to the surface detector, and PrePhysics
 * moves that probe each step to match the current facing. The body and probe hulls join their
 * pools only when those pools are non-null.
 */
#include "tests/support/modules/sandbox/SandboxMover.h"

#include "engine/animation/TileAnimation.h"
#include "engine/physics/CollisionPool.h"

namespace sandbox {

const hv::TypeInfo SandboxMover::typeInfo("SandboxMover", &hvfw::PlatformerCharacter::typeInfo);

namespace {

// The edge probe: a small box just ahead of the feet and just below them.
const int32_t kProbeSize = 4;
const int32_t kProbeAhead = 2;

} // namespace

SandboxMover::SandboxMover(hv::ContextPool& pool, hv::PhysicsAnimData* data, hv::CollisionPool* body,
                           hv::CollisionPool* probes)
    : hvfw::PlatformerCharacter(pool, data),
      m_pBodyPool(body),
      m_pProbePool(probes),
      m_ProbeParticle(),
      m_ProbeHull(),
      m_Surface(nullptr, nullptr),
      m_pState(),
      m_uPlaying(0)
{
    // The probe is ready before Init hands it to the surface detector and AddToPhysicsEngine puts
    // it in its pool.
    m_ProbeHull.Initialize(&m_ProbeParticle, hv::Fixed(kProbeSize), hv::Fixed(kProbeSize), hv::Fixed(0), hv::Fixed(0),
                           nullptr, this, hv::Fixed(1000));
}

SandboxMover::~SandboxMover()
{
    // Called while the object is still a SandboxMover, so any virtual calls made during it reach
    // this class's overrides.
    Enable(false);
}

hv::TypeInfo const* SandboxMover::GetTypeInfo() const
{
    return &typeInfo;
}

void SandboxMover::Init()
{
    hvfw::PlatformerCharacter::Init();
    GetCollisionHull()->m_rElasticity = hv::Fixed(0);
    // Without a probe pool, the detector gets no edge probe, although the probe is still
    // positioned each step.
    m_Surface.Initialize(GetCollisionHull(), m_pProbePool != nullptr ? &m_ProbeHull : nullptr);
    PlaceProbe();
}

void SandboxMover::AddToPhysicsEngine()
{
    if (m_pBodyPool != nullptr)
        m_pBodyPool->addHull(GetCollisionHull());
    if (m_pProbePool != nullptr)
        m_pProbePool->addHull(&m_ProbeHull);
    hvfw::PlatformerCharacter::AddToPhysicsEngine();
}

void SandboxMover::RemoveFromPhysicsEngine()
{
    if (m_pBodyPool != nullptr)
        m_pBodyPool->removeHull(GetCollisionHull());
    if (m_pProbePool != nullptr)
        m_pProbePool->removeHull(&m_ProbeHull);
    hvfw::PlatformerCharacter::RemoveFromPhysicsEngine();
}

void SandboxMover::PrePhysics()
{
    hvfw::PlatformerCharacter::PrePhysics();
    // Runs after the base PrePhysics, so the probe uses the position and facing it leaves.
    PlaceProbe();
}

void SandboxMover::PlaceProbe()
{
    hv::RectangleHull const* body = GetCollisionHull();
    // A shift of the raw value by one halves the width.
    hv::Fixed const half = hv::Fixed::FromRaw(body->GetWidth().GetRaw() >> 1);
    // The probe centre lies half the width plus 2 + 2 from the body centre. For a 16-wide body
    // that is 8 + 4 = 12, which puts the near edge of the 4-unit probe 2 units beyond the body's
    // side.
    hv::Fixed const ahead = half + hv::Fixed(kProbeAhead + kProbeSize / 2);
    hv::Vector3 const centre = GetParticle().m_vPosition;
    hv::Fixed const x = GetFacing() == hvfw::Facing::eFacingLeft ? centre.x - ahead : centre.x + ahead;
    // Its centre is 2 below the bottom edge, so the box spans from the feet to 4 units below them.
    m_ProbeParticle.m_vPosition = hv::Vector3(x, body->GetBottom() + hv::Fixed(kProbeSize / 2), centre.z);
    // The old position is set equal to the new one, so the move is a jump rather than a motion.
    m_ProbeParticle.m_vOldPosition = m_ProbeParticle.m_vPosition;
    m_ProbeHull.m_bDirty = true;
}

void SandboxMover::SetStateMachineStates()
{
    m_pState.reset(new hvfw::PlatformerCharacterState(*this, kWalk));
    m_StateMachine.AddState(m_pState.get());
}

void SandboxMover::InitStateMachine()
{
    m_StateMachine.InitStateMachine(m_pState.get());
    // The mover starts on "Idle", facing as set.
    Show(false);
}

void SandboxMover::Show(bool moving)
{
    hv::TileAnimation* anim = GetTileAnimation();
    if (anim == nullptr)
        return;
    // The flip is updated on every call, but the sequence restarts only when it changes.
    anim->SetHFlip(GetFacing() == hvfw::Facing::eFacingLeft);
    uint32_t const sequence = moving ? kWalk : kIdle;
    if (sequence == m_uPlaying)
        return;
    m_uPlaying = sequence;
    anim->SetLoop(true);
    anim->Play(sequence, 0);
}

void SandboxMover::Walk(hv::Fixed vx)
{
    // A zero speed keeps the current facing.
    if (vx != hv::Fixed(0))
        SetDirection(vx > hv::Fixed(0) ? hvfw::Facing::eFacingRight : hvfw::Facing::eFacingLeft);
    hv::Vector3 v = GetVelocity();
    v.x = vx;
    SetVelocity(v);
    Show(vx != hv::Fixed(0));
}

void SandboxMover::Fly(hv::Vector3 const& velocity)
{
    if (velocity.x != hv::Fixed(0))
        SetDirection(velocity.x > hv::Fixed(0) ? hvfw::Facing::eFacingRight : hvfw::Facing::eFacingLeft);
    SetVelocity(velocity);
    // "Walk" plays even when the given velocity is zero.
    Show(true);
}

void SandboxMover::PlaceAt(hv::Vector3 const& position)
{
    hv::Vector3 const step = position - GetPosition();
    // The animation is chosen by whether the position changes at all, and facing follows the sign
    // of the x step.
    Show(step != hv::Vector3());
    if (step.x != hv::Fixed(0))
        SetDirection(step.x > hv::Fixed(0) ? hvfw::Facing::eFacingRight : hvfw::Facing::eFacingLeft);
    hv::Particle& particle = GetParticle();
    // The particle moves by the same step and its old position is set equal to the new one, so the
    // move leaves no speed behind.
    particle.m_vPosition += step;
    particle.m_vOldPosition = particle.m_vPosition;
    SetPosition(position);
}

} // namespace sandbox
