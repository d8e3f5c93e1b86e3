/*
 * Base behaviour of a collision hull: it keeps the particle link, material values, owner filter
 * and listener list, and gives default answers that shape subclasses override. Positions and the z
 * span are read from the particle, so moving the particle moves the hull, and resolveCollision is
 * the place where the hull writes back to it. Listeners form an intrusive singly linked list
 * through each notifier's own next pointer, so one notifier can be linked into only one list at a
 * time.
 */
#include "engine/physics/AbstractHull.h"

namespace hv {

AbstractHull::AbstractHull()
    : m_pParticle(nullptr), m_bCollidable(true), m_rFriction(), m_rElasticity(), m_rHalfDepth(500),
      m_pNotifiers(nullptr), m_pOwner(nullptr), m_pResolveHandler(nullptr), m_bDirty(true), m_bCollided(false),
      m_bNotifying(false), m_bCollideWithSameOwner(false)
{
}

// Stores half of the given depth, so a depth of 1000 gives a z span of 500 either side of the
// particle.
AbstractHull::AbstractHull(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                           RTTIBase* owner, Fixed depth, bool collideWithSameOwner)
    : m_pParticle(particle), m_bCollidable(true), m_rFriction(friction), m_rElasticity(elasticity),
      m_rHalfDepth(depth / Fixed(2)), m_pNotifiers(notifier), m_pOwner(owner), m_pResolveHandler(nullptr),
      m_bDirty(true), m_bCollided(false), m_bNotifying(false), m_bCollideWithSameOwner(collideWithSameOwner)
{
}

AbstractHull::~AbstractHull() {}

void AbstractHull::Initialize(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                              RTTIBase* owner, Fixed depth, bool collideWithSameOwner)
{
    // AddNotifier itself ignores null and duplicates; this check only skips the call.
    if (notifier != nullptr)
        AddNotifier(notifier);
    m_pParticle = particle;
    m_pOwner = owner;
    m_bCollideWithSameOwner = collideWithSameOwner;
    // Reads the old collidable flag before it is forced on, so only an off-to-on change asks for
    // re-projection, as in SetCollidable.
    m_bDirty = !m_bCollidable;
    m_bCollidable = true;
    m_pResolveHandler = nullptr;
    m_bCollided = false;
    m_rElasticity = elasticity;
    m_rFriction = friction;
    m_rHalfDepth = depth / Fixed(2);
}

Interval AbstractHull::getProjection(Vector2 const& /*axis*/) const
{
    // The base shape has no extent; shape subclasses project themselves onto the axis.
    return Interval();
}

Interval AbstractHull::GetProjectionX() const
{
    return getProjection(Vector2(Fixed(1), Fixed(0)));
}

Interval AbstractHull::GetProjectionY() const
{
    return getProjection(Vector2(Fixed(0), Fixed(1)));
}

Interval AbstractHull::GetProjectionZ() const
{
    // Example: z 10 with half depth 500 gives the interval from -490 to 510.
    Fixed const z = m_pParticle->m_vPosition.z;
    return Interval(z - m_rHalfDepth, z + m_rHalfDepth);
}

Fixed AbstractHull::GetHeight() const
{
    return Fixed(1);
}

Fixed AbstractHull::GetWidth() const
{
    return Fixed(1);
}

void AbstractHull::SetResolveHandler(ResolveHandler* handler)
{
    m_pResolveHandler = handler;
}

Vector3 AbstractHull::getPosition() const
{
    return m_pParticle->m_vPosition;
}

void AbstractHull::update() {}

void AbstractHull::resolveCollision(Vector3 offset, Vector3 velocity, Vector3 /*normal*/, Fixed /*depth*/,
                                    Fixed /*factor*/)
{
    Particle& p = *m_pParticle;
    // A fixed particle is never pushed, and its old position is not touched either.
    if (p.m_bFixed)
        return;
    Vector3 const moved = p.m_vPosition + offset;
    // Moved is only raised here, never cleared; a zero offset leaves the flag as it was.
    if (moved != p.m_vPosition)
        p.m_bMoved = true;
    p.m_vOldPosition += offset;
    p.m_vPosition = moved;
    // The old position is rebuilt from the new one, so the next step's velocity is exactly the
    // given one; example: position (10,0,0), offset (2,0,0) and velocity (1,0,0) give position
    // (12,0,0) and old position (11,0,0).
    p.m_vOldPosition = p.m_vPosition - velocity;
}

Fixed AbstractHull::GetLeft()
{
    // All four edges report the position, so left equals right and top equals bottom unless a
    // shape overrides them.
    return getPosition().x;
}

Fixed AbstractHull::GetTop()
{
    return getPosition().y;
}

Fixed AbstractHull::GetRight()
{
    return getPosition().x;
}

Fixed AbstractHull::GetBottom()
{
    return getPosition().y;
}

void AbstractHull::AddNotifier(CollisionNotifier* notifier)
{
    if (notifier == nullptr || HasNotifier(notifier))
        return;
    // Prepends, so the newest listener is called first; the notifier's own next link is
    // overwritten.
    notifier->m_pNext = m_pNotifiers;
    m_pNotifiers = notifier;
}

void AbstractHull::RemoveNotifier(CollisionNotifier* notifier)
{
    // Walks the address of each link, so unlinking the head and unlinking an inner entry are the
    // same write; a notifier not in the list leaves it unchanged.
    for (CollisionNotifier** link = &m_pNotifiers; *link != nullptr; link = &(*link)->m_pNext) {
        if (*link == notifier) {
            // The entry keeps its own next link, so a walk standing on it can go on.
            *link = notifier->m_pNext;
            return;
        }
    }
}

bool AbstractHull::HasNotifier(CollisionNotifier const* notifier) const
{
    for (CollisionNotifier const* n = m_pNotifiers; n != nullptr; n = n->m_pNext) {
        if (n == notifier)
            return true;
    }
    return false;
}

void AbstractHull::SetCollidable(bool collidable)
{
    // Switching off leaves the dirty flag as it is.
    if (collidable && !m_bCollidable)
        m_bDirty = true;
    m_bCollidable = collidable;
}

} // namespace hv
