#ifndef HV_PHYSICS_COLLISIONDETECTOR_H
#define HV_PHYSICS_COLLISIONDETECTOR_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"

namespace hv {

class AbstractHull;
class RectangleHull;
class CircleHull;
class PolyHull;
class CollisionPool;
class HeightMap;

// Separating-axis shape tests on 16.16 numbers, and the contact pipeline for
// the pairs the pools hand over. Stateless.
class CollisionDetector
{
public:
    // The whole pipeline for one candidate pair (a in poolA, b in poolB):
    // early-outs, shape test, vetoes, resolution, then a's and b's listeners.
    static void test(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                     InteractionType::eInteractionType type);
    // The signed smaller way to separate the intervals; 0 when they are apart
    // or only touch. Positive: a lies on the positive side of b.
    static Fixed testIntervals(Interval a, Interval b);

    static CollisionInfo testOBBvsOBB(RectangleHull& a, RectangleHull& b);
    static CollisionInfo testOBBvsPoly(RectangleHull& box, PolyHull& poly);
    static CollisionInfo testOBBvsCircle(RectangleHull& box, CircleHull& circle);
    static CollisionInfo testCirclevsPoly(CircleHull& circle, PolyHull& poly);
    static CollisionInfo testPolyvsPoly(PolyHull& p, PolyHull& q);
    static CollisionInfo testCirclevsCircle(CircleHull& a, CircleHull& b);
    static Vector2 closestVertexOnOBB(Vector2 const& point, RectangleHull const& box);
    static Vector3 getPointOfIntersection(CollisionInfo const& info);
    // Height fields have no behaviour: returns at once.
    static void testHeightMap(AbstractHull& hull, HeightMap& map, InteractionType::eInteractionType type);

    // A test's record seen with the arguments exchanged: the normal negated;
    // hulls, depth and the colliding flag kept; everything else zero.
    static CollisionInfo Flip(CollisionInfo const& info);
};

} // namespace hv

#endif
