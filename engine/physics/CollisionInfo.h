#ifndef HV_PHYSICS_COLLISIONINFO_H
#define HV_PHYSICS_COLLISIONINFO_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/InteractionType.h"

namespace hv {

class AbstractHull;
class CollisionPool;

// One contact. Straight out of a shape test: first/second are the test's
// arguments, normal * sign(depth) points from second towards first, and moving
// first by normal * depth separates them. Handed to a hull's veto or listeners:
// second is the hull being told, first the other one, and the normal points
// from the told hull towards the other.
struct CollisionInfo
{
    AbstractHull const* m_pFirstHull;
    AbstractHull const* m_pSecondHull;
    CollisionPool* m_pFirstPool;
    CollisionPool* m_pSecondPool;
    Vector3 m_vNormal;
    Vector2 m_vAxis;
    Fixed m_rDepth;
    bool m_bColliding;
    Vector3 m_vVelocity;
    InteractionType::eInteractionType m_eInteraction;

    CollisionInfo();
    // Both hulls = hull, everything else zero: the no-contact record.
    CollisionInfo(AbstractHull const& hull, bool colliding, InteractionType::eInteractionType interaction);
};

} // namespace hv

#endif
