/*
 * An AdventureCharacter that also lives in collision pools. Its own body hull goes in the body
 * pool, and a logical rig of hotspot hulls goes in the logical pool and reports contacts to
 * OnLogicalCollisionCallback. Init builds the rig after the base Init, Update refreshes it before
 * the base Update, and the add, remove and destructor paths keep the body hull in its pool. A
 * completed rub is reported to the scene.
 */
#include "src/common/activity/adventure/AdventureInteractable.h"

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/core/Rectangle.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "src/common/activity/adventure/AdventureScene.h"

HV_DEFINE_RTTI(game::AdventureInteractable, "AdventureInteractable", game::AdventureCharacter)

namespace game {

constexpr char AdventureInteractable::kElementName[];
constexpr char AdventureInteractable::kDefaultAnimData[];
constexpr char AdventureInteractable::kHotspotPrefix[];

AdventureInteractable::AdventureInteractable(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureCharacter(pool, data), m_LogicalRig()
{
}

AdventureInteractable::~AdventureInteractable()
{
    // The character's destructor cannot reach this class's pool.
    if (hv::CollisionPool* body = GetPool(kBodyPool))
        body->removeHull(GetCollisionHull());
}

// Null when the pool has no physics context or pool map.
hv::CollisionPool* AdventureInteractable::GetPool(uint32_t id) const
{
    hv::PhysicsContext const* physics = GetContextPool().m_pPhysicsContext;
    if (physics == nullptr || physics->m_pCollisionPoolMap == nullptr)
        return nullptr;
    return physics->m_pCollisionPoolMap->GetPool(id);
}

void AdventureInteractable::Init()
{
    AdventureCharacter::Init();
    // The rig is built from the physics animation's hotspot rectangles. The callback is
    // instantiated for OnLogicalCollisionCallback, and the object itself is passed for the last
    // two arguments.
    m_LogicalRig.Initialize(GetPhysicsAnimation(), kHotspotPrefix, GetPool(kLogicalPool),
                            &hv::CollisionRigCallback<AdventureInteractable,
                                                      &AdventureInteractable::OnLogicalCollisionCallback>,
                            this, this);
    m_LogicalRig.SetHullsCollidable(true);
    SetCollider(kBodySeries);
    // The body particle is fixed in place, so collisions do not move the object.
    GetParticle().m_bFixed = true;
    SetCollidable(true);
}

void AdventureInteractable::Update(uint32_t dt)
{
    // The rig is refreshed before the base Update, and hotspot collidability follows the body's
    // each frame.
    m_LogicalRig.UpdateRig(hv::Fixed(), hv::Fixed(1));
    m_LogicalRig.SetHullsCollidable(IsCollidable());
    AdventureCharacter::Update(dt);
}

bool AdventureInteractable::HandleAction(uint32_t key, uint32_t value)
{
    // A pressure plate never sparkles. Only the flag is set, because this key can arrive before
    // Init creates the indicator; the key still goes on to the base.
    if (key == kKeyId && value == kPressurePlate)
        DelayedDisableHighlighting();
    return AdventureCharacter::HandleAction(key, value);
}

void AdventureInteractable::AddToPhysicsEngine()
{
    AdventureCharacter::AddToPhysicsEngine();
    hv::CollisionPool* body = GetPool(kBodyPool);
    // The Contains check stops a repeated call from adding the hull twice.
    if (body != nullptr && !body->Contains(GetCollisionHull()))
        body->addHull(GetCollisionHull());
}

void AdventureInteractable::RemoveFromPhysicsEngine()
{
    if (hv::CollisionPool* body = GetPool(kBodyPool))
        body->removeHull(GetCollisionHull());
    AdventureCharacter::RemoveFromPhysicsEngine();
}

void AdventureInteractable::OnRub()
{
    if (AdventureScene* scene = GetAdventureScene())
        scene->OnInteractableRubbed(*this);
}

bool AdventureInteractable::IsWithinLogicalRigExtents(hv::Vector2 const& point)
{
    // Bounds are inclusive, with points accepted from top to bottom in y.
    hv::Rectangle const r = m_LogicalRig.GetMaxExtents();
    return r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom;
}

} // namespace game
