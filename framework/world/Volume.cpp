/*
 * Gives a level entity a box hull attached to its own particle. The entity joins the scene's
 * physics engine and one collision pool, both found through the entity's context pool.
 * AddToPhysicsEngine and RemoveFromPhysicsEngine keep the particle, the hull and
 * m_bInPhysicsEngine in step. The pool is looked up again on every call from m_uPoolId, so the
 * pool id must not change while the volume is in the engine unless it leaves and rejoins, as the
 * pool action does. Each contact on the hull reaches OnCollision through the notifier, so derived
 * classes hear collisions by overriding that method.
 */
#include "framework/world/Volume.h"

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"

namespace hvfw {

const hv::TypeInfo Volume::typeInfo("Volume", &hv::Entity::typeInfo);

// With no owner given, the hull is owned by the volume itself.
Volume::Volume(hv::ContextPool& pool, uint32_t poolId) : Volume(pool, poolId, nullptr) {}

Volume::Volume(hv::ContextPool& pool, uint32_t poolId, hv::RTTIBase* owner)
    : hv::Entity(pool),
      m_particle(),
      m_hull(),
      m_notifier(this, &hv::HullCallback<Volume, &Volume::OnCollision>),
      m_uPoolId(poolId),
      m_vPosition(),
      m_bInPhysicsEngine(false)
{
    // The hull is tied to this volume's own particle, so moving the particle moves the box.
    m_hull.Initialize(&m_particle, hv::Fixed(1), hv::Fixed(1), hv::Fixed(1), hv::Fixed(), &m_notifier,
                      owner != nullptr ? owner : this, hv::Fixed(1000));
}

Volume::~Volume()
{
    // This class's own removal is called, which takes the hull out of the pool and the particle
    // out of the engine before their memory goes.
    if (m_bInPhysicsEngine)
        Volume::RemoveFromPhysicsEngine();
}

hv::TypeInfo const* Volume::GetTypeInfo() const
{
    return &typeInfo;
}

void Volume::Update(uint32_t) {}

bool Volume::HandleAction(uint32_t key, uint32_t value)
{
    switch (key) {
    case kKeyWidth:
        // The raw action value goes straight to Fixed's constructor, and SetWidth is virtual, so a
        // derived sensor sees the change.
        SetWidth(hv::Fixed(value));
        return true;
    case kKeyHeight:
        SetHeight(hv::Fixed(value));
        return true;
    case kKeyPool:
        // Removal has to run before m_uPoolId changes, because GetPool reads the current id.
        // Removing after the change would look for the hull in the new pool and leave it in the
        // old one.
        if (m_bInPhysicsEngine) {
            // Out of the old pool and into the new one.
            RemoveFromPhysicsEngine();
            m_uPoolId = value;
            AddToPhysicsEngine();
        } else {
            // When the volume is not in the engine, only the id changes, and it takes effect at
            // the next AddToPhysicsEngine.
            m_uPoolId = value;
        }
        return true;
    case kKeyFixed:
        // Any non-zero value fixes the particle, and the key still goes on to the Entity base so
        // it can react as well.
        m_particle.m_bFixed = value != 0;
        return hv::Entity::HandleAction(key, value);
    default:
        return hv::Entity::HandleAction(key, value);
    }
}

void Volume::SetPosition(hv::Vector3 const& position)
{
    // The stored position is what GetPosition returns; physics moving the particle does not update
    // it.
    m_vPosition = position;
    // The particle is moved only when its position actually differs, so setting the same position
    // again leaves the particle untouched.
    if (position != m_particle.m_vPosition)
        m_particle.MoveKeepingVelocity(position);
}

hv::Vector3 Volume::GetPosition() const
{
    return m_vPosition;
}

hv::PhysicsEngine* Volume::GetPhysicsEngine() const
{
    // Returns null when the scene has no physics context.
    hv::PhysicsContext const* context = GetContextPool().m_pPhysicsContext;
    return context != nullptr ? context->m_pPhysicsEngine : nullptr;
}

hv::CollisionPool* Volume::GetPool() const
{
    hv::PhysicsContext const* context = GetContextPool().m_pPhysicsContext;
    // Returns null without a physics context, without a pool map, or when the map has no pool
    // under this id.
    if (context == nullptr || context->m_pCollisionPoolMap == nullptr)
        return nullptr;
    return context->m_pCollisionPoolMap->GetPool(m_uPoolId);
}

void Volume::AddToPhysicsEngine()
{
    hv::PhysicsEngine* engine = GetPhysicsEngine();
    // A repeated add, or an add without an engine, returns before the flag is set.
    if (m_bInPhysicsEngine || engine == nullptr)
        return;
    // The particle joins the engine even when no pool exists for the id, so the volume is marked
    // as added in that case too.
    m_bInPhysicsEngine = true;
    engine->AddParticle(&m_particle);
    // A pool id that names no pool: the volume moves but hears nothing.
    if (hv::CollisionPool* pool = GetPool())
        pool->addHull(&m_hull);
}

void Volume::RemoveFromPhysicsEngine()
{
    if (!m_bInPhysicsEngine)
        return;
    // The flag is cleared first, so a second call does nothing. The hull then leaves the pool it
    // joined, and the particle leaves the engine last, which is the reverse of the order used when
    // adding.
    m_bInPhysicsEngine = false;
    if (hv::CollisionPool* pool = GetPool())
        pool->removeHull(&m_hull);
    if (hv::PhysicsEngine* engine = GetPhysicsEngine())
        engine->RemoveParticle(&m_particle);
}

void Volume::SetWidth(hv::Fixed width)
{
    m_hull.SetWidth(width);
}

void Volume::SetHeight(hv::Fixed height)
{
    m_hull.SetHeight(height);
}

hv::Fixed Volume::GetWidth() const
{
    // The hull stores half sizes, so a half-width of 8 gives a width of 16.
    return m_hull.m_rHalfWidth + m_hull.m_rHalfWidth;
}

hv::Fixed Volume::GetHeight() const
{
    return m_hull.m_rHalfHeight + m_hull.m_rHalfHeight;
}

void Volume::OnCollision(hv::CollisionInfo const&) {}

void Volume::AddToPhysicsEngineManually()
{
    // Pool id 0 means no pool, so unlike AddToPhysicsEngine this method does not put the particle
    // into the engine either.
    if (GetPhysicsEngine() != nullptr && m_uPoolId != 0)
        AddToPhysicsEngine();
}

void Volume::RemoveFromPhysicsEngineManually()
{
    RemoveFromPhysicsEngine();
}

} // namespace hvfw
