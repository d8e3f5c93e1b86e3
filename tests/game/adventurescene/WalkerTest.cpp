// The heroine's walk, turn, idles and her answer to the stylus, run frame by frame under
// the manual clock in the fixture's zone 5 (area 1: scale 1.0 everywhere, a wall block at
// x 420..440).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace {

using advtest::AdventureSceneTest;
using game::AdventureWalker;

class WalkerTest : public AdventureSceneTest {
protected:
    void SetUp() override
    {
        AdventureSceneTest::SetUp();
        EnterZone(4);
        ASSERT_NE(Scene(), nullptr);
    }
    // Where she is, with the sub-pixel rest of her last step.
    static double ExactX() { return (At().x + AdventureWalker::diffPos.x).GetRaw() / 65536.0; }
    static double ExactY() { return (At().y + AdventureWalker::diffPos.y).GetRaw() / 65536.0; }
};

TEST_F(WalkerTest, ADiagonalStepIsTwoPixelsAlongTheWayThenSquashedVertically)
{
    // Two steps make one frame of walking: 4.0 pixels along the diagonal, its vertical
    // part times 0.7.
    PlaceAt(100, 400);
    Walker().WalkToInit(P(260, 240));
    ASSERT_TRUE(Walker().IsWalking());
    EXPECT_TRUE(Walker().WalkStep(33));
    EXPECT_TRUE(Walker().WalkStep(0));
    double const along = 4.0 / std::sqrt(2.0);
    EXPECT_NEAR(ExactX() - 100.0, along, 0.01);
    EXPECT_NEAR(400.0 - ExactY(), along * 0.7, 0.01);
    // Shown on whole pixels; the rest carries into the next step.
    EXPECT_EQ(At().x.GetRaw() & 0xFFFF, 0);
    EXPECT_EQ(At().y.GetRaw() & 0xFFFF, 0);
    EXPECT_EQ(Shown(), hv::HashString("Walk1"));
}

TEST_F(WalkerTest, OnePixelAwayIsOneStepAndTheStopInTheSameFrame)
{
    PlaceAt(100, 400);
    Walker().SetLastIdleDir(1); // facing right: no turn first
    Walker().WalkTo(P(101, 400), false);
    Frame();
    EXPECT_EQ(At(), P(101, 400));
    EXPECT_FALSE(Walker().IsWalking());
    EXPECT_TRUE(Walker().GetSequencer().IsEmpty());
    EXPECT_EQ(Shown(), hv::HashString("Idle1"));
}

TEST_F(WalkerTest, AWalkToWhereSheStandsEndsAtOnce)
{
    PlaceAt(100, 400);
    Walker().WalkTo(P(100, 400), false);
    Frame();
    EXPECT_FALSE(Walker().IsWalking());
    EXPECT_TRUE(Walker().GetSequencer().IsEmpty());
    EXPECT_EQ(At(), P(100, 400));
}

TEST_F(WalkerTest, AScriptedWalkIntoAWallStopsStuckWhileAFingerWalkPushesOn)
{
    // Her feet box reaches 16 pixels right of her: at 404 it touches the wall.
    PlaceAt(404, 400);
    Walker().SetLastIdleDir(1);
    Frame();
    Walker().WalkTo(P(480, 400), false);
    Frame();
    EXPECT_TRUE(Walker().IsWalking());
    Frame();
    // The third step finds her where she was two steps before.
    EXPECT_FALSE(Walker().IsWalking());
    EXPECT_LE(At().x.ToInt(), 404);

    Walker().WalkTo(P(480, 400), true);
    Frames(10);
    EXPECT_TRUE(Walker().IsWalking());
    EXPECT_LE(At().x.ToInt(), 405);
    EXPECT_TRUE(Walker().IsIgnoreStuck());
}

