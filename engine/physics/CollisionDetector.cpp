/*
 * Separating-axis tests for each pair of hull kinds, plus the step that handles one pair from the
 * pools. Each shape test projects both hulls onto candidate axes, returns no contact at the first
 * axis without overlap, and otherwise keeps the axis with the smallest absolute overlap, whose
 * signed value becomes the depth. test filters the pair, runs the shape test, builds one record
 * per hull, lets both resolve handlers veto, and then resolves and calls listeners as the
 * interaction type asks.
 */
#include "engine/physics/CollisionDetector.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/CollisionResolver.h"

namespace hv {

namespace {

Vector2 const kAxisX(Fixed(1), Fixed(0));
Vector2 const kAxisY(Fixed(0), Fixed(1));

// The running best contact axis of one shape test.
struct Best
{
    Fixed overlap;
    Vector2 axis;

    // Starts at the largest raw value, so any real overlap beats it.
    Best() : overlap(Fixed::FromRaw(0x7FFFFFFF)), axis() {}

    void Single(Fixed candidate, Vector2 const& candidateAxis)
    {
        // Strict comparison: on equal magnitudes the earlier axis stays.
        if (candidate.Abs() < overlap.Abs()) {
            overlap = candidate;
            axis = candidateAxis;
        }
    }
    // Two candidates together: the smaller of the pair (ties to the second)
    // replaces the best only when one of them beats it.
    void Pair(Fixed p, Vector2 const& pAxis, Fixed q, Vector2 const& qAxis)
    {
        if (p.Abs() < overlap.Abs() || q.Abs() < overlap.Abs()) {
            if (p.Abs() < q.Abs()) {
                overlap = p;
                axis = pAxis;
            } else {
                overlap = q;
                axis = qAxis;
            }
        }
    }
};

CollisionInfo Contact(AbstractHull const& first, AbstractHull const& second, Vector3 const& normal, Fixed depth)
{
    CollisionInfo info;
    info.m_pFirstHull = &first;
    info.m_pSecondHull = &second;
    info.m_vNormal = normal;
    info.m_rDepth = depth;
    info.m_bColliding = true;
    info.m_eInteraction = InteractionType::eShapeTest;
    return info;
}

CollisionInfo NoContact(AbstractHull const& hull)
{
    return CollisionInfo(hull, false, InteractionType::eShapeTest);
}

Fixed HalfTowardZero(Fixed v)
{
    // Integer division of the raw value truncates toward zero; example: raw -3 gives -1 and raw 3
    // gives 1.
    return Fixed::FromRaw(v.GetRaw() / 2);
}

void Notify(AbstractHull& hull, CollisionInfo const& info)
{
    // Raised for the whole walk, so code reached from a listener can see it is inside this hull's
    // notification.
    hull.m_bNotifying = true;
    CollisionNotifier* n = hull.m_pNotifiers;
    while (n != nullptr) {
        // Entries with no object or no callback are stepped over.
        if (n->m_pObject != nullptr && n->m_pfnCallback != nullptr)
            n->m_pfnCallback(n->m_pObject, info);
        // Read after the call: a listener may unlink itself or the next entry.
        n = n->m_pNext;
    }
    hull.m_bNotifying = false;
}

bool Allows(AbstractHull& hull, CollisionInfo const& info)
{
    ResolveHandler* h = hull.m_pResolveHandler;
    // No handler, or one without a callback, allows the contact.
    if (h == nullptr || h->m_pfnCallback == nullptr)
        return true;
    return h->m_pfnCallback(h->m_pObject, info);
}

} // namespace

CollisionInfo CollisionDetector::Flip(CollisionInfo const& info)
{
    CollisionInfo flipped;
    flipped.m_pFirstHull = info.m_pFirstHull;
    flipped.m_pSecondHull = info.m_pSecondHull;
    // Only the normal changes; the hull pointers keep their order, and pools, axis and velocity
    // are not carried over.
    flipped.m_vNormal = -info.m_vNormal;
    flipped.m_rDepth = info.m_rDepth;
    flipped.m_bColliding = info.m_bColliding;
    flipped.m_eInteraction = InteractionType::eShapeTest;
    return flipped;
}

Fixed CollisionDetector::testIntervals(Interval a, Interval b)
{
    // Zero means separated, and also just touching: a [0,10] against b [10,20] gives d0 = 0, so
    // meeting edges count as no contact.
    if (b.min > a.max || a.min > b.max)
        return Fixed();
    Fixed const d0 = b.min - a.max;
    Fixed const d1 = b.max - a.min;
    // The smaller push by magnitude, with its sign: a [0,10] and b [6,20] give -4 and 20, so -4;
    // with a [6,20] and b [0,10] the result is +4, so a positive value means b overlaps a's lower
    // end.
    return d0.Abs() <= d1.Abs() ? d0 : d1;
}

CollisionInfo CollisionDetector::testOBBvsOBB(RectangleHull& a, RectangleHull& b)
{
    Best best;
    // Two axis-aligned boxes need only the world x and y axes.
    if (a.IsAABB() && b.IsAABB()) {
        Fixed const x = testIntervals(a.GetProjectionX(), b.GetProjectionX());
        if (x == Fixed(0))
            return NoContact(a);
        Fixed const y = testIntervals(a.GetProjectionY(), b.GetProjectionY());
        if (y == Fixed(0))
            return NoContact(a);
        best.Pair(x, kAxisX, y, kAxisY);
    } else {
        // For rotated boxes, each box's width and height axes are the candidates.
        Vector2 const axes[4] = {a.m_vWidthAxis, b.m_vWidthAxis, a.m_vHeightAxis, b.m_vHeightAxis};
        Fixed overlaps[4];
        for (int i = 0; i < 4; ++i) {
            overlaps[i] = testIntervals(a.getProjection(axes[i]), b.getProjection(axes[i]));
            if (overlaps[i] == Fixed(0))
                return NoContact(a);
        }
        // Width axes are paired first, then height axes; within a pair a tie goes to b's axis.
        best.Pair(overlaps[0], axes[0], overlaps[1], axes[1]);
        best.Pair(overlaps[2], axes[2], overlaps[3], axes[3]);
    }
    return Contact(a, b, Vector3(best.axis), best.overlap);
}

CollisionInfo CollisionDetector::testOBBvsPoly(RectangleHull& box, PolyHull& poly)
{
    Best best;
    if (box.IsAABB()) {
        // y is taken before x, so with Single's strict comparison y wins a tie.
        Fixed const y = testIntervals(box.GetProjectionY(), poly.GetProjectionY());
        if (y == Fixed(0))
            return NoContact(box);
        best.Single(y, kAxisY);
        Fixed const x = testIntervals(box.GetProjectionX(), poly.GetProjectionX());
        if (x == Fixed(0))
            return NoContact(box);
        best.Single(x, kAxisX);
    } else {
        Vector2 const axes[2] = {box.m_vWidthAxis, box.m_vHeightAxis};
        for (Vector2 const& axis : axes) {
            Fixed const o = testIntervals(box.getProjection(axis), poly.getProjection(axis));
            if (o == Fixed(0))
                return NoContact(box);
            best.Single(o, axis);
        }
    }
    // The polygon's edge normals are always candidates, whatever the box's kind.
    for (Vector2 const& n : poly.m_normals) {
        Fixed const o = testIntervals(box.getProjection(n), poly.getProjection(n));
        if (o == Fixed(0))
            return NoContact(box);
        best.Single(o, n);
    }
    return Contact(box, poly, Vector3(best.axis), best.overlap);
}

CollisionInfo CollisionDetector::testOBBvsCircle(RectangleHull& box, CircleHull& circle)
{
    Best best;
    Vector2 const wa = box.m_vWidthAxis;
    Vector2 const ha = box.m_vHeightAxis;
    Fixed const o1 = testIntervals(box.getProjection(wa), circle.getProjection(wa));
    if (o1 == Fixed(0))
        return NoContact(box);
    best.Single(o1, wa);
    Fixed const o2 = testIntervals(box.getProjection(ha), circle.getProjection(ha));
    if (o2 == Fixed(0))
        return NoContact(box);
    best.Single(o2, ha);

    Fixed const radius = circle.m_rRadius;
    // When both face overlaps are below the radius, the axis from the centre to the box's nearest
    // corner decides instead.
    if (radius > o1.Abs() && o2.Abs() < radius) {
        // The centre lies off a corner: the contact axis runs to that corner.
        Vector2 const c = circle.getPosition().xy();
        Vector2 const d = closestVertexOnOBB(c, box) - c;
        Fixed const m = d.magnitude();
        Fixed const depth = radius - m;
        if (depth <= Fixed(0))
            return NoContact(box);
        // Example: radius 5 and a corner 3 away give depth 2 along the unit vector from the centre
        // to the corner.
        return Contact(box, circle, Vector3(d / m), depth);
    }
    return Contact(box, circle, Vector3(best.axis), best.overlap);
}

CollisionInfo CollisionDetector::testCirclevsPoly(CircleHull& circle, PolyHull& poly)
{
    Best best;
    for (Vector2 const& n : poly.m_normals) {
        Fixed const o = testIntervals(poly.getProjection(n), circle.getProjection(n));
        if (o == Fixed(0))
            return NoContact(circle);
        best.Single(o, n);
    }
    Vector2 const c = circle.getPosition().xy();
    Vector2 const p = poly.getPosition().xy();
    for (Vector2 const& point : poly.m_points) {
        // Polygon points are offsets from its position; axes from the centre to each vertex catch
        // contact at a corner that the edge normals alone would miss.
        Vector2 const axis = (p + point - c).normalize();
        // A vertex on the centre gives no direction; the edge normals have decided.
        if (axis == Vector2())
            continue;
        Fixed const o = testIntervals(poly.getProjection(axis), circle.getProjection(axis));
        if (o == Fixed(0))
            return NoContact(circle);
        best.Single(o, axis);
    }
    // The intervals were compared polygon first.
    return Contact(circle, poly, Vector3(best.axis), -best.overlap);
}

CollisionInfo CollisionDetector::testPolyvsPoly(PolyHull& p, PolyHull& q)
{
    Best best;
    for (int side = 0; side < 2; ++side) {
        // Normals of p first, then of q; both hulls are projected onto the same axis each time.
        for (Vector2 const& n : (side == 0 ? p : q).m_normals) {
            Fixed const o = testIntervals(p.getProjection(n), q.getProjection(n));
            if (o == Fixed(0))
                return NoContact(p);
            best.Single(o, n);
        }
    }
    return Contact(p, q, Vector3(best.axis), best.overlap);
}

CollisionInfo CollisionDetector::testCirclevsCircle(CircleHull& a, CircleHull& b)
{
    // Cheap interval checks come before the square root of the distance.
    if (testIntervals(a.getIntervalX(), b.getIntervalX()) == Fixed(0))
        return NoContact(a);
    if (testIntervals(a.getIntervalY(), b.getIntervalY()) == Fixed(0))
        return NoContact(a);
    Vector3 const d = a.getPosition() - b.getPosition();
    Fixed const m = d.magnitude();
    Fixed const depth = a.m_rRadius + b.m_rRadius - m;
    if (depth <= Fixed(0))
        return NoContact(a);
    // The normal points from b to a; example: a at (0,0,0) and b at (8,0,0), both radius 5, give
    // distance 8, depth 2 and normal (-1,0,0).
    return Contact(a, b, d / m, depth);
}

Vector2 CollisionDetector::closestVertexOnOBB(Vector2 const& point, RectangleHull const& box)
{
    Vector2 const c = box.getPosition().xy();
    Vector2 const d = point - c;
    // A point exactly on an axis counts as the positive side.
    Fixed const s1 = d.dot(box.m_vWidthAxis) >= Fixed(0) ? Fixed(1) : Fixed(-1);
    Fixed const s2 = d.dot(box.m_vHeightAxis) >= Fixed(0) ? Fixed(1) : Fixed(-1);
    return c + box.m_vWidthAxis * (s1 * box.m_rHalfWidth) + box.m_vHeightAxis * (s2 * box.m_rHalfHeight);
}

Vector3 CollisionDetector::getPointOfIntersection(CollisionInfo const& info)
{
    // The record's axis, which test fills with the contact normal's x and y; the perpendicular
    // gives the second coordinate.
    Vector2 const n = info.m_vAxis;
    Vector2 const p = n.perpendicular();
    AbstractHull const& first = *info.m_pFirstHull;
    AbstractHull const& second = *info.m_pSecondHull;

    Interval const firstN = first.getProjection(n);
    Fixed const on = testIntervals(firstN, second.getProjection(n));
    // Middle of the overlap: start from the first hull's min when the overlap is positive and its
    // max when negative, then add half the signed overlap; a [6,20] and b [0,10] give 6 + 2 = 8,
    // the centre of [6,10].
    Fixed const sn = (on > Fixed(0) ? firstN.min : firstN.max) + HalfTowardZero(on);
    Interval const firstP = first.getProjection(p);
    Fixed const op = testIntervals(firstP, second.getProjection(p));
    Fixed const sp = (op > Fixed(0) ? firstP.min : firstP.max) + HalfTowardZero(op);

    Fixed const z1 = first.getPosition().z;
    Fixed const z2 = second.getPosition().z;
    // z is one less than the smaller of the two hulls' depths.
    return Vector3(sn * n.x + sp * p.x, sn * n.y + sp * p.y, (z1 < z2 ? z1 : z2) - Fixed(1));
}

void CollisionDetector::testHeightMap(AbstractHull& /*hull*/, HeightMap& /*map*/,
                                      InteractionType::eInteractionType /*type*/)
{
}

void CollisionDetector::test(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                             InteractionType::eInteractionType type)
{
    // Filters run cheapest first: collidable flags, then the owner rule, then the y overlap.
    if (!a.m_bCollidable || !b.m_bCollidable)
        return;
    if (a.m_pOwner == b.m_pOwner && !(a.m_bCollideWithSameOwner && b.m_bCollideWithSameOwner))
        return;
    // The pools pass only pairs that overlap in x; y is the cheap second look.
    if (testIntervals(b.GetProjectionY(), a.GetProjectionY()) == Fixed(0))
        return;

    // b.collide(a) dispatches twice, so the test for the two concrete kinds runs whichever order
    // the pair arrived in.
    CollisionInfo const info = b.collide(a);
    if (!info.m_bColliding)
        return;

    Vector3 const n = info.m_vNormal;
    Fixed const d = info.m_rDepth;
    // Read before resolving, so each record carries its hull's velocity from before the push.
    Vector3 const va = a.m_pParticle->GetVelocity();
    Vector3 const vb = b.m_pParticle->GetVelocity();
    // Both are marked as soon as the shapes overlap, even if a handler then refuses.
    a.m_bCollided = true;
    b.m_bCollided = true;

    // Each record's normal points from the told hull towards the other one.
    bool const positive = d >= Fixed(0);
    CollisionInfo forA;
    forA.m_pFirstHull = &b;
    forA.m_pSecondHull = &a;
    forA.m_pFirstPool = &poolB;
    forA.m_pSecondPool = &poolA;
    forA.m_vNormal = positive ? -n : n;
    forA.m_vAxis = n.xy();
    forA.m_rDepth = d;
    forA.m_bColliding = true;
    forA.m_vVelocity = va;
    forA.m_eInteraction = type;

    // Copied so that axis, depth, interaction and the colliding flag are shared; only the fields
    // that differ are set again.
    CollisionInfo forB = forA;
    forB.m_pFirstHull = &a;
    forB.m_pSecondHull = &b;
    forB.m_pFirstPool = &poolA;
    forB.m_pSecondPool = &poolB;
    forB.m_vNormal = positive ? n : -n;
    forB.m_vVelocity = vb;

    // If a's handler refuses, b's is never asked; either refusal skips both resolving and
    // notifying.
    if (!Allows(a, forA))
        return;
    if (!Allows(b, forB))
        return;

    if (type == InteractionType::eResolve || type == InteractionType::eResolveAndNotify)
        CollisionResolver::resolve(a, b, n, d);
    if (type == InteractionType::eNotify || type == InteractionType::eResolveAndNotify) {
        // a's listeners run before b's.
        Notify(a, forA);
        Notify(b, forB);
    }
}

} // namespace hv
