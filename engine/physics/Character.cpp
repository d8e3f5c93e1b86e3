/*
 * Ties one tile animation to one particle and one box hull inside an entity. Construction builds
 * the animation and parks it at the origin; Init resets the particle, goes live in the engines,
 * then fits the box to the animation's collider rectangle. Each physics step runs PrePhysics,
 * which moves the particle to that rectangle's centre and records the animation's offset from it,
 * then PostPhysics, which puts the animation back at particle plus offset. Without an animation,
 * positions live in a fallback vector and the box is never resized.
 */
#include "engine/physics/Character.h"

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/physics/PhysicsAnimData.h"
#include "engine/physics/PhysicsAnimation.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/platform/Debug_pf.h"

namespace hv {

const TypeInfo Character::typeInfo("Character", &Entity::typeInfo);

Character::Character(ContextPool& pool, PhysicsAnimData* data)
    : Entity(pool), m_particle(), m_collisionHull(), m_collisionNotifier(), m_vAnimationOffset(), m_pTileAnimation(),
      m_uColliderSeries(kCollisionSeries), m_uRegistrationSeries(0), m_bCollidable(true), m_vNoAnimationPosition()
{
    ResetParticle();
    InitTileAnimation(data);
    SetCollider(kCollisionSeries);
    if (m_pTileAnimation != nullptr) {
        // Feet becomes the anchor only when the current sequence has that point series; otherwise
        // the registration stays 0.
        if (m_pTileAnimation->HasPointSeries(kFeetSeries, PhysicsAnimation::kCurrentSequence))
            SetRegistration(kFeetSeries);
        m_pTileAnimation->SetPosition(Vector3());
    }
    // Old position equal to position gives a zero starting velocity.
    m_particle.m_vOldPosition = m_particle.m_vPosition;
}

Character::~Character()
{
    Enable(false);
    UnloadTileAnimation();
}

TypeInfo const* Character::GetTypeInfo() const
{
    return &typeInfo;
}

void Character::ResetParticle()
{
    m_particle.m_vSpare = Vector3();
    m_particle.m_vOldPosition = Vector3();
    m_particle.m_vPosition = Vector3();
    // Mass and inverse mass are set as a pair so they stay reciprocal.
    m_particle.m_rMass = Fixed(1);
    m_particle.m_rInvMass = Fixed(1);
    m_particle.m_bFixed = false;
    m_particle.m_bMoved = true;
    m_particle.m_uThirdFlag = 0;
}

PhysicsEngine* Character::GetPhysicsEngine() const
{
    PhysicsContext const* context = GetContextPool().m_pPhysicsContext;
    // Null when the pool has no physics context; the add and remove calls then do nothing.
    return context != nullptr ? context->m_pPhysicsEngine : nullptr;
}

AnimationEngine* Character::GetAnimationEngine() const
{
    AnimationContext const* context = GetContextPool().m_pAnimationContext;
    return context != nullptr ? context->m_pAnimationEngine : nullptr;
}

void Character::Init()
{
    // Missing parts are only reported; Init goes on with whatever is there.
    if (GetPhysicsEngine() == nullptr || GetAnimationEngine() == nullptr || m_pTileAnimation == nullptr)
        AutomationPrintf("Character: %s%s%s; those parts are left out\n",
                         GetPhysicsEngine() == nullptr ? "no physics engine " : "",
                         GetAnimationEngine() == nullptr ? "no animation engine " : "",
                         m_pTileAnimation == nullptr ? "no animation" : "");
    // Entering the engines twice would step the particle twice and draw the animation twice.
    if (IsShown())
        DisableImpl();
    // Resetting the physics puts the particle back at the origin, so sizing to the animation must
    // come after it, and after Entity::Init has gone live.
    InitializePhysics();
    Entity::Init();
    SizeCollisionToAnimRect();
}

void Character::EnableImpl()
{
    AddToAnimationEngine();
    Entity::EnableImpl();
}

void Character::DisableImpl()
{
    RemoveFromAnimationEngine();
    Entity::DisableImpl();
}

void Character::AddToPhysicsEngine()
{
    if (PhysicsEngine* engine = GetPhysicsEngine())
        engine->AddParticle(&m_particle);
}

void Character::RemoveFromPhysicsEngine()
{
    if (PhysicsEngine* engine = GetPhysicsEngine())
        engine->RemoveParticle(&m_particle);
}

void Character::AddToAnimationEngine()
{
    AnimationEngine* engine = GetAnimationEngine();
    if (engine != nullptr && m_pTileAnimation != nullptr)
        m_pTileAnimation->JoinAnimationEngine(engine);
}

void Character::RemoveFromAnimationEngine()
{
    AnimationEngine* engine = GetAnimationEngine();
    if (engine != nullptr && m_pTileAnimation != nullptr)
        m_pTileAnimation->LeaveAnimationEngine(engine);
}

void Character::PrePhysics()
{
    // Only a live character is refitted, so a disabled one keeps its particle where the last step
    // left it.
    if (IsEnabled())
        SizeCollisionToAnimRect();
}

void Character::PostPhysics()
{
    // Example: animation at (100,50) with collider centre (100,40) gives offset (0,10); if the
    // step moves the particle to (103,40), the animation goes to (103,50).
    if (IsEnabled())
        SetPosition(m_particle.m_vPosition + m_vAnimationOffset);
}

void Character::InitializePhysics()
{
    ResetParticle();
    m_collisionHull.Initialize(&m_particle, Fixed(1), Fixed(1), Fixed(1), Fixed(0), &m_collisionNotifier, this,
                               Fixed(1000));
    m_collisionNotifier.m_pObject = this;
    // When the hull reports a contact, it calls this callback with this character as the object.
    m_collisionNotifier.m_pfnCallback = &HullCallback<Character, &Character::OnCollision>;
    m_bCollidable = true;
    // Zero until the next SizeCollisionToAnimRect measures it.
    m_vAnimationOffset = Vector3();
}

void Character::SizeCollisionToAnimRect()
{
    if (m_pTileAnimation == nullptr)
        return;
    Rectangle const rect = m_pTileAnimation->GetRect(m_uColliderSeries, -1, PhysicsAnimation::kCurrentSequence);
    // The particle takes the rectangle centre in x and y but keeps the character's current depth
    // in z.
    Vector3 const centre(rect.GetCenter(), GetPosition().z);
    m_particle.MoveKeepingVelocity(centre);
    // Spans of the rectangle; example: left 10 and right 40 give a width of 30.
    m_collisionHull.SetWidth(rect.right - rect.left);
    m_collisionHull.SetHeight(rect.bottom - rect.top);
    // Measured after the move, so PostPhysics can restore the animation relative to wherever the
    // particle ends up.
    m_vAnimationOffset = GetPosition() - centre;
}

HitTestable* Character::GetAnimation()
{
    return m_pTileAnimation != nullptr ? m_pTileAnimation->GetHitTestable() : nullptr;
}

TileAnimation* Character::GetTileAnimation()
{
    return m_pTileAnimation != nullptr ? m_pTileAnimation->GetTileAnimation() : nullptr;
}

Vector3 const& Character::GetPositionReference() const
{
    // A reference into the animation or into this character; it points elsewhere once the
    // animation is replaced or unloaded.
    return m_pTileAnimation != nullptr ? m_pTileAnimation->GetPositionReference() : m_vNoAnimationPosition;
}

Vector3 Character::GetPosition() const
{
    return GetPositionReference();
}

Vector3 Character::GetPosition()
{
    return GetPositionReference();
}

void Character::SetPosition(Vector3 const& position)
{
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->SetPosition(position);
    else
        m_vNoAnimationPosition = position;
}

void Character::SetPosition(Vector2 const& position)
{
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->SetPosition(position);
    else
        m_vNoAnimationPosition = Vector3(position, m_vNoAnimationPosition.z);
}

void Character::SetDepth(Fixed depth)
{
    Vector3 const p = GetPosition();
    SetPosition(Vector3(p.x, p.y, depth));
}

Fixed Character::GetDepth()
{
    return GetPosition().z;
}

RectangleHull* Character::GetCollisionHull()
{
    return &m_collisionHull;
}

RectangleHull const* Character::GetCollisionHull() const
{
    return &m_collisionHull;
}

Vector3 Character::GetVelocity()
{
    return m_particle.GetVelocity();
}

void Character::SetVelocity(Vector3 velocity)
{
    // Velocity is position minus old position, so only the old position changes; example: position
    // (5,0,0) and velocity (2,0,0) give old position (3,0,0).
    m_particle.m_vOldPosition = m_particle.m_vPosition - velocity;
}

void Character::SetVelocity(Vector2 velocity)
{
    m_particle.m_vOldPosition = m_particle.m_vPosition - Vector3(velocity);
}

void Character::KillVelocity()
{
    Vector3 const v = GetVelocity();
    // Example: velocity (3,4,-1) becomes (0,0,-1).
    SetVelocity(Vector3(Fixed(), Fixed(), v.z));
}

void Character::OnCollision(CollisionInfo const& /*info*/) {}

bool Character::IsShown() const
{
    // Engine joins and leaves depend on this, so both initialised and enabled are required.
    return IsInitialised() && IsEnabled();
}

void Character::InitTileAnimation(PhysicsAnimData* data)
{
    // A live character's engine must not keep the animation that is deleted here.
    bool const shown = IsShown();
    // Read before the swap, so the old animation leaves the engine it joined before it is deleted.
    if (shown)
        RemoveFromAnimationEngine();
    // Assigning deletes the previous animation; null data leaves the character without one.
    m_pTileAnimation = data != nullptr ? data->CreatePhysicsAnimation() : nullptr;
    if (shown)
        AddToAnimationEngine();
}

void Character::UnloadTileAnimation()
{
    if (IsShown())
        RemoveFromAnimationEngine();
    // The animation is deleted only after it has left the engine.
    m_pTileAnimation.reset();
}

void Character::SetCollider(uint32_t series)
{
    m_uColliderSeries = series;
}

void Character::SetRegistration(uint32_t series)
{
    m_uRegistrationSeries = series;
    // The series is recorded even without an animation, but the anchor is set only on an animation
    // that exists now.
    if (m_pTileAnimation == nullptr)
        return;
    m_pTileAnimation->SetAnchor(series);
    m_pTileAnimation->SetAnchorEnabled(true);
}

void Character::SetCollidable(bool collidable)
{
    GetCollisionHull()->SetCollidable(collidable);
    // The hull's flag and the character's copy are kept in step.
    m_bCollidable = collidable;
}

} // namespace hv
