/*
 * Exercises the ground movers: WanderMoveHelper, which sets its horizontal direction from the
 * walls and ledges a SurfaceDetector reports; WayPointHelper, which steers toward a queue of
 * points; and BasicGroundMover's static clamp and tolerance helpers. Each test makes a character
 * through the ExtrasTest fixture and writes detector findings or mover fields directly instead of
 * running collisions. It then calls Update with one frame's milliseconds and reads the direction
 * fields back. A mover built without its character or detector must change nothing and log one
 * diagnostic, however often it updates.
 */
#include <gtest/gtest.h>

#include "framework/extras/SurfaceDetector.h"
#include "framework/extras/WanderMoveHelper.h"
#include "framework/extras/WayPointHelper.h"
#include "ExtrasFixture.h"

namespace extras_test {
namespace {

using hvfw::SurfaceDetector;
using hvfw::WanderMoveHelper;
using hvfw::WayPointHelper;

// Two loose hulls a surface detector listens to: a body and an edge probe.
struct DetectorHulls {
    // Both hulls hang on this one particle, so they share a position; since every test writes the
    // detector's findings by hand, the hulls only need to exist and be initialised.
    hv::Particle particle;
    hv::RectangleHull body;
    hv::RectangleHull edge;
    DetectorHulls()
    {
        body.Initialize(&particle, F(16), F(32), Fixed(0), Fixed(0), nullptr, nullptr, Fixed(1000));
        edge.Initialize(&particle, F(4), F(4), Fixed(0), Fixed(0), nullptr, nullptr, Fixed(1000));
    }
};

using GroundMoverTest = ExtrasTest;

TEST_F(GroundMoverTest, TheWandererTurnsAtWallsAndLedgesOnlyWhileStanding)
{
    TestCharacter& walker = MakeCharacter(100, 100);
    DetectorHulls hulls;
    // Per case: whether the detector gets the edge probe, the three touch flags, the three probe
    // flags, the mover's ledge setting, and the horizontal direction before and after one update.
    struct Case {
        char const* name;
        bool withEdgeHull;
        bool below, left, right;
        bool probeClear, probeLeft, probeRight;
        bool ignoreLedges;
        int startX;
        int wantX;
    };
    // Read together, the rows give the rule, which holds only while touching below: a left wall
    // yields +1 and a right wall -1, with the right winning when both touch. A clear probe on one
    // side yields the opposite direction and wins over a wall, so "the ledge decides over a wall"
    // ends at -1 rather than the wall's +1. Ignoring ledges, or having no edge hull, drops the
    // probe flags.
    Case const cases[] = {
        {"a wall on the left", true, true, true, false, false, false, false, false, -1, 1},
        {"a wall on the right", true, true, false, true, false, false, false, false, 1, -1},
        {"walls on both sides leave the right one's side", true, true, true, true, false, false, false, false, 1, -1},
        {"a ledge on the right", true, true, false, false, true, false, true, false, 1, -1},
        {"a ledge on the left", true, true, false, false, true, true, false, false, -1, 1},
        {"the ledge decides over a wall", true, true, true, false, true, false, true, false, -1, -1},
        {"ignoring ledges", true, true, false, false, true, false, true, true, 1, 1},
        {"ignoring ledges still turns at walls", true, true, true, false, true, false, true, true, -1, 1},
        {"no edge probe: no ledge", false, true, false, false, true, false, true, false, 1, 1},
        {"falling past a wall and a ledge", true, false, true, false, true, false, true, false, -1, -1},
        {"standing in the open", true, true, false, false, false, false, false, false, 1, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh detector and mover per case keeps one row's findings and direction from carrying
        // into the next.
        SurfaceDetector detector(&hulls.body, c.withEdgeHull ? &hulls.edge : nullptr);
        detector.m_bTouchingBelow = c.below;
        detector.m_bTouchingLeft = c.left;
        detector.m_bTouchingRight = c.right;
        detector.m_bEdgeProbeClear = c.probeClear;
        detector.m_bEdgeProbeLeft = c.probeLeft;
        detector.m_bEdgeProbeRight = c.probeRight;
        WanderMoveHelper mover(&walker, &detector);
        mover.m_bIgnoreLedges = c.ignoreLedges;
        mover.m_vDirection = V3(c.startX, 0, 0);
        mover.Update(testsupport::kFrameMs);
        EXPECT_EQ(mover.m_vDirection, V3(c.wantX, 0, 0));
        // The findings are kept for the owner to read until the next update.
        mover.Update(testsupport::kFrameMs);
        // Keeping the same direction on a second frame shows that the turn sets a direction from
        // the touched side rather than flipping the current one.
        EXPECT_EQ(mover.m_vDirection, V3(c.wantX, 0, 0)) << "a second frame with the same findings";
    }
}

TEST_F(GroundMoverTest, ADisabledMoverOrOneWithoutItsPartsChangesNothing)
{
    TestCharacter& walker = MakeCharacter(100, 100);
    DetectorHulls hulls;
    SurfaceDetector detector(&hulls.body, nullptr);
    detector.m_bTouchingBelow = true;
    detector.m_bTouchingLeft = true;

    // While disabled, Update leaves both the direction and the contact side as they were; once
    // enabled again, the left wall already set on the detector turns the walker to +1.
    WanderMoveHelper disabled(&walker, &detector);
    disabled.m_vDirection = V3(-1, 0, 0);
    disabled.m_vContactSide = V3(1, 1, 0);
    disabled.SetEnabled(false);
    disabled.Update(testsupport::kFrameMs);
    EXPECT_EQ(disabled.m_vDirection, V3(-1, 0, 0));
    EXPECT_EQ(disabled.m_vContactSide, V3(1, 1, 0));
    disabled.SetEnabled(true);
    disabled.Update(testsupport::kFrameMs);
    EXPECT_EQ(disabled.m_vDirection, V3(1, 0, 0));

    // Each of these lacks a required part; three updates each must leave the direction at zero
    // and, per the counts below, log its diagnostic only once.
    WanderMoveHelper noDetector(&walker, nullptr);
    WanderMoveHelper noCharacter(nullptr, &detector);
    WayPointHelper noWalker(nullptr);
    noWalker.AddWayPoint(V3(50, 0, 0));
    for (int i = 0; i < 3; ++i) {
        noDetector.Update(testsupport::kFrameMs);
        noCharacter.Update(testsupport::kFrameMs);
        noWalker.Update(testsupport::kFrameMs);
    }
    EXPECT_EQ(noDetector.m_vDirection, Vector3());
    EXPECT_EQ(noCharacter.m_vDirection, Vector3());
    EXPECT_EQ(noWalker.m_vDirection, Vector3());
    EXPECT_EQ(CountLines("WanderMoveHelper: no surface detector"), 1);
    EXPECT_EQ(CountLines("WanderMoveHelper: no character"), 1);
    EXPECT_EQ(CountLines("WayPointHelper: no character"), 1);
}

TEST_F(GroundMoverTest, ClampingAndTolerance)
{
    // ClampToDirValues maps each component to its sign, so -0.25 becomes -1, zero stays 0 and a
    // single raw unit becomes 1.
    Vector3 v(F(-0.25), Fixed(0), Raw(1));
    hvfw::BasicGroundMover::ClampToDirValues(v);
    EXPECT_EQ(v, V3(-1, 0, 1));
    // The tolerance is inclusive: a distance of exactly 2.0 along z counts as equal under F(2),
    // but 2.5 does not.
    EXPECT_TRUE(hvfw::BasicGroundMover::TolerablyEqual(V3(0, 0, 0), V3(0, 0, 2), F(2)));
    EXPECT_FALSE(hvfw::BasicGroundMover::TolerablyEqual(V3(0, 0, 0), V3(0, 0, 2.5), F(2)));
}

TEST_F(GroundMoverTest, WayPointsArePassedOneAFrameWithinTwoInThreeDimensions)
{
    TestCharacter& walker = MakeCharacter(10, 20);
    Vector3 const at = walker.GetPosition();
    struct Case {
        char const* name;
        Vector3 first;
        size_t leftAfter;
        Vector3 direction;
    };
    // A point is passed when it lies within 2.0 of the character, counting all three axes,
    // inclusive. The direction toward an unpassed point is the sign of each component of the
    // offset, so (-5, 7, 0) gives (-1, 1, 0).
    Case const cases[] = {
        {"exactly 2.0 away is reached", at + V3(2, 0, 0), 1, V3(1, 0, 0)},
        {"2.0 and a raw unit is not", at + Vector3(F(2) + Raw(1), Fixed(0), Fixed(0)), 2, V3(1, 0, 0)},
        {"straight above", at + V3(0, -30, 0), 2, V3(0, -1, 0)},
        {"diagonal", at + V3(-5, 7, 0), 2, V3(-1, 1, 0)},
        {"depth counts toward the distance", at + V3(0, 0, 3), 2, V3(0, 0, 1)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        WayPointHelper mover(&walker);
        mover.AddWayPoint(c.first);
        // The second point lies right here, so that passing the first one shows
        // that only one point is passed per frame.
        mover.AddWayPoint(at + V3(1, 0, 0));
        mover.Update(testsupport::kFrameMs);
        EXPECT_EQ(mover.m_WayPoints.size(), c.leftAfter);
        // When the first point is passed in this frame, the mover already steers toward the
        // second, which lies at +1 on x.
        if (c.leftAfter == 1)
            EXPECT_EQ(mover.m_vDirection, V3(1, 0, 0));
        else
            EXPECT_EQ(mover.m_vDirection, c.direction);
        EXPECT_FALSE(mover.m_bArrived);
    }
}

TEST_F(GroundMoverTest, TheLastWayPointArrivesAndResetStartsAfresh)
{
    TestCharacter& walker = MakeCharacter(10, 20);
    Vector3 const at = walker.GetPosition();
    WayPointHelper mover(&walker);
    mover.m_rSpeed = F(1.5);
    mover.AddWayPoint(at + V3(20, 0, 0));
    mover.AddWayPoint(at + V3(1, 1, 0));
    mover.Update(testsupport::kFrameMs);
    // The move velocity is the direction scaled by m_rSpeed: (1, 0, 0) times 1.5.
    EXPECT_EQ(mover.GetMoveVelocity(), V3(1.5, 0, 0));

    // Held: no steering at all.
    mover.m_uHold = 1;
    // Dropping the far point leaves only the near one, which is within reach; with m_uHold set,
    // the update does not pass it and the old direction stays.
    mover.m_WayPoints.pop_front();
    mover.Update(testsupport::kFrameMs);
    EXPECT_EQ(mover.m_vDirection, V3(1, 0, 0));
    mover.m_uHold = 0;
    mover.Update(testsupport::kFrameMs);
    // Passing the last point sets m_bArrived and zeroes both direction and velocity.
    EXPECT_TRUE(mover.m_bArrived);
    EXPECT_EQ(mover.m_vDirection, Vector3());
    EXPECT_EQ(mover.GetMoveVelocity(), Vector3());
    EXPECT_TRUE(mover.m_WayPoints.empty());
    // Without points the direction stays.
    mover.m_vDirection = V3(0, 1, 0);
    mover.Update(testsupport::kFrameMs);
    EXPECT_EQ(mover.m_vDirection, V3(0, 1, 0));

    mover.AddWayPoint(at + V3(9, 9, 9));
    mover.m_uHold = 7;
    // Reset clears arrival, hold, queue and direction but keeps the configured speed.
    mover.Reset();
    EXPECT_FALSE(mover.m_bArrived);
    EXPECT_EQ(mover.m_uHold, 0u);
    EXPECT_TRUE(mover.m_WayPoints.empty());
    EXPECT_EQ(mover.m_vDirection, Vector3());
    EXPECT_EQ(mover.m_rSpeed, F(1.5));
}

} // namespace
} // namespace extras_test