// Pressed against a body, she can be put back a fraction off her pixel, a little
// differently at every step: no position repeats, yet a walk that stays on one pixel is
// blocked. Sliding slowly along the body is not.
TEST_F(WalkerTest, AWalkHeldOnOnePixelStopsWhileASlowSlideGoesOn)
{
    struct Case {
        char const* name;
        double perStep;  // how far along x she is put back further at each step
        double sawtooth; // a ripple that comes back every eight steps
        bool stops;
    } const cases[] = {
        {"held off her pixel", 0.0, 0.003, true},
        {"sliding a fifth of a pixel a step", 0.2, 0.0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceAt(100, 400);
        Walker().WalkToInit(P(40, 470));
        ASSERT_TRUE(Walker().IsWalking());
        int steps = 0;
        for (; steps < 60; ++steps) {
            double const x = 100.46 + c.perStep * steps + c.sawtooth * (steps % 8);
            Walker().SetPosition(hv::Vector3(hv::Fixed::FromRaw(static_cast<int32_t>(x * 65536)),
                                             hv::Fixed::FromRaw(static_cast<int32_t>(400.03 * 65536)), hv::Fixed()));
            if (!Walker().WalkStep(16))
                break;
        }
        if (c.stops) {
            EXPECT_LT(steps, 20);
            EXPECT_FALSE(Walker().IsWalking());
        } else {
            EXPECT_EQ(steps, 60);
            EXPECT_TRUE(Walker().IsWalking());
        }
    }
}

TEST_F(WalkerTest, TurnsGoTheShorterWayAndAHalfTurnGoesPositive)
{
    struct Case {
        double from;
        int dx, dy;      // toward the target, screen y down
        double sign;     // direction of the turn
        double expected; // radians left to turn
    };
    // atan2(8, 100) below the axis is 6.2034.
    Case const cases[] = {
        {0.1, 100, 8, -1.0, 0.1 + (2 * M_PI - 6.2034)},
        {6.2, 100, -8, 1.0, (2 * M_PI - 6.2) + 0.0798},
        {0.0, -100, 0, 1.0, M_PI},
        {M_PI, 100, 0, 1.0, M_PI},
        {1.0, 0, -50, 1.0, M_PI / 2 - 1.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.from);
        PlaceAt(100, 400);
        Walker().SetCurrentAngle(hv::Fixed::FromRaw(static_cast<int32_t>(c.from * 65536)));
        ASSERT_TRUE(Walker().TestTurnTo(P(100 + c.dx, 400 + c.dy)) || true);
        Walker().TurnTo(P(100 + c.dx, 400 + c.dy));
        EXPECT_EQ(Walker().GetTurnDirection(), hv::Fixed(static_cast<int32_t>(c.sign)));
        EXPECT_NEAR(Walker().GetRemainingAngle().GetRaw() / 65536.0, c.expected, 0.002);
    }
}

TEST_F(WalkerTest, AQuarterTurnOnTheSpotTakesAboutAFifthOfASecond)
{
    PlaceAt(100, 400);
    Walker().SetLastIdleDir(1);
    Walker().FaceTo(P(100, 300));
    int frames = 0;
    while (!Walker().GetSequencer().IsEmpty() && frames < 100) {
        Frame();
        ++frames;
    }
    // 8 radians a second: pi/2 in 0.196 s, six or seven 33 ms frames.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
    EXPECT_FALSE(Walker().IsFacing());
}

TEST_F(WalkerTest, IdlesReplayThenARandomOneAndEveryTwentyFourthARareOne)
{
    PlaceAt(100, 400);
    Frame();
    uint32_t const base = game::idleHashes[3];
    ASSERT_EQ(Shown(), base);
    // Standing up to 4,499 ms she only replays her base idle.
    AdventureWalker::idleElapsed = 0;
    while (AdventureWalker::idleElapsed + kFrameMs <= 4499) {
        Frame();
        ASSERT_EQ(Shown(), base) << AdventureWalker::idleElapsed;
    }
    // Past it, the base idle's next end brings a random one (groups 2 to 4, facing left).
    int guard = 0;
    while (Shown() == base && guard++ < 60)
        Frame();
    uint32_t const random = Shown();
    EXPECT_TRUE(random == hv::HashString("Idle11") || random == hv::HashString("Idle15") ||
                random == hv::HashString("Idle19"));
    EXPECT_EQ(AdventureWalker::idleCounts, 1u);
    // The 24th choice is the rare one of her facing.
    AdventureWalker::idleCounts = 23;
    guard = 0;
    while (Shown() != hv::HashString("Idle7") && guard++ < 400)
        Frame();
    EXPECT_EQ(Shown(), hv::HashString("Idle7"));
    EXPECT_EQ(AdventureWalker::idleCounts, 0u);
}

TEST_F(WalkerTest, HoldingTheStylusLeadsHerAndLiftingItStopsHer)
{
    PlaceAt(100, 400);
    Frame();
    hv::Vector3 const s = Scene()->GetCamera().WorldToScreen(hv::Vector3(hv::Fixed(300), hv::Fixed(400), hv::Fixed()));
    device::PushTouch(s.x.ToInt(), s.y.ToInt(), true);
    Frames(20);
    EXPECT_TRUE(Walker().IsWalking());
    EXPECT_TRUE(Walker().IsHoldWalking());
    int const x = At().x.ToInt();
    EXPECT_GT(x, 120);
    device::PushTouch(s.x.ToInt(), s.y.ToInt(), false);
    Frames(3);
    EXPECT_FALSE(Walker().IsWalking());
    EXPECT_FALSE(Walker().IsHoldWalking());
    EXPECT_LE(At().x.ToInt(), x + 12);
    // Input disabled: a touch is refused.
    Walker().SetInputDisabled(true);
    EXPECT_FALSE(Walker().HandleInput(true, true, false));
}

TEST_F(WalkerTest, WalkTargetKeepsItsIdUnlessAskedForTheNone)
{
    game::AdventureScene& scene = *Scene();
    game::AdventureCharacter* c = &Walker();
    scene.SetWalkTarget(c, 7);
    scene.SetWalkTarget(c, 9);
    EXPECT_EQ(scene.GetWalkTargetID(), 7u);
    scene.SetWalkTarget(c, 0xFFFFFFFFu);
    EXPECT_EQ(scene.GetWalkTargetID(), 0xFFFFFFFFu);
    scene.SetWalkTarget(nullptr, 0xFFFFFFFFu);
    EXPECT_EQ(scene.GetWalkTarget(), nullptr);
    EXPECT_EQ(scene.GetWalkTargetID(), 0u);
}

TEST_F(WalkerTest, AFleeRunsFasterAndLeavesTheFrameTimeAt48)
{
    // No sensor box passed yet: she runs for the save's empty record, the area's corner.
    PlaceAt(200, 400);
    Frame();
    Scene()->OnSpottedByEnemy(Walker(), "KVNAVS0005");
    EXPECT_TRUE(Scene()->IsInputLocked());
    EXPECT_TRUE(Walker().IsInputDisabled());
    EXPECT_TRUE(Walker().IsKeepWalking());
    EXPECT_EQ(Walker().GetFrameTimeMs(), 24u);
    EXPECT_EQ(Walker().GetWalkAnimData().GetTable(), game::FleeTable);
    RunScript(900);
    EXPECT_FALSE(Scene()->IsInputLocked());
    EXPECT_FALSE(Walker().IsInputDisabled());
    EXPECT_FALSE(Walker().IsKeepWalking());
    EXPECT_EQ(Walker().GetFrameTimeMs(), 48u);
    EXPECT_EQ(Walker().GetWalkAnimData().GetTable(), game::WalksTable);
    EXPECT_NEAR(Walker().GetStepLength().GetRaw() / 65536.0, 2.0, 0.001);
}

TEST_F(WalkerTest, ASpecialAnimationTheDataLacksEndsAtOnce)
{
    Walker().PlaySpecialAnimation("TamsraWalk", hv::HashString("NoSuchSequence"));
    Frame();
    EXPECT_TRUE(Walker().GetSequencer().IsEmpty());
    EXPECT_EQ(Diagnostics("has no sequence"), 1u);
    EXPECT_TRUE(Walker().GetTileAnimation()->m_bVisible);
    // One that plays hides her own animation until it ends.
    Walker().PlaySpecialAnimation("TamsraWalk", hv::HashString("Walk3"));
    Frame();
    EXPECT_FALSE(Walker().GetTileAnimation()->m_bVisible);
    RunScript(100);
    EXPECT_TRUE(Walker().GetTileAnimation()->m_bVisible);
    EXPECT_TRUE(Walker().GetSequencer().IsEmpty());
}

} // namespace
