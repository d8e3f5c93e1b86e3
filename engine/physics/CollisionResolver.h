#ifndef HV_PHYSICS_COLLISIONRESOLVER_H
#define HV_PHYSICS_COLLISIONRESOLVER_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

class AbstractHull;

// The collision response: separates a pair in inverse proportion to the
// masses and gives each moving particle its after-impact velocity (restitution
// along the normal, friction across it), both through the hulls' resolveCollision.
class CollisionResolver
{
public:
    // normal * sign(depth) points from b towards a; |depth| is the overlap.
    static void resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Fixed depth);
};

} // namespace hv

#endif
