/*
 * Tests WanderFlightHelper, which picks a flier's direction each frame from a ground probe, sight
 * rays, surface contacts, world bounds and a timer that alternates level flight with climbs and
 * dives. The fixture builds one flier at (100, 100), a SurfaceDetector on its hull and a
 * SightHelper, and wires all three into the helper. TearDown destroys the helpers before the
 * character they point at. Fly runs the helper's Update and hands the chosen direction back to the
 * character. Fly never steps the engine, so the flier stays where it is and every box can be
 * placed relative to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameHost.h"
#include "framework/extras/SightHelper.h"
#include "framework/extras/SurfaceDetector.h"
#include "framework/extras/WanderFlightHelper.h"
#include "ExtrasFixture.h"

namespace extras_test {
namespace {

using hvfw::SightHelper;
using hvfw::SurfaceDetector;
using hvfw::WanderFlightHelper;

// A flier at (100, 100) in a world with a "Platform" pool, flying right and level.
class FlierTest : public ExtrasTest {
protected:
    void SetUp() override
    {
        ExtrasTest::SetUp();
        // GameHost is created first, because the tests seed and draw the helper's random choices
        // through it.
        hv::GameHost::Create();
        m_pPlatform = m_Pools.AddDefinition("Platform", 0xFFFFFFFFu, false);
        // No pool is passed, so the flier's own hull stays out of every pool, Platform included.
        m_pFlier = &MakeCharacter(100, 100);
        m_pFlier->SetMoveDirection(V3(1, 0, 0));
        m_pDetector.reset(new SurfaceDetector(m_pFlier->GetCollisionHull(), nullptr));
        m_pSight.reset(new SightHelper(*m_pFlier));
        m_pMover.reset(new WanderFlightHelper(m_pFlier, m_pDetector.get()));
        m_pMover->m_vDirection = V3(1, 0, 0);
        m_pMover->SetupSightDetecting(m_pSight.get(), F(30));
    }

    void TearDown() override
    {
        m_pMover.reset();
        m_pSight.reset();
        m_pDetector.reset();
        hv::GameHost::Destroy();
        ExtrasTest::TearDown();
    }

    // One frame as its owner runs it: the mover decides, the character is told.
    void Fly(uint32_t dt = testsupport::kFrameMs)
    {
        // The direction the helper reads here is the one passed on by the previous Fly.
        m_pMover->Update(dt);
        m_pFlier->SetMoveDirection(m_pMover->m_vDirection);
    }

    Vector3 At() { return m_pFlier->GetPosition(); }

    // A wall of the "Platform" pool whose near side lies this far from the flier.
    void WallLeft(double gap) { AddBox(m_pPlatform, At().x.ToDouble() - gap - 4, At().y.ToDouble(), 8, 8); }
    // Each wall is 8 across and centred gap + 4 away, so its near edge lies at exactly gap. For
    // gap 20 at x 100, WallLeft centres at 76 with its right edge at 80. Distances are taken from
    // the position, which is the bottom of the flier's box.
    void WallRight(double gap) { AddBox(m_pPlatform, At().x.ToDouble() + gap + 4, At().y.ToDouble(), 8, 8); }
    void Ceiling(double gap) { AddBox(m_pPlatform, At().x.ToDouble(), At().y.ToDouble() - gap - 4, 8, 8); }
    // Ground's box is 60 wide so it reaches under the flier. For Ground(39) at y 100, the box
    // centres at 143 and its top edge is at 139.
    void Ground(double gap) { AddBox(m_pPlatform, At().x.ToDouble(), At().y.ToDouble() + gap + 4, 60, 8); }

    hv::CollisionPool* m_pPlatform = nullptr;
    TestCharacter* m_pFlier = nullptr;
    std::unique_ptr<SurfaceDetector> m_pDetector;
    std::unique_ptr<SightHelper> m_pSight;
    std::unique_ptr<WanderFlightHelper> m_pMover;
};

TEST_F(FlierTest, GroundWithinFortyBelowMakesItClimbAndRestartsTheTimer)
{
    // With no sight helper, the climb in this test can come only from the ground probe.
    m_pMover->SetupSightDetecting(nullptr, F(30));
    EXPECT_FALSE(m_pMover->m_VerticalTimer.IsRunning());
    EXPECT_EQ(m_pMover->m_VerticalTimer.m_rPeriod, F(5));
    // The test places the probe's reach between 39 and 41: ground at 41 changes nothing, while
    // ground at 39 makes the flier climb.
    Ground(41);
    Fly();
    EXPECT_EQ(m_pMover->m_vDirection, V3(1, 0, 0)) << "ground 41.0 below is out of reach";
    EXPECT_FALSE(m_pMover->m_VerticalTimer.IsRunning());

    // Leaving one second on the timer shows the climb restarting it at its full period of 5.
    m_pMover->m_VerticalTimer.m_rRemaining = F(1);
    Ground(39);
    Fly();
    EXPECT_EQ(m_pMover->m_vDirection, V3(1, -1, 0));
    EXPECT_EQ(m_pMover->m_vContactSide.y, F(1));
    EXPECT_TRUE(m_pMover->m_VerticalTimer.IsRunning());
    EXPECT_EQ(m_pMover->m_VerticalTimer.m_rRemaining, F(5));
    // The move direction is read before the owner passes the new one on.
    EXPECT_EQ(m_pMover->m_rLastVerticalMove, Fixed());
    Fly();
    EXPECT_EQ(m_pMover->m_rLastVerticalMove, F(-1));
}

TEST_F(FlierTest, AFlierNotMovingSidewaysPicksASideByTheGenerator)
{
    // Each seed is drawn once to learn the answer, then set again, so the helper's own draw sees
    // the same first number. A draw of 1 means right; anything else means left.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        hv::GameHost::SetRandomSeed(seed);
        int const wantX = hv::GameHost::GetRandomU32(2) == 1 ? 1 : -1;
        hv::GameHost::SetRandomSeed(seed);
        m_pFlier->SetMoveDirection(V3(0, 0, 0));
        m_pMover->m_vDirection = Vector3();
        Fly();
        EXPECT_EQ(m_pMover->m_vDirection, V3(wantX, 0, 0));
    }
}

TEST_F(FlierTest, SightRaysTurnItAwayAndBothSidesBlockedStopOnlyAChangeAsked)
{
    struct Case {
        char const* name;
        bool left, right, up, down;
        int moveX;
        Vector3 want;
    };
    Case const cases[] = {
        {"left blocked", true, false, false, false, -1, V3(1, 0, 0)},
        {"right blocked", false, true, false, false, 1, V3(-1, 0, 0)},
        {"both sides blocked keep a set course", true, true, false, false, 1, V3(1, 0, 0)},
        {"both sides blocked stop a random start", true, true, false, false, 0, V3(0, 0, 0)},
        {"ceiling", false, false, true, false, 1, V3(1, 1, 0)},
        {"floor within sight but beyond the probe", false, false, false, true, 1, V3(1, -1, 0)},
        {"ceiling and floor keep level flight", false, false, true, true, 1, V3(1, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's own methods give each case a fresh world. The first call tears down what
        // gtest's SetUp built, and gtest's TearDown closes the last case.
        TearDown();
        SetUp();
        if (c.left)
            WallLeft(20);
        if (c.right)
            WallRight(20);
        if (c.up)
            Ceiling(20);
        // Ground at 40.5 is beyond the probe's 40 but within the sight distance of 45 set below,
        // so this case shows sight alone turning the flier down.
        if (c.down)
            Ground(40.5);
        m_pMover->m_rSightDistance = F(45);
        m_pFlier->SetMoveDirection(V3(c.moveX, 0, 0));
        m_pMover->m_vDirection = V3(c.moveX, 0, 0);
        Fly();
        EXPECT_EQ(m_pMover->m_vDirection, c.want);
    }
}

TEST_F(FlierTest, ContactsAndBoundsComeLastAndTheBoundsWin)
{
    // The flier flies left and level at the start of every case.
    struct Case {
        char const* name;
        bool boundsOnly;
        bool wallLeft; // 10.0 to its left, within sight
        bool touchLeft, touchBelow;
        double left, top, right, bottom;
        Vector3 want;
    };
    // The flier is at (100, 100). A left bound of 120 lies to its right and a right bound of 90
    // lies to its left. A top bound of 120 lies below it and a bottom bound of 80 above it,
    // because y grows downward. In the second case the right bound turns the flier left, although
    // touching left on its own turns it right, as the third case shows.
    Case const cases[] = {
        {"left of the left bound with the left ray blocked", false, true, false, false, 120, 0, 300, 300,
         V3(1, 0, 0)},
        {"right of the right bound while touching left", false, false, true, false, 0, 0, 90, 300, V3(-1, 0, 0)},
        {"touching left inside the bounds", false, false, true, false, 0, 0, 300, 300, V3(1, 0, 0)},
        {"touching below", false, false, false, true, 0, 0, 300, 300, V3(-1, -1, 0)},
        {"above the top bound", false, false, false, false, 0, 120, 300, 300, V3(-1, 1, 0)},
        {"below the bottom bound", false, false, false, false, 0, 0, 300, 80, V3(-1, -1, 0)},
        {"exactly on the bounds is inside", false, false, false, false, 100, 100, 100, 100, V3(-1, 0, 0)},
        {"bounds only: sight and contacts are ignored", true, true, true, true, 0, 0, 300, 300, V3(-1, 0, 0)},
        {"bounds only: the bounds still turn it", true, true, true, false, 120, 0, 300, 300, V3(1, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.wallLeft)
            WallLeft(10);
        m_pFlier->SetMoveDirection(V3(-1, 0, 0));
        m_pMover->m_vDirection = V3(-1, 0, 0);
        m_pMover->m_bBoundsOnly = c.boundsOnly;
        // Contacts are faked by setting the detector's flags directly rather than by placing a
        // touching box.
        m_pDetector->m_bTouchingLeft = c.touchLeft;
        m_pDetector->m_bTouchingBelow = c.touchBelow;
        m_pMover->m_rBoundsLeft = F(c.left);
        m_pMover->m_rBoundsTop = F(c.top);
        m_pMover->m_rBoundsRight = F(c.right);
        m_pMover->m_rBoundsBottom = F(c.bottom);
        Fly();
        EXPECT_EQ(m_pMover->m_vDirection, c.want);
    }
}

TEST_F(FlierTest, BoundsOnlyTheGroundProbeStillCounts)
{
    m_pMover->m_bBoundsOnly = true;
    m_pMover->m_pSurfaceDetector = nullptr; // not needed when only the bounds count
    // Ground at 30 is within the probe's reach, and with the detector cleared the test expects
    // both the climb and no complaint about it.
    Ground(30);
    Fly();
    EXPECT_EQ(m_pMover->m_vDirection, V3(1, -1, 0));
    EXPECT_EQ(CountLines("no surface detector"), 0);
}

TEST_F(FlierTest, LevelFiveSecondsThenAClimbOrDiveOfThree)
{
    // Sight is dropped and no box is placed, so the timer is the only thing left to change the
    // vertical direction.
    m_pMover->SetupSightDetecting(nullptr, F(30));
    hv::GameHost::SetRandomSeed(7);
    m_pMover->m_VerticalTimer.Start();
    // 20 s in frames of 100 ms: note the frame of every vertical change.
    std::vector<int> changes;
    std::vector<int> ys;
    Fixed y = m_pMover->m_vDirection.y;
    // Phases alternate between 51 level frames and 31 vertical ones, so changes fall at 51, 82,
    // 133 and 164. The next change would come at 215, past the last frame.
    for (int frame = 1; frame <= 200; ++frame) {
        Fly(100);
        if (m_pMover->m_vDirection.y != y) {
            changes.push_back(frame);
            y = m_pMover->m_vDirection.y;
            ys.push_back(y.ToInt());
        }
    }
    // A 100 ms frame takes 6553 raw off the timer: 5.0 lasts 51 frames, 3.0 lasts 31.
    ASSERT_EQ(changes, (std::vector<int>{51, 82, 133, 164}));
    // The seed fixes which way each vertical phase goes; the test checks only that those phases
    // are not level.
    EXPECT_NE(ys[0], 0);
    EXPECT_EQ(ys[1], 0);
    EXPECT_NE(ys[2], 0);
    EXPECT_EQ(ys[3], 0);
    EXPECT_EQ(m_pMover->m_VerticalTimer.m_rPeriod, F(5));

    // Disabled, its timer stands still too.
    Fixed const left = m_pMover->m_VerticalTimer.m_rRemaining;
    // Fly still calls Update here, yet the test expects a disabled helper to leave the timer
    // untouched even over a full second.
    m_pMover->SetEnabled(false);
    Fly(1000);
    EXPECT_EQ(m_pMover->m_VerticalTimer.m_rRemaining, left);
}

TEST_F(FlierTest, VelocityByPhaseAndGravity)
{
    // Each component is scaled by the direction. For level flight, x is 1 × 2, and the y of 0.5 is
    // set against gravity: gravity of 0.8 down gives -0.5, and -0.8 gives +0.5. A gravity with no
    // y, or gravity switched off, gives 0. The z of 0.25 shows only where the direction's z is 1.
    // Climbing gives -1 × 1 and -1 × 3.
    m_pMover->m_vLevelSpeed = V3(2, 0.5, 0.25);
    m_pMover->m_vClimbSpeed = V3(1, 3, 0);
    m_pMover->m_vDiveSpeed = V3(1.5, 4, 0);
    struct Case {
        char const* name;
        Vector3 direction;
        Vector2 gravity;
        bool gravityOff;
        Vector3 want;
    };
    Case const cases[] = {
        {"level against gravity down", V3(1, 0, 1), V2(0, 0.8), false, V3(2, -0.5, 0.25)},
        {"level with gravity off", V3(-1, 0, 0), V2(0, 0.8), true, V3(-2, 0, 0)},
        {"level without gravity y", V3(1, 0, 0), V2(0.5, 0), false, V3(2, 0, 0)},
        {"level against gravity up", V3(1, 0, 0), V2(0, -0.8), false, V3(2, 0.5, 0)},
        {"climbing", V3(-1, -1, 0), V2(0, 0.8), false, V3(-1, -3, 0)},
        {"diving", V3(1, 1, 0), V2(0, 0.8), false, V3(1.5, 4, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_pMover->m_vDirection = c.direction;
        m_pFlier->m_vGravity = c.gravity;
        m_pFlier->m_bGravityOff = c.gravityOff;
        // No Fly or engine step runs, so each case reads only the fields it has just set.
        EXPECT_EQ(m_pMover->GetMoveVelocity(), c.want);
    }
}

TEST_F(FlierTest, WithoutAPlatformPoolNothingBlocksButTheBoundsHold)
{
    // A second world whose pools lack "Platform".
    hv::CollisionPoolMap pools(m_Engine);
    // Every object of this second world is a local, declared so that the mover, the sight helper
    // and the flier are destroyed before the context and the pools they use.
    hv::CollisionPool* ground = pools.AddDefinition("Ground", 0xFFFFFFFFu, false);
    hv::PhysicsContext physics{&m_Engine, &pools};
    hv::ContextPool context{1, nullptr, nullptr, nullptr, &physics, nullptr};
    // It is built by hand rather than through MakeCharacter, so it never joins m_Characters, and
    // its hull stays in no pool.
    TestCharacter flier(context, m_pData.get(), nullptr, true);
    flier.SetPosition(V3(100, 100));
    flier.Init();
    flier.SetMoveDirection(V3(1, 0, 0));
    // The floor lies 10 below the flier, within the sight distance of 30, but it sits in the
    // Ground pool. The test expects the helper to ignore it and to log the lack of a Platform pool
    // once over three updates.
    hv::RectangleHull& floor = AddBox(ground, 100, 110, 60, 8);
    SightHelper sight(flier);
    // The detector passed in is the fixture's, built on the fixture flier's hull rather than on
    // this one.
    WanderFlightHelper mover(&flier, m_pDetector.get(), &sight);
    mover.m_rSightDistance = F(30);
    mover.m_vDirection = V3(1, 0, 0);
    // A right bound of 90 puts the flier at 100 past it, which turns it left.
    mover.m_rBoundsRight = F(90);
    for (int i = 0; i < 3; ++i) {
        mover.Update(testsupport::kFrameMs);
        flier.SetMoveDirection(mover.m_vDirection);
    }
    EXPECT_EQ(mover.m_vDirection, V3(-1, 0, 0));
    EXPECT_EQ(CountLines("no \"Platform\" pool"), 1);
    // The floor's pool ends with this test: take the box out before the fixture's teardown.
    ground->removeHull(&floor);
    m_Engine.ProcessAllocation();
    m_Boxes.pop_back();
}

} // namespace
} // namespace extras_test
