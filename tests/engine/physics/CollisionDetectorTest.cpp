/*
 * Checks the collision detector's shape tests and the pair pipeline that runs them. The static
 * tests (intervals, box against box, polygon and circle) are fed hand-placed hulls, and each
 * CollisionInfo is checked field by field, including that moving the first hull by normal times
 * depth parts a colliding pair. The DetectorPipeline fixture puts a Recorder on each of two boxes
 * and drives CollisionDetector::test. It checks who is told what, in which order, and when
 * resolution, listeners and the m_bCollided flags are skipped.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RotateRectHull.h"
#include "PhysicsTestUtil.h"

using namespace phys_test;
using hv::CollisionDetector;
using hv::CollisionInfo;
using hv::Interval;
using hv::InteractionType;

namespace {

// The expected values are the smaller in size of b.min - a.max and b.max - a.min, or zero when the
// intervals do not strictly overlap. In the first case 8 - 10 = -2 beats 20 - 0 = 20, so the
// result is -2.
TEST(CollisionDetector, TestIntervals)
{
    struct Case
    {
        Interval a;
        Interval b;
        Fixed expected;
    };
    // For containment, 40 - 100 = -60 against 50 - 0 = 50 gives 50. For the point [5, 5], the two
    // candidates are -5 and +5, and the tie keeps b.min - a.max.
    const Case cases[] = {
        {{F(0), F(10)}, {F(8), F(20)}, F(-2)},
        {{F(8), F(20)}, {F(0), F(10)}, F(2)},
        {{F(0), F(10)}, {F(10), F(20)}, F(0)},   // touching is apart
        {{F(10), F(20)}, {F(0), F(10)}, F(0)},
        {{F(0), F(10)}, {F(11), F(20)}, F(0)},
        {{F(0), F(100)}, {F(40), F(50)}, F(50)}, // containment: the smaller way out
        {{F(0), F(10)}, {F(5), F(5)}, F(-5)},    // a tie goes to the first value
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(CollisionDetector::testIntervals(c.a, c.b), c.expected);
    }
}

// Boxes are centred on their position, so a at the origin spans [-5, 5] on both axes. A same-sized
// b at (8, 8) overlaps it by 2 on each axis, and that tie picks y.
TEST(CollisionDetector, AxisAlignedBoxes)
{
    struct Case
    {
        const char* name;
        double bx, by;
        bool colliding;
        Vector3 normal;
        Fixed depth;
    };
    // With b at (8, 3), x overlaps by 2 against 7 in y, so x is taken. With b at (-8, 3), a's way
    // out is to the right, so the depth is +2.
    const Case cases[] = {
        {"equal overlaps take y", 8, 8, true, V3(0, 1), F(-2)},
        {"x overlap smaller", 8, 3, true, V3(1, 0), F(-2)},
        {"b on the left", -8, 3, true, V3(1, 0), F(2)},
        {"edge to edge", 10, 0, false, Vector3(), F(0)},
        {"apart in y", 0, 11, false, Vector3(), F(0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Box a(0, 0, 10, 10), b(c.bx, c.by, 10, 10);
        CollisionInfo const info = CollisionDetector::testOBBvsOBB(a.hull, b.hull);
        EXPECT_EQ(info.m_bColliding, c.colliding);
        EXPECT_EQ(info.m_vNormal, c.normal);
        EXPECT_EQ(info.m_rDepth, c.depth);
        EXPECT_EQ(info.m_eInteraction, InteractionType::eShapeTest);
        EXPECT_EQ(info.m_pFirstHull, &a.hull);
        // On a miss, the second hull field holds the first hull, as these checks expect.
        EXPECT_EQ(info.m_pSecondHull, c.colliding ? &b.hull : &a.hull);
        // A shape test alone leaves the axis empty; the pipeline tests below see it filled.
        EXPECT_EQ(info.m_vAxis, Vector2());
        // Moving the first hull by normal * depth separates the pair.
        if (c.colliding) {
            // For b at (8, 3), a moves to (-2, 0). Its right edge then meets b's left edge at x =
            // 3, and touching counts as apart.
            a.particle.m_vPosition += info.m_vNormal * info.m_rDepth;
            EXPECT_FALSE(CollisionDetector::testOBBvsOBB(a.hull, b.hull).m_bColliding);
        }
    }
}

// Rotated boxes use the pair rule: a tie inside a pair goes to the second,
// a later pair that only equals the best leaves it.
TEST(CollisionDetector, OrientedBoxesPairRule)
{
    // Both boxes are 10 by 10 on unrotated axes, so the first setup matches the axis-aligned case
    // of b at (8, 0).
    hv::Particle pa(V3(0, 0)), pb(V3(8, 0));
    hv::RotateRectHull a(&pa, F(10), F(10), F(0), F(0), nullptr, nullptr, F(10));
    hv::RotateRectHull b(&pb, F(10), F(10), F(0), F(0), nullptr, nullptr, F(10));
    // Same axes: a's and b's width axes tie (take b's), height axes overlap 10 (keep).
    CollisionInfo info = CollisionDetector::testOBBvsOBB(a, b);
    ASSERT_TRUE(info.m_bColliding);
    EXPECT_EQ(info.m_vNormal, V3(1, 0));
    EXPECT_EQ(info.m_rDepth, F(-2));

    pb.m_vPosition = V3(8, 8);  // now the height pair only equals the best
    info = CollisionDetector::testOBBvsOBB(a, b);
    ASSERT_TRUE(info.m_bColliding);
    // Had the equal height pair replaced the best, this normal would lie along y.
    EXPECT_EQ(info.m_vNormal, V3(1, 0));

    // Opposite axes make the tie visible: a's width axis (0, 1) and b's (0, -1)
    // both overlap by 2; b's is taken, so the record carries (0, -1) and +2.
    a.m_vWidthAxis = V2(0, 1);
    a.m_vHeightAxis = V2(-1, 0);
    b.m_vWidthAxis = V2(0, -1);
    b.m_vHeightAxis = V2(1, 0);
    // With a's width axis along (0, 1), a projects to [-5, 5] and b at (0, 8) to [3, 13], an
    // overlap of 2.
    pb.m_vPosition = V3(0, 8);
    info = CollisionDetector::testOBBvsOBB(a, b);
    ASSERT_TRUE(info.m_bColliding);
    EXPECT_EQ(info.m_vNormal, V3(0, -1));
    EXPECT_EQ(info.m_rDepth, F(2));
    b.setAxes(F(0));

    // A rotated box against a plain one takes the oriented path too.
    Box plain(8, 0, 10, 10);
    // At x = 30 no turn of b's axes lets the boxes meet, since each 10 by 10 box reaches at most
    // about 7.07 from its centre.
    b.setAxes(F(0.3));
    EXPECT_TRUE(CollisionDetector::testOBBvsOBB(a, plain.hull).m_bColliding);
    pb.m_vPosition = V3(30, 0);
    EXPECT_FALSE(CollisionDetector::testOBBvsOBB(a, b).m_bColliding);
}

TEST(CollisionDetector, BoxAgainstPolygon)
{
    // A polygon without edges leaves only the box's axes: equal overlaps take y.
    hv::Particle pe(V3(3, 3));
    // The numbers match an edgeless polygon projected as the point (3, 3). On x, [3, 3] against
    // [-5, 5] gives 3 - 5 = -2 or 3 + 5 = 8, y gives the same, and the tie takes y.
    hv::PolyHull bare(&pe, {}, F(0), F(1), nullptr, nullptr, F(256));
    Box box(0, 0, 10, 10);
    CollisionInfo info = CollisionDetector::testOBBvsPoly(box.hull, bare);
    ASSERT_TRUE(info.m_bColliding);
    EXPECT_EQ(info.m_vNormal, V3(0, 1));
    EXPECT_EQ(info.m_rDepth, F(-2));

    hv::Particle pp(V3(8, 3));
    std::vector<Vector2> const square = {V2(-5, -5), V2(5, -5), V2(5, 5), V2(-5, 5)};
    // The square at (8, 3) spans x [3, 13] and y [-2, 8]. So x gives -2 while y gives -2 - 5 = -7,
    // and x wins.
    hv::PolyHull poly(&pp, square, F(0), F(1), nullptr, nullptr, F(256));
    info = CollisionDetector::testOBBvsPoly(box.hull, poly);
    ASSERT_TRUE(info.m_bColliding);
    // The polygon's left edge normal wins (rounding makes it a hair under 2):
    // normal * depth moves the box out to the left either way.
    Vector3 const push = info.m_vNormal * info.m_rDepth;
    EXPECT_NEAR(push.x.ToDouble(), -2.0, 0.001);
    EXPECT_EQ(push.y, F(0));

    // Seen from the polygon, the record is flipped: same hulls and depth, normal negated.
    CollisionInfo const flipped = poly.collide(box.hull);
    EXPECT_EQ(flipped.m_pFirstHull, &box.hull);
    EXPECT_EQ(flipped.m_pSecondHull, &poly);
    EXPECT_EQ(flipped.m_rDepth, info.m_rDepth);
    EXPECT_EQ(flipped.m_vNormal, -info.m_vNormal);
    EXPECT_EQ(flipped.m_eInteraction, InteractionType::eShapeTest);

    // At y = 20 the polygon spans [15, 25], well clear of the box's [-5, 5]. The moved flag is
    // raised along with the new position.
    pp.m_vPosition = V3(8, 20);
    pp.m_bMoved = true;
    EXPECT_FALSE(CollisionDetector::testOBBvsPoly(box.hull, poly).m_bColliding);
}

TEST(CollisionDetector, CirclesAndCorners)
{
    hv::Particle pa(V3(0, 0)), pb(V3(0, 0));
    // Coincident centres give no direction, so the normal stays zero and the depth is the radius
    // sum, 3 + 2.
    hv::CircleHull a(&pa, F(3), F(0), F(0), nullptr, nullptr, F(10));
    hv::CircleHull b(&pb, F(2), F(0), F(0), nullptr, nullptr, F(10));
    CollisionInfo info = CollisionDetector::testCirclevsCircle(a, b);
    ASSERT_TRUE(info.m_bColliding);
    EXPECT_EQ(info.m_vNormal, Vector3());   // coincident centres
    EXPECT_EQ(info.m_rDepth, F(5));
    pb.m_vPosition = V3(4, 0);
    info = CollisionDetector::testCirclevsCircle(a, b);
    // At (4, 0) the depth is 5 - 4 = 1, and the normal points from b towards a. At (5, 0) the
    // circles only touch.
    EXPECT_EQ(info.m_vNormal, V3(-1, 0));
    EXPECT_EQ(info.m_rDepth, F(1));
    pb.m_vPosition = V3(5, 0);
    EXPECT_FALSE(CollisionDetector::testCirclevsCircle(a, b).m_bColliding);

    // A circle off the box's corner meets it along the corner diagonal, or not at all.
    Box box(0, 0, 10, 10);
    hv::Particle pc(V3(7, 7));
    // The circle centre is sqrt(8), about 2.83, from the corner (5, 5), inside radius 3. At (7.5,
    // 7.5) it is sqrt(12.5), about 3.54, so the circle misses.
    hv::CircleHull circle(&pc, F(3), F(0), F(0), nullptr, nullptr, F(10));
    info = CollisionDetector::testOBBvsCircle(box.hull, circle);
    ASSERT_TRUE(info.m_bColliding);
    EXPECT_GT(info.m_rDepth, F(0));
    EXPECT_LT(info.m_vNormal.x, F(0));
    EXPECT_LT(info.m_vNormal.y, F(0));
    pc.m_vPosition = V3(7.5, 7.5);
    EXPECT_FALSE(CollisionDetector::testOBBvsCircle(box.hull, circle).m_bColliding);
    // A point beyond the box in x and in -y maps to the nearest corner, (5, -5).
    EXPECT_EQ(CollisionDetector::closestVertexOnOBB(V2(7, -7), box.hull), V2(5, -5));
}

// The pair pipeline, with pools of interaction 3.
class DetectorPipeline : public testing::Test
{
protected:
    // The second engine argument sizes the node store, as the pool tests' free counts show. a at
    // the origin and b at (8, 0) overlap by 2 in x and 10 in y. The recorders tag a's entries 1
    // and b's 2 in one shared log.
    DetectorPipeline()
        : engine(F(1), 4), poolA(engine, 0, false), poolB(engine, 0, false), a(0, 0, 10, 10), b(8, 0, 10, 10),
          ra(&log, 1), rb(&log, 2)
    {
        a.hull.AddNotifier(&ra.notifier);
        b.hull.AddNotifier(&rb.notifier);
    }
    void Test(InteractionType::eInteractionType type)
    {
        // No hull is added to these pools; they only appear in the records.
        CollisionDetector::test(a.hull, b.hull, poolA, poolB, type);
    }

    hv::PhysicsEngine engine;
    hv::CollisionPool poolA;
    hv::CollisionPool poolB;
    Box a;
    Box b;
    std::vector<Recorder::Entry> log;
    Recorder ra;
    Recorder rb;
};

TEST_F(DetectorPipeline, RecordsPointFromTheToldHullToTheOther)
{
    a.SetVelocity(V3(1, 0));
    b.SetVelocity(V3(-0.5, 0));
    Test(InteractionType::eResolveAndNotify);
    ASSERT_EQ(log.size(), 2u);
    CollisionInfo const& forA = log[0].info;
    CollisionInfo const& forB = log[1].info;
    EXPECT_EQ(log[0].tag, 1); // a's listeners before b's
    // Each hull's record names the other hull and pool first and itself second, and its normal is
    // the other's turned around.
    EXPECT_EQ(forA.m_pFirstHull, &b.hull);
    EXPECT_EQ(forA.m_pSecondHull, &a.hull);
    EXPECT_EQ(forA.m_pFirstPool, &poolB);
    EXPECT_EQ(forA.m_pSecondPool, &poolA);
    EXPECT_EQ(forA.m_vNormal, V3(1, 0));
    // The velocity in each record is the told hull's own, as set before the test.
    EXPECT_EQ(forA.m_vVelocity, V3(1, 0));  // from before the resolution
    EXPECT_EQ(forB.m_pFirstHull, &a.hull);
    EXPECT_EQ(forB.m_pFirstPool, &poolA);
    EXPECT_EQ(forB.m_vNormal, V3(-1, 0));
    EXPECT_EQ(forB.m_vVelocity, V3(-0.5, 0));
    for (Recorder::Entry const& e : log) {
        EXPECT_EQ(e.info.m_rDepth, F(-2));
        EXPECT_EQ(e.info.m_vAxis, V2(1, 0));
        EXPECT_TRUE(e.info.m_bColliding);
        EXPECT_EQ(e.info.m_eInteraction, InteractionType::eResolveAndNotify);
    }
    EXPECT_TRUE(a.hull.m_bCollided);
    EXPECT_TRUE(b.hull.m_bCollided);
    // The notifying flag is raised only while a hull's own listeners run (see ListenerOrder).
    EXPECT_FALSE(a.hull.m_bNotifying);
}

TEST_F(DetectorPipeline, InteractionDecidesResolveAndNotify)
{
    struct Case
    {
        InteractionType::eInteractionType type;
        bool moves;
        size_t heard;
    };
    // eResolve moves a but tells nobody, eNotify tells both hulls without moving either, and the
    // combined type does both.
    const Case cases[] = {{InteractionType::eResolve, true, 0},
                          {InteractionType::eNotify, false, 2},
                          {InteractionType::eResolveAndNotify, true, 2}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        log.clear();
        // Both boxes are placed again each round, since a resolving case leaves a pushed away.
        a.MoveTo(0, 0);
        b.MoveTo(8, 0);
        Test(c.type);
        EXPECT_EQ(a.particle.m_vPosition != V3(0, 0), c.moves);
        EXPECT_EQ(log.size(), c.heard);
    }
}

TEST_F(DetectorPipeline, EarlyOutsSetNoFlags)
{
    struct Case
    {
        const char* name;
        double by;
        double bz;
        bool aCollidable;
        bool sameOwner;
        bool bothAllow;
        bool reached;
    };
    // Each early out must return before any m_bCollided flag is set or any listener runs. The z of
    // 2000 shows that only x and y take part. A shared owner is let through only when both hulls
    // allow it.
    const Case cases[] = {
        {"apart in y", 20, 0, true, false, false, false},
        {"a not collidable", 0, 0, false, false, false, false},
        {"same owner", 0, 0, true, true, false, false},
        {"same owner, both allow", 0, 0, true, true, true, true},
        {"depth is not compared", 0, 2000, true, false, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The flags are cleared by hand each round, because a reached case leaves them set.
        a.hull.m_bCollided = b.hull.m_bCollided = false;
        b.MoveTo(8, c.by);
        b.particle.m_vPosition.z = F(c.bz);
        a.hull.m_bCollidable = c.aCollidable;
        // In the other cases b gets its own owner back, so an earlier round does not carry over.
        b.hull.m_pOwner = c.sameOwner ? a.hull.m_pOwner : &b.owner;
        a.hull.m_bCollideWithSameOwner = b.hull.m_bCollideWithSameOwner = c.bothAllow;
        Test(InteractionType::eNotify);
        EXPECT_EQ(a.hull.m_bCollided, c.reached);
        EXPECT_EQ(b.hull.m_bCollided, c.reached);
        EXPECT_EQ(log.size(), c.reached ? 2u : 0u);
    }
}

// Answers with a fixed value and counts how often it is asked; false refuses the pair.
struct Veto
{
    bool answer;
    int asked = 0;
    bool Ask(CollisionInfo const&)
    {
        ++asked;
        return answer;
    }
};

TEST_F(DetectorPipeline, VetoSkipsResolutionAndListenersButKeepsFlags)
{
    // a's handler is asked first. Its refusal stops b's handler from being asked, skips resolution
    // and listeners, and still leaves both m_bCollided flags set.
    Veto va{false}, vb{true};
    hv::ResolveHandler ha(&va, &hv::ResolveHandlerCallback<Veto, &Veto::Ask>);
    hv::ResolveHandler hb(&vb, &hv::ResolveHandlerCallback<Veto, &Veto::Ask>);
    a.hull.SetResolveHandler(&ha);
    b.hull.SetResolveHandler(&hb);
    Test(InteractionType::eResolveAndNotify);
    EXPECT_EQ(va.asked, 1);
    EXPECT_EQ(vb.asked, 0); // not asked once a has refused
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a.particle.m_vPosition, V3(0, 0));
    EXPECT_TRUE(a.hull.m_bCollided);
    EXPECT_TRUE(b.hull.m_bCollided);

    va.answer = true;
    vb.answer = false;
    // Now a agrees and b refuses, and b's refusal alone still silences every listener.
    Test(InteractionType::eResolveAndNotify);
    EXPECT_EQ(vb.asked, 1);
    EXPECT_TRUE(log.empty());
}

// Listeners run newest first; a null-object entry is skipped; a listener may
// unlink itself while being called.
TEST_F(DetectorPipeline, ListenerOrder)
{
    // The fixture's recorders are dropped, so only the listeners added below are heard.
    a.hull.RemoveNotifier(&ra.notifier);
    b.hull.RemoveNotifier(&rb.notifier);
    Recorder first(&log, 10), second(&log, 20), third(&log, 30);
    hv::CollisionNotifier empty;  // null object
    struct SelfRemover
    {
        hv::AbstractHull* hull;
        hv::CollisionNotifier notifier;
        int calls = 0;
        void On(CollisionInfo const&)
        {
            ++calls;
            hull->RemoveNotifier(&notifier);
        }
    } remover{&a.hull, hv::CollisionNotifier()};
    // The notifier is built after the struct exists, because it needs the remover's own address.
    remover.notifier = hv::CollisionNotifier(&remover, &hv::HullCallback<SelfRemover, &SelfRemover::On>);

    // a gets first, empty, remover, second and later probeA. Newest first runs probeA, second,
    // remover, empty and then first, which gives tags 20, 10 and then b's 30.
    a.hull.AddNotifier(&first.notifier);
    a.hull.AddNotifier(&empty);
    a.hull.AddNotifier(&remover.notifier);
    a.hull.AddNotifier(&second.notifier);
    b.hull.AddNotifier(&third.notifier);

    struct NotifyingProbe
    {
        hv::AbstractHull* a;
        hv::AbstractHull* b;
        std::vector<std::pair<bool, bool>> seen;
        void On(CollisionInfo const&) { seen.emplace_back(a->m_bNotifying, b->m_bNotifying); }
    } probe{&a.hull, &b.hull, {}};
    // One probe serves both hulls and records both notifying flags at each call.
    hv::CollisionNotifier probeA(&probe, &hv::HullCallback<NotifyingProbe, &NotifyingProbe::On>);
    hv::CollisionNotifier probeB(&probe, &hv::HullCallback<NotifyingProbe, &NotifyingProbe::On>);
    a.hull.AddNotifier(&probeA);
    b.hull.AddNotifier(&probeB);

    Test(InteractionType::eNotify);
    std::vector<int> tags;
    for (Recorder::Entry const& e : log)
        tags.push_back(e.tag);
    EXPECT_EQ(tags, (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(remover.calls, 1);
    ASSERT_EQ(probe.seen.size(), 2u);
    // a's probe sees only a notifying, and b's probe sees only b, so the flag is up for one hull's
    // listeners at a time.
    EXPECT_EQ(probe.seen[0], std::make_pair(true, false));
    EXPECT_EQ(probe.seen[1], std::make_pair(false, true));

    log.clear();
    Test(InteractionType::eNotify);
    EXPECT_EQ(remover.calls, 1); // it is gone
    // On the second run first, second and third still answer; the remover does not.
    EXPECT_EQ(log.size(), 3u);
}

} // namespace
