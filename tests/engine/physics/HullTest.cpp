/*
 * Checks the hull shapes (axis-aligned rectangle, rotated rectangle, circle and convex polygon)
 * and their shared base on their own, with no engine stepping. Each hull reads its centre from a
 * particle, so most cases build a Box from PhysicsTestUtil, which pairs a particle with a
 * rectangle hull, or hand a hull a local particle. The cases cover default state, projections onto
 * axes, when a change marks a hull dirty, the notifier list kept by Initialize and RemoveNotifier,
 * how resolveCollision moves a particle, and ray intersection for each shape.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleHull.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RotateRectHull.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::Interval;
using hv::Particle;
using hv::RectangleHull;
using hv::RotateRectHull;

namespace {

// A default hull has zero extents and unit axes, is collidable and starts dirty so its first
// projection is computed, and has no notifier or resolve handler.
TEST(RectangleHull, DefaultIsEmptyAndCollidable)
{
    RectangleHull h;
    EXPECT_EQ(h.m_rHalfWidth, F(0));
    EXPECT_EQ(h.m_rHalfHeight, F(0));
    EXPECT_EQ(h.m_rHalfDepth, F(0));
    EXPECT_EQ(h.m_vWidthAxis, V2(1, 0));
    EXPECT_EQ(h.m_vHeightAxis, V2(0, 1));
    EXPECT_TRUE(h.m_bCollidable);
    EXPECT_TRUE(h.m_bDirty);
    EXPECT_EQ(h.m_pNotifiers, nullptr);
    EXPECT_EQ(h.m_pResolveHandler, nullptr);
}

TEST(RectangleHull, ProjectionsAndEdges)
{
    // Box(100, 50, 10, 4) centres the hull at (100, 50) with half width 5 and half height 2, so x
    // spans 95..105 and y spans 48..52.
    Box b(100, 50, 10, 4);
    EXPECT_EQ(b.hull.getProjection(V2(1, 0)), Interval(F(95), F(105)));
    EXPECT_EQ(b.hull.getProjection(V2(0, 1)), Interval(F(48), F(52)));
    EXPECT_EQ(b.hull.GetProjectionX(), Interval(F(95), F(105)));
    EXPECT_EQ(b.hull.GetProjectionY(), Interval(F(48), F(52)));
    EXPECT_EQ(b.hull.GetWidth(), F(10));
    EXPECT_EQ(b.hull.GetHeight(), F(4));

    RectangleHull const& box = b.hull;
    EXPECT_EQ(box.GetLeft(), F(95));
    EXPECT_EQ(box.GetTop(), F(48));
    EXPECT_EQ(box.GetRight(), F(105));
    EXPECT_EQ(box.GetBottom(), F(52));
    // Called through an AbstractHull reference, each edge comes back as the centre (100, 50), not
    // the rectangle's own edges.
    hv::AbstractHull& any = b.hull;
    EXPECT_EQ(any.GetLeft(), F(100));
    EXPECT_EQ(any.GetTop(), F(50));
    EXPECT_EQ(any.GetRight(), F(100));
    EXPECT_EQ(any.GetBottom(), F(50));

    // Diagonal axis (a, a): radius a * 2 + a * 5 about the centre's projection.
    Fixed const a = F(0.6);
    Vector2 const diag(a, a);
    // With a = 0.6 the centre projects to 150 * 0.6 = 90 and the radius is 7 * 0.6 = 4.2, giving
    // 85.8..94.2.
    Fixed const c = F(100) * a + F(50) * a;
    Fixed const r = a * F(2) + a * F(5);
    EXPECT_EQ(b.hull.getProjection(diag), Interval(c - r, c + r));
}

TEST(RectangleHull, DepthIsCarriedButNotTested)
{
    // The Box's depth puts 500 either side of the particle's z, and the z interval follows the
    // particle when only z changes: z 2000 gives 1500..2500.
    Box b(0, 0, 2, 2);
    EXPECT_EQ(b.hull.GetProjectionZ(), Interval(F(-500), F(500)));
    b.particle.m_vPosition.z = F(2000);
    EXPECT_EQ(b.hull.GetProjectionZ(), Interval(F(1500), F(2500)));
}

TEST(RectangleHull, ExtentChangesMarkDirty)
{
    Box b(0, 0, 2, 2);
    // The flag is cleared first so that only the setter can raise it; each setter stores half the
    // given extent (6 gives 3, 8 gives 4).
    b.hull.m_bDirty = false;
    b.hull.SetWidth(F(6));
    EXPECT_TRUE(b.hull.m_bDirty);
    EXPECT_EQ(b.hull.m_rHalfWidth, F(3));
    b.hull.m_bDirty = false;
    b.hull.SetHeight(F(8));
    EXPECT_TRUE(b.hull.m_bDirty);
    EXPECT_EQ(b.hull.m_rHalfHeight, F(4));
}

TEST(RotateRectHull, QuarterTurnAxes)
{
    Particle p;
    // Built with angle 0 the axes are the unit x and y axes; width 4 and height 2 are the full
    // extents.
    RotateRectHull h(&p, F(4), F(2), F(0), F(0), nullptr, nullptr, F(10));
    EXPECT_EQ(h.m_vWidthAxis, V2(1, 0));
    EXPECT_EQ(h.m_vHeightAxis, V2(0, 1));
    h.m_bDirty = false;
    // 1.5708 is close to a quarter turn; one unit is 65536 raw, and the checks allow 8 raw of
    // error, so the width axis becomes about (0, 1) and the height axis about (-1, 0).
    h.setAxes(F(1.5708));
    EXPECT_TRUE(h.m_bDirty);
    EXPECT_FALSE(h.IsAABB());
    EXPECT_LE(h.m_vWidthAxis.x.Abs().GetRaw(), 8);
    EXPECT_GE(h.m_vWidthAxis.y.GetRaw(), 65536 - 8);
    EXPECT_LE(h.m_vHeightAxis.x.GetRaw(), -(65536 - 8));
    EXPECT_LE(h.m_vHeightAxis.y.Abs().GetRaw(), 8);
    EXPECT_EQ(h.m_rZRotation, F(0)); // setAxes does not store the angle
    // Turned a quarter, the box is 2 wide and 4 high.
    Interval const x = h.GetProjectionX();
    EXPECT_NEAR(x.max.ToDouble() - x.min.ToDouble(), 2.0, 0.01);
    Interval const y = h.GetProjectionY();
    EXPECT_NEAR(y.max.ToDouble() - y.min.ToDouble(), 4.0, 0.01);
}

TEST(AbstractHull, InitializeDirtyRuleAndNotifierList)
{
    std::vector<Recorder::Entry> log;
    Recorder r1(&log, 1), r2(&log, 2);
    Particle p;
    RectangleHull h;
    h.m_bCollidable = true;
    // Initialize sets half depth to half the given depth (1000 gives 500); with the hull already
    // collidable it also leaves the hull clean.
    h.Initialize(&p, F(1), F(1), F(1), F(0), &r1.notifier, nullptr, F(1000));
    EXPECT_FALSE(h.m_bDirty);
    EXPECT_EQ(h.m_rHalfDepth, F(500));
    h.m_bCollidable = false;
    // Starting from a hull that is not collidable, Initialize makes it collidable again and leaves
    // it dirty.
    h.Initialize(&p, F(1), F(1), F(1), F(0), &r2.notifier, nullptr, F(1000));
    EXPECT_TRUE(h.m_bDirty);
    EXPECT_TRUE(h.m_bCollidable);
    // Newest first; initialising again with a linked notifier must not make a cycle.
    h.Initialize(&p, F(1), F(1), F(1), F(0), &r1.notifier, nullptr, F(1000));
    // A null notifier adds nothing, so the list stays r2 then r1.
    h.Initialize(&p, F(1), F(1), F(1), F(0), nullptr, nullptr, F(1000));
    ASSERT_EQ(h.m_pNotifiers, &r2.notifier);
    ASSERT_EQ(h.m_pNotifiers->m_pNext, &r1.notifier);
    EXPECT_EQ(r1.notifier.m_pNext, nullptr);

    h.RemoveNotifier(&r2.notifier);
    EXPECT_EQ(h.m_pNotifiers, &r1.notifier);
    // Removing a notifier that was never added leaves the list unchanged.
    Recorder stranger(&log, 3);
    h.RemoveNotifier(&stranger.notifier);
    EXPECT_EQ(h.m_pNotifiers, &r1.notifier);
    h.RemoveNotifier(&r1.notifier);
    EXPECT_EQ(h.m_pNotifiers, nullptr);
}

TEST(AbstractHull, ResolveCollisionMovesAndSetsVelocity)
{
    struct Case
    {
        const char* name;
        bool fixed;
        Vector3 offset;
        Vector3 velocity;
        Vector3 position;
        Vector3 old;
        bool moved;
    };
    // Case one: the offset moves (10, 10) to (11, 8) and the old position becomes position minus
    // velocity, (10.5, 8). Case two: a zero offset leaves the position and m_bMoved alone but
    // still sets old to (10, 7). Case three: a fixed particle keeps both positions.
    const Case cases[] = {
        {"moves and sets velocity", false, V3(1, -2), V3(0.5, 0), V3(11, 8), V3(10.5, 8), true},
        {"zero offset only sets velocity", false, Vector3(), V3(0, 3), V3(10, 10), V3(10, 7), false},
        {"fixed particle is untouched", true, V3(1, 1), V3(4, 4), V3(10, 10), V3(9, 9), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Box b(10, 10, 2, 2);
        b.particle.m_vOldPosition = V3(9, 9);
        b.particle.m_bFixed = c.fixed;
        b.hull.resolveCollision(c.offset, c.velocity, V3(1, 0), F(-1), F(-1));
        EXPECT_EQ(b.particle.m_vPosition, c.position);
        EXPECT_EQ(b.particle.m_vOldPosition, c.old);
        EXPECT_EQ(b.particle.m_bMoved, c.moved);
    }
}

struct RayCase
{
    const char* name;
    Vector3 from;
    Vector3 to;
    bool hit;
    Vector3 point;
};

TEST(RectangleHull, RayTest)
{
    Particle p(V3(100, 0, 0));
    // The hull is centred on (100, 0, 0) with half extents 10 in x, y and z, so its faces lie at x
    // 90 and 110, y -10 and 10, z -10 and 10.
    RectangleHull h(&p, F(20), F(20), F(0), F(0), nullptr, nullptr, F(20));
    // The face tested follows the ray's direction: a ray from (0, 0) enters at x 90, the reverse
    // at x 110; a ray with no x or y movement uses the z face. A ray ending at x 80 never reaches
    // 90, a zero-length ray inside reports no hit, and a ray along y 10 touching the edge still
    // counts.
    const RayCase cases[] = {
        {"forward hits the near x face", V3(0, 0), V3(200, 0), true, V3(90, 0)},
        {"reversed hits the other x face", V3(200, 0), V3(0, 0), true, V3(110, 0)},
        {"no x movement uses the y face", V3(100, -50), V3(100, 50), true, V3(100, -10)},
        {"from below", V3(105, 50), V3(105, -50), true, V3(105, 10)},
        {"z only uses the z face", V3(95, 5, -30), V3(95, 5, 30), true, V3(95, 5, -10)},
        {"bounding box misses", V3(0, 20), V3(200, 20), false, Vector3()},
        {"stops short", V3(0, 0), V3(80, 0), false, Vector3()},
        {"zero length inside", V3(100, 0), V3(100, 0), false, Vector3()},
        {"edge is inclusive", V3(0, 10), V3(200, 10), true, V3(90, 10)},
    };
    for (RayCase const& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 hit;
        EXPECT_EQ(h.intersectsRay(c.from, c.to, hit), c.hit);
        if (c.hit) {
            EXPECT_EQ(hit, c.point);
        }
    }
}

TEST(CircleHull, ProjectionSizeAndRay)
{
    Particle p(V3(10, 20));
    // Radius 3 about (10, 20) gives x 7..13, y 17..23 and width and height 6.
    hv::CircleHull c(&p, F(3), F(0), F(0), nullptr, nullptr, F(10));
    EXPECT_EQ(c.getProjection(V2(1, 0)), Interval(F(7), F(13)));
    EXPECT_EQ(c.GetProjectionY(), Interval(F(17), F(23)));
    EXPECT_EQ(c.GetWidth(), F(6));
    EXPECT_EQ(c.GetHeight(), F(6));
    Vector3 hit = V3(1, 2, 3);
    // The ray crosses the centre yet no hit is expected, and the output keeps the value it held
    // before the call.
    EXPECT_FALSE(c.intersectsRay(V3(0, 20), V3(20, 20), hit));
    EXPECT_EQ(hit, V3(1, 2, 3));
    c.m_bDirty = false;
    // Setting the radius marks the hull dirty so the next interval uses radius 4: 10 plus or minus
    // 4 gives 6..14.
    c.setRadius(F(4));
    EXPECT_TRUE(c.m_bDirty);
    EXPECT_EQ(c.getIntervalX(), Interval(F(6), F(14)));
}

// Corners of a square of side 2h centred on the origin, in the order (-,-), (+,-), (+,+), (-,+).
std::vector<Vector2> Square(double h)
{
    return {V2(-h, -h), V2(h, -h), V2(h, h), V2(-h, h)};
}

TEST(PolyHull, NormalsOffsetsAndProjections)
{
    Particle p(V3(100, 50));
    hv::PolyHull poly(&p, Square(5), F(0), F(1), nullptr, nullptr, F(256));
    ASSERT_EQ(poly.m_normals.size(), 4u);
    // Normalising rounds the reciprocal down: each unit component is 6 raw short.
    int32_t const u = 65536 - 6;
    EXPECT_EQ(poly.m_normals[0], Vector2(Raw(-u), Raw(0)));
    EXPECT_EQ(poly.m_normals[1], Vector2(Raw(0), Raw(-u)));
    EXPECT_EQ(poly.m_normals[2], Vector2(Raw(u), Raw(0)));
    EXPECT_EQ(poly.m_normals[3], Vector2(Raw(0), Raw(u)));
    for (Fixed o : poly.m_offsets)
        EXPECT_EQ(o.GetRaw(), 5 * 65536 - 30);
    EXPECT_EQ(poly.GetProjectionX(), Interval(F(95), F(105)));
    EXPECT_EQ(poly.GetProjectionY(), Interval(F(45), F(55)));

    // Cached until the particle moves or the hull is dirty.
    poly.m_bDirty = false;
    p.m_bMoved = false;
    // The position moves but m_bMoved stays false and the hull is clean, so the old projection is
    // returned; marking the hull dirty recomputes it about the new x of 0.
    p.m_vPosition = V3(0, 50);
    EXPECT_EQ(poly.GetProjectionX(), Interval(F(95), F(105)));
    poly.m_bDirty = true;
    EXPECT_EQ(poly.GetProjectionX(), Interval(F(-5), F(5)));

    // Extremes start at 0: a triangle off to one side still covers its particle.
    Particle q;
    // The points span x 2..4 about a particle at the origin, yet the interval reaches down to 0.
    hv::PolyHull tri(&q, {V2(2, 0), V2(4, 2), V2(2, 2)}, F(0), F(1), nullptr, nullptr, F(256));
    EXPECT_EQ(tri.GetProjectionX(), Interval(F(0), F(4)));
}

TEST(PolyHull, RayHitsTheFirstCrossedEdgeInPointOrder)
{
    Particle p(V3(100, 50));
    hv::PolyHull poly(&p, Square(5), F(0), F(1), nullptr, nullptr, F(256));
    Vector3 hit;
    // The ray crosses x 95 first, but the reported hit is near x 105.
    ASSERT_TRUE(poly.intersectsRay(V3(80, 50), V3(120, 50), hit));
    EXPECT_NEAR(hit.x.ToDouble(), 105.0, 0.1); // the far side, not the near one
    EXPECT_EQ(hit.y, F(50));
    EXPECT_EQ(hit.z, F(0));

    // The cached ray box of a diamond is its edges' foot points: about +-5.
    Particle d(V3(0, 0));
    hv::PolyHull diamond(&d, {V2(0, -10), V2(10, 0), V2(0, 10), V2(-10, 0)}, F(0), F(1), nullptr, nullptr, F(256));
    // Points with |x| + |y| <= 10 fill the diamond, so x 7 crosses it near y -3..3, yet the ray is
    // rejected because 7 lies outside the cached box of about 5; at x 2 it is inside and hits.
    EXPECT_FALSE(diamond.intersectsRay(V3(7, -20), V3(7, 20), hit));
    EXPECT_TRUE(diamond.intersectsRay(V3(2, -20), V3(2, 20), hit));
}

} // namespace
