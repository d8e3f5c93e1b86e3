#ifndef HV_PHYSICS_ABSTRACTHULL_H
#define HV_PHYSICS_ABSTRACTHULL_H

#include <cstdint>

#include "engine/core/NoCopy.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Interval.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ResolveHandler.h"

namespace hv {

class RectangleHull;
class CircleHull;
class PolyHull;

// The collision shape of one particle. Pools keep hulls sorted by their
// projections, the detector tests pairs, the resolver pushes them apart through
// resolveCollision, and the listeners hear of each contact. Destroying a hull
// unlinks nothing: owners take it out of its pools first.
class AbstractHull : public NoCopy
{
public:
    Particle* m_pParticle;            // not owned; its position is the hull's
    bool m_bCollidable;               // only collidable hulls are projected, tested and drawn
    Fixed m_rFriction;
    Fixed m_rElasticity;
    Fixed m_rHalfDepth;               // spans position z +- half depth
    CollisionNotifier* m_pNotifiers;  // newest first
    RTTIBase* m_pOwner;               // hulls of one owner skip each other...
    ResolveHandler* m_pResolveHandler;
    bool m_bDirty;                    // extent changed: re-project on the next pass
    bool m_bCollided;                 // overlapped something in the current iteration
    bool m_bNotifying;                // inside this hull's own listener calls
    bool m_bCollideWithSameOwner;     // ...unless both set this

    AbstractHull();
    AbstractHull(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier, RTTIBase* owner,
                 Fixed depth, bool collideWithSameOwner);
    ~AbstractHull() override;

    // Re-initialises: a non-null notifier joins the head of the list (the list is
    // kept); dirty is set only when the hull was not collidable.
    virtual void Initialize(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                            RTTIBase* owner, Fixed depth, bool collideWithSameOwner);
    virtual Interval getProjection(Vector2 const& axis) const;
    virtual Interval GetProjectionX() const;
    virtual Interval GetProjectionY() const;
    virtual Interval GetProjectionZ() const;
    virtual Fixed GetHeight() const;
    virtual Fixed GetWidth() const;
    virtual void SetResolveHandler(ResolveHandler* handler);
    virtual Vector3 getPosition() const;
    // Refreshes derived state before projection and tests; nothing for rigid hulls.
    virtual void update();
    virtual void Draw(Vector2 const& offset, uint32_t colour) = 0;
    // Moves the particle by offset (its old position too, so the carried motion
    // is unchanged), then makes velocity its velocity for the next step.
    virtual void resolveCollision(Vector3 offset, Vector3 velocity, Vector3 normal, Fixed depth, Fixed factor);
    // Double dispatch: other.collide(*this as its own kind); the kind-specific
    // overloads return the record with this hull first.
    virtual CollisionInfo collide(AbstractHull& other) = 0;
    virtual CollisionInfo collide(RectangleHull& other) = 0;
    virtual CollisionInfo collide(CircleHull& other) = 0;
    virtual CollisionInfo collide(PolyHull& other) = 0;
    virtual bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) = 0;
    // Through the interface a hull reports its position here.
    virtual Fixed GetLeft();
    virtual Fixed GetTop();
    virtual Fixed GetRight();
    virtual Fixed GetBottom();

    // Listeners are called newest first; a notifier already linked is ignored
    // (linking it again would make the list a cycle).
    void AddNotifier(CollisionNotifier* notifier);
    void RemoveNotifier(CollisionNotifier* notifier);
    bool HasNotifier(CollisionNotifier const* notifier) const;

    // Collidable going from off to on marks the hull dirty.
    void SetCollidable(bool collidable);
};

} // namespace hv

#endif
