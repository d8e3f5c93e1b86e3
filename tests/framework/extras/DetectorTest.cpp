/*
 * Ladder and surface detectors are driven by hand-built contact records from Touch, or by real
 * physics steps from ExtrasTest, and judged by the flags they set. Probe is a 16 x 32 hull on a
 * free particle; PlaceFeet sets its centre 16 above the feet, with y growing downward. Ladder
 * cases follow a fixed order: Initialise onto the hull, set the flags, ClearData, place the probe,
 * then send one collision. The notifier cases check that re-initialising or destroying a detector
 * unhooks it from hulls it no longer uses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/CollisionInfo.h"
#include "framework/extras/LadderDetector.h"
#include "framework/extras/SurfaceDetector.h"
#include "ExtrasFixture.h"

namespace extras_test {
namespace {

using hvfw::LadderDetector;
using hvfw::SurfaceDetector;

// A 16 x 32 probe hull on a free particle, as a character's hull is.
struct Probe {
    hv::Particle particle;
    hv::RectangleHull hull;
    Probe() { hull.Initialize(&particle, F(16), F(32), Fixed(0), Fixed(0), nullptr, nullptr, Fixed(1000)); }
    // Half the 32 height above the feet, since smaller y is higher.
    void PlaceFeet(Fixed x, Fixed feet) { particle.m_vPosition = Vector3(x, feet - F(16), Fixed(0)); }
};

// The other hull comes first and the probe second. The pool is the other hull's, which is how the
// ladder detector tells ladders apart, and the default normal (0, 1) points down.
hv::CollisionInfo Touch(hv::AbstractHull const& other, hv::AbstractHull const& own, hv::CollisionPool* pool,
                        Vector3 axis = V3(0, 1))
{
    hv::CollisionInfo info;
    info.m_pFirstHull = &other;
    info.m_pSecondHull = &own;
    info.m_pFirstPool = pool;
    info.m_vNormal = axis;
    info.m_bColliding = true;
    return info;
}

using LadderDetectorTest = ExtrasTest;

TEST_F(LadderDetectorTest, MountingByPositionAgainstTheLadder)
{
    // Ladder x 90..110 (centre line 100), y 50..150.
    hv::RectangleHull& ladder = AddBox(m_pLadder, 100, 100, 20, 100);
    // Spans y 50..60, short enough for the feet to be near both ends at once.
    hv::RectangleHull& shortLadder = AddBox(m_pLadder, 100, 55, 20, 10);
    // The same box as the ladder, but in the wall pool.
    hv::RectangleHull& wall = AddBox(m_pWall, 100, 100, 20, 100);
    // The smallest Fixed step, used to probe each limit from both sides.
    Fixed const raw = Raw(1);
    struct Case {
        char const* name;
        hv::RectangleHull* other;
        hv::CollisionPool* pool;
        Fixed x;
        Fixed feet;
        bool anywhere;
        bool canMount;
        int entry;
        bool touching;
    };
    // The mount reach is 15 from the centre line, so x 115 fails and x 115 - raw passes. The ends
    // count within 10: feet at 60 are 10 below the top at 50 (entry 0), and feet at 140 are 10
    // above the bottom at 150 (entry 1). Entry 2 is set whenever neither end counts. On the short
    // ladder, feet at 58 are near both ends, and the top wins.
    Case const cases[] = {
        {"the mount reach from the centre line", &ladder, m_pLadder, F(115), F(60), false, false, 2, true},
        {"the mount reach to the left", &ladder, m_pLadder, F(85), F(60), false, false, 2, true},
        {"a raw unit nearer", &ladder, m_pLadder, F(115) - raw, F(60), false, true, 0, true},
        {"feet exactly 10 below the top", &ladder, m_pLadder, F(100), F(60), false, true, 0, true},
        {"feet above the top", &ladder, m_pLadder, F(100), F(40), false, true, 0, true},
        {"a raw unit lower: between the ends", &ladder, m_pLadder, F(100), F(60) + raw, false, false, 2, true},
        {"between the ends, mount anywhere", &ladder, m_pLadder, F(100), F(60) + raw, true, true, 2, true},
        {"feet 10 above the bottom", &ladder, m_pLadder, F(100), F(140), false, true, 1, true},
        {"feet a raw unit higher", &ladder, m_pLadder, F(100), F(140) - raw, false, false, 2, true},
        {"feet below the bottom", &ladder, m_pLadder, F(100), F(170), false, true, 1, true},
        {"a short ladder: the top wins", &shortLadder, m_pLadder, F(100), F(58), false, true, 0, true},
        {"another pool is not a ladder", &wall, m_pWall, F(100), F(60), false, false, 2, false},
    };
    for (Case const& k : cases) {
        Probe probe;
        LadderDetector d;
        d.Initialise(&probe.hull, m_pLadder);
        d.m_bMountAnywhere = k.anywhere;
        // Clears the per-frame flags before the single contact.
        d.ClearData();
        probe.PlaceFeet(k.x, k.feet);
        d.OnLadderCollision(Touch(*k.other, probe.hull, k.pool));
        EXPECT_EQ(d.m_bCanMount, k.canMount) << k.name;
        EXPECT_EQ(d.m_iEntryPosition, k.entry) << k.name;
        EXPECT_EQ(d.m_bTouchingLadder, k.touching) << k.name;
        // Off the ladder in every case, since none is mounted.
        EXPECT_TRUE(d.m_bOffLadder) << k.name;
    }
}

TEST_F(LadderDetectorTest, WhileMountedOnlyTheMarginsCount)
{
    hv::RectangleHull& ladder = AddBox(m_pLadder, 100, 100, 20, 100);
    struct Case {
        char const* name;
        Fixed feet; // the probe is 32 high
        bool anywhere;
        bool offLadder;
    };
    // The end margin is -5: the head is the feet minus 32. Feet at 77 put the head at 45, 5 above
    // the top at 50, which is off. Feet at 155 are 5 below the bottom at 150, which is also off.
    // One raw unit inward stays on.
    Case const cases[] = {
        {"inside", F(120), false, false},
        {"head 5 above the top", F(77), false, true},
        {"head a raw unit under that", F(77) + Raw(1), false, false},
        {"feet 5 below the bottom", F(155), false, true},
        {"feet a raw unit above that", F(155) - Raw(1), false, false},
        {"mount anywhere: stays off", F(120), true, true},
    };
    for (Case const& k : cases) {
        Probe probe;
        LadderDetector d;
        d.Initialise(&probe.hull, m_pLadder);
        d.m_bMountAnywhere = k.anywhere;
        d.SetMounted(true);
        d.ClearData();
        probe.PlaceFeet(F(100), k.feet);
        d.OnLadderCollision(Touch(ladder, probe.hull, m_pLadder));
        EXPECT_EQ(d.m_bOffLadder, k.offLadder) << k.name;
        EXPECT_TRUE(d.m_bTouchingLadder) << k.name;
        EXPECT_FALSE(d.m_bCanMount) << k.name;
    }
}

TEST_F(LadderDetectorTest, ExtentCentresAndMountedEntry)
{
    // Height 101 puts the ends at 49.5 and 150.5.
    hv::RectangleHull& ladder = AddBox(m_pLadder, 100, 100, 20, 101);
    Probe probe;
    LadderDetector d;
    EXPECT_FALSE(d.m_bEnabled);
    EXPECT_EQ(d.m_rEndReach, F(10));
    EXPECT_EQ(d.m_rEndMargin, F(-5));
    EXPECT_EQ(d.m_rMountReach, F(15));
    d.SetEnabled(true);
    // Without a hull, enabling is refused.
    EXPECT_FALSE(d.m_bEnabled) << "no hull yet";
    d.Initialise(&probe.hull, m_pLadder);
    EXPECT_TRUE(probe.hull.HasNotifier(&d));
    // Feet at 160 are below the bottom, so the entry is 1.
    probe.PlaceFeet(F(100), F(160));
    d.OnLadderCollision(Touch(ladder, probe.hull, m_pLadder));
    EXPECT_EQ(d.m_rLadderLeft, F(90));
    EXPECT_EQ(d.m_rLadderRight, F(110));
    EXPECT_EQ(d.m_rLadderTop, F(49.5));
    EXPECT_EQ(d.m_rLadderBottom, F(150.5));
    EXPECT_EQ(d.GetLadderCenter(), V2(100, 100));
    EXPECT_EQ(d.m_iEntryPosition, 1);
    d.SetMounted(false);
    EXPECT_EQ(d.m_iMountedEntryPosition, 1) << "copied whatever the value";
    d.SetEnabled(false);
    EXPECT_FALSE(probe.hull.HasNotifier(&d));
}

// A second Initialise moves the notifier. When the detector's scope ends, neither hull has any
// notifier left.
TEST_F(LadderDetectorTest, MovedToAnotherHullLeavesTheFirst)
{
    Probe first, second;
    AddBox(m_pLadder, 100, 100, 20, 100);
    {
        LadderDetector d;
        d.Initialise(&first.hull, m_pLadder);
        d.Initialise(&second.hull, m_pLadder);
        EXPECT_FALSE(first.hull.HasNotifier(&d));
        EXPECT_TRUE(second.hull.HasNotifier(&d));
    }
    EXPECT_EQ(first.hull.m_pNotifiers, nullptr);
    EXPECT_EQ(second.hull.m_pNotifiers, nullptr);
}

using SurfaceDetectorTest = ExtrasTest;

TEST_F(SurfaceDetectorTest, ContactAxesSetTheirSides)
{
    Probe body;
    hv::RectangleHull& other = AddBox(m_pGround, 0, 0, 10, 10);
    struct Case {
        Vector3 axis;
        bool above, below, left, right;
    };
    // The normal's sign picks the side: +x is right, -x is left, +y is below, -y is above. A zero
    // normal sets nothing.
    Case const cases[] = {
        {V3(1, 0), false, false, false, true},  {V3(-1, 0), false, false, true, false},
        {V3(0, 1), false, true, false, false},  {V3(0, -1), true, false, false, false},
        {V3(0, 0), false, false, false, false},
    };
    // No edge hull is given, so only the body sides are under test.
    SurfaceDetector d(&body.hull, nullptr);
    for (Case const& k : cases) {
        d.ClearData();
        d.OnCollision(Touch(other, body.hull, m_pGround, k.axis));
        EXPECT_EQ(d.m_bTouchingAbove, k.above) << k.axis;
        EXPECT_EQ(d.m_bTouchingBelow, k.below) << k.axis;
        EXPECT_EQ(d.m_bTouchingLeft, k.left) << k.axis;
        EXPECT_EQ(d.m_bTouchingRight, k.right) << k.axis;
    }
    // A frame's flags are the union of its contacts.
    d.ClearData();
    d.OnCollision(Touch(other, body.hull, m_pGround, V3(0, 1)));
    d.OnCollision(Touch(other, body.hull, m_pGround, V3(-1, 0)));
    EXPECT_TRUE(d.m_bTouchingBelow && d.m_bTouchingLeft);
    // Without an edge hull the probe flags never change.
    d.Update(33);
    EXPECT_TRUE(d.m_bEdgeProbeClear);
    EXPECT_FALSE(d.m_bEdgeProbeLeft || d.m_bEdgeProbeRight);
}

TEST_F(SurfaceDetectorTest, TheEdgeProbe)
{
    Probe body, edge;
    body.particle.m_vPosition = V3(50, 0);
    edge.particle.m_vPosition = V3(60, 0);
    // The edge hull sits 10 to the right of the body.
    SurfaceDetector d(&body.hull, &edge.hull);
    d.OnEdgeCollision(Touch(body.hull, edge.hull, m_pGround));
    EXPECT_FALSE(d.m_bEdgeProbeClear);
    d.ClearData();
    // ClearData resets the probe to clear. Any edge contact in the frame then turns it false.
    EXPECT_TRUE(d.m_bEdgeProbeClear) << "a frame without contact: the ground ends ahead";
    // Update compares the edge x with the body x: greater or equal means right, and less means
    // left.
    d.Update(33);
    EXPECT_TRUE(d.m_bEdgeProbeRight);
    EXPECT_FALSE(d.m_bEdgeProbeLeft);
    edge.particle.m_vPosition = V3(50, 0);
    d.Update(33);
    EXPECT_TRUE(d.m_bEdgeProbeRight) << "the same x counts as right";
    edge.particle.m_vPosition = V3(49, 0);
    d.Update(33);
    EXPECT_TRUE(d.m_bEdgeProbeLeft);
    EXPECT_FALSE(d.m_bEdgeProbeRight);
}

TEST_F(SurfaceDetectorTest, HearsTheBodyThroughThePhysicsStep)
{
    // The box spans y 100..120 under the character's feet.
    AddBox(m_pGround, 0, 110, 400, 20);  // top at 100
    // The wall spans x 30..50 and y 50..110, standing on the ground.
    AddBox(m_pWall, 40, 80, 20, 60);     // left face at 30
    TestCharacter& c = MakeCharacter(0, 100, true, m_pBody);
    SurfaceDetector d(c.GetCollisionHull(), nullptr);
    // A few frames let the character settle onto the ground before anything else is checked.
    for (int i = 0; i < 3; ++i) {
        d.ClearData();
        c.Update(33);
        Step();
    }
    EXPECT_TRUE(d.m_bTouchingBelow);
    EXPECT_FALSE(d.m_bTouchingAbove || d.m_bTouchingLeft || d.m_bTouchingRight);
    for (int i = 0; i < 20; ++i) {
        d.ClearData();
        // Sets x to 3 and keeps the current vertical velocity. GetRaw() / 65536.0 turns the 16.16
        // value into a double.
        c.SetVelocity(V2(3, c.GetVelocity().y.GetRaw() / 65536.0));
        c.Update(33);
        Step();
    }
    EXPECT_TRUE(d.m_bTouchingRight) << "walked into the wall";
    EXPECT_TRUE(d.m_bTouchingBelow);
}

// Both notifiers move to b and its edge hull. A null body hull is ignored. After the scope ends,
// steps must not reach the destroyed detector.
TEST_F(SurfaceDetectorTest, InitializeOntoANewHullLeavesTheOldOne)
{
    AddBox(m_pGround, 0, 110, 400, 20);
    TestCharacter& a = MakeCharacter(0, 100, true, m_pBody);
    TestCharacter& b = MakeCharacter(100, 100, true, m_pBody);
    Probe edgeA, edgeB;
    {
        SurfaceDetector d(nullptr, nullptr);
        d.Initialize(a.GetCollisionHull(), &edgeA.hull);
        d.Initialize(b.GetCollisionHull(), &edgeB.hull);
        EXPECT_FALSE(a.GetCollisionHull()->HasNotifier(&d.m_BodyNotifier));
        EXPECT_FALSE(edgeA.hull.HasNotifier(&d.m_EdgeNotifier));
        EXPECT_TRUE(b.GetCollisionHull()->HasNotifier(&d.m_BodyNotifier));
        // A body hull is required; the detector stays as it was.
        d.Initialize(nullptr, nullptr);
        EXPECT_TRUE(b.GetCollisionHull()->HasNotifier(&d.m_BodyNotifier));
        for (int i = 0; i < 3; ++i) {
            d.ClearData();
            b.Update(33);
            Step();
        }
        EXPECT_TRUE(d.m_bTouchingBelow);
    }
    // Gone: the hulls it listened to no longer reach it (ASan sees any call).
    for (int i = 0; i < 3; ++i)
        Step();
}

} // namespace
} // namespace extras_test
