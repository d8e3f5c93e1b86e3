/*
 * Exercises PathMoveHelper, which walks a character along an engine Path, together with
 * FollowMoveHelper and AnimationHelper's speed pacing. Paths are read from text through
 * Path::Initialise, the way a level supplies them. The mover keeps only a raw pointer to the path,
 * so each test holds the path's owner for as long as it updates. The tests show two phases. While
 * m_bSeekingStart is set, the target moves toward the path's first point by m_rSpeed each update,
 * keeping the depth and counting no time. After that, the target follows the path and elapsed time
 * grows with the GameHost's ticks per frame.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/GameHost.h"
#include "engine/core/Path.h"
#include "framework/extras/AnimationHelper.h"
#include "framework/extras/FollowMoveHelper.h"
#include "framework/extras/PathMoveHelper.h"
#include "ExtrasFixture.h"

namespace extras_test {
namespace {

using hvfw::PathMoveHelper;

// A path read as a level holds it: "count, then x y dx dy value length per point,
// then the trigger count".
std::unique_ptr<hv::Path> ReadPath(std::string const& text)
{
    // The Path is returned in a unique_ptr; tests hand the mover path.get(), so that pointer stays
    // valid only while this owner lives.
    std::unique_ptr<hv::Path> path(new hv::Path());
    std::istringstream in(text);
    path->Initialise(in);
    return path;
}

class PathMoverTest : public ExtrasTest {
protected:
    // A GameHost is created before each test and destroyed after it, so a ticksPerFrame set by one
    // test never reaches the next.
    void SetUp() override
    {
        ExtrasTest::SetUp();
        hv::GameHost::Create();
    }
    void TearDown() override
    {
        hv::GameHost::Destroy();
        ExtrasTest::TearDown();
    }
};

TEST_F(PathMoverTest, SeeksTheStartASpeedAnUpdateThenFollows)
{
    // A straight path from (10, 0) to (110, 0); the character stands at the origin.
    std::unique_ptr<hv::Path> path = ReadPath("2  10 0 1 0 0 0  110 0 1 0 0 100  0");
    ASSERT_FALSE(path->IsEmpty());
    TestCharacter& walker = MakeCharacter(0, 0);
    walker.SetPosition(V3(0, 0, 5));
    PathMoveHelper mover(&walker);
    mover.m_pPath = path.get();
    mover.m_rSpeed = F(4);
    // From the origin the start (10, 0) is 10 away. At speed 4 the target moves to about x = 4,
    // then about 8. On the third update the start is only 2 away, so seeking ends and following
    // begins.
    mover.Update(testsupport::kFrameMs);
    // The engine's normalising is good to a few ten-thousandths.
    EXPECT_NEAR(mover.m_vTarget.x.ToDouble(), 4.0, 0.001);
    EXPECT_EQ(mover.m_vTarget.y, Fixed());
    EXPECT_EQ(mover.m_vTarget.z, F(5)) << "the depth is kept while seeking";
    EXPECT_TRUE(mover.m_bSeekingStart);
    // The walker is moved onto each target by hand, since nothing here runs physics.
    walker.SetPosition(mover.m_vTarget);
    mover.Update(testsupport::kFrameMs);
    EXPECT_NEAR(mover.m_vTarget.x.ToDouble(), 8.0, 0.001);
    EXPECT_EQ(mover.m_vTarget.z, F(5));
    EXPECT_EQ(mover.m_vStartPoint, V2(10, 0));
    EXPECT_EQ(mover.m_rElapsedTime, Fixed()) << "no time passes while seeking";
    walker.SetPosition(mover.m_vTarget);
    mover.Update(testsupport::kFrameMs);
    EXPECT_FALSE(mover.m_bSeekingStart);
    EXPECT_GT(mover.m_vTarget.x, F(10));
    EXPECT_EQ(mover.m_vTarget.z, Fixed());
    // Only the third update counts time, adding one tick's increment; the next test doubles it
    // with two ticks per frame.
    EXPECT_EQ(mover.m_rElapsedTime, Raw(0x444));
}

TEST_F(PathMoverTest, AtTheStartAlreadyItStepsAtOnceAndHoldsTheEnd)
{
    std::unique_ptr<hv::Path> path = ReadPath("3  0 0 1 0 90 0  30 0 1 0 90 30  30 40 0 1 90 70  0");
    TestCharacter& walker = MakeCharacter(0, 0);
    walker.SetPosition(V3(2, 3, 0));
    PathMoveHelper mover(&walker);
    mover.m_pPath = path.get();
    mover.m_rSpeed = F(8);
    // With the character at (2, 3) and an offset of (2, 3), the mover skips seeking and steps on
    // its first update. Targets are path points less the offset, which is why the end point (30,
    // 40) yields (28, 37, 0).
    mover.m_vOffset = V2(2, 3);
    // Two ticks per frame double the time added per update, as the expectation on m_rElapsedTime
    // shows.
    hv::GameHost::s_pGameHost->ticksPerFrame = 2;
    mover.Update(testsupport::kFrameMs);
    EXPECT_FALSE(mover.m_bSeekingStart);
    EXPECT_GT(mover.m_rLength, Fixed());
    EXPECT_EQ(mover.m_vTarget, Vector3(mover.m_vPoint.x - F(2), mover.m_vPoint.y - F(3), Fixed()));
    EXPECT_EQ(mover.m_vStep, mover.m_vPoint - V2(2, 3)) << "the first step counts from the character's place";
    EXPECT_EQ(mover.m_rElapsedTime, Raw(2 * 0x444));
    int updates = 1;
    // The cap of 100 updates keeps a mover that never ends from hanging the test; the assertion
    // after the loop then fails instead.
    while (!mover.m_bEnded && updates < 100) {
        mover.Update(testsupport::kFrameMs);
        ++updates;
    }
    ASSERT_TRUE(mover.m_bEnded);
    // Values of 90: the full speed (and the path's own small extra a step) over 70.0.
    EXPECT_GE(updates, 8);
    EXPECT_LE(updates, 10);
    EXPECT_EQ(mover.m_vPoint, V2(30, 40));
    EXPECT_EQ(mover.m_vTarget, V3(28, 37, 0));
    // Once ended, further updates hold the target and report a zero step.
    mover.Update(testsupport::kFrameMs);
    EXPECT_EQ(mover.m_vTarget, V3(28, 37, 0));
    EXPECT_EQ(mover.m_vStep, Vector2());
}

TEST_F(PathMoverTest, TheCurveParameterPinnedRaw)
{
    // A path of arc length 100.0.
    std::unique_ptr<hv::Path> path = ReadPath("2  0 0 1 0 0 0  100 0 1 0 0 100  0");
    TestCharacter& walker = MakeCharacter(0, 0);
    PathMoveHelper mover(&walker);
    mover.m_pPath = path.get();
    // Speed, value and length are raw fixed-point values, so 4 << 16 is 4.0 and 7 is seven raw
    // units; want is the raw parameter.
    struct Case {
        char const* name;
        int32_t speed, value, length;
        int32_t want;
    };
    // The rows pin this rule: (length + speed / 4 + (3 x speed / 4) x |value| / 90) / 100, where
    // 100 is the path's arc length and each step truncates. For example, 0.11 in raw form is
    // 7208.96, which truncates to 7208.
    Case const cases[] = {
        // (10 + 1 + 0) / 100
        {"value 0 advances a quarter of the speed", 4 << 16, 0, 10 << 16, 7208},
        // (10 + 1 + 3) / 100
        {"value 90 advances the whole speed", 4 << 16, 90 << 16, 10 << 16, 9175},
        {"value -90 the same", 4 << 16, -(90 << 16), 10 << 16, 9175},
        // |30| / 90 = 21845 raw; 3.0 x 21845 raw = 65535 raw; (10 + 1 + 65535 raw) / 100
        {"the quotient before the product", 4 << 16, 30 << 16, 10 << 16, 7864},
        // speed raw 7: 7 >> 2 = 1 and (3 x 7) >> 2 = 5, each shifted on its own, so
        // raw 93 + 6 stays below one hundredth where 93 + 7 would reach it
        {"the quarters shift separately", 7, 90 << 16, 93, 0},
        {"one raw unit further", 7, 90 << 16, 94, 1},
        // 180 gives twice the three quarters
        {"larger values more", 4 << 16, 180 << 16, 0, 4587},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        mover.m_rSpeed = Raw(c.speed);
        mover.m_rValue = Raw(c.value);
        mover.m_rLength = Raw(c.length);
        // GetCurveParameter is called directly on fields set by hand, with no Update, so each row
        // is independent of the one before.
        EXPECT_EQ(mover.GetCurveParameter().GetRaw(), c.want);
    }
}

TEST_F(PathMoverTest, ResetKeepsOffsetAndSpeedAndFacesTheCharactersWay)
{
    std::unique_ptr<hv::Path> path = ReadPath("2  0 0 1 0 0 0  100 0 1 0 0 100  0");
    TestCharacter& walker = MakeCharacter(5, 6);
    PathMoveHelper mover(&walker);
    mover.m_pPath = path.get();
    mover.m_rSpeed = F(3);
    mover.m_vOffset = V2(1, 1);
    for (int i = 0; i < 5; ++i)
        mover.Update(testsupport::kFrameMs);
    walker.SetDirection(hvfw::Facing::eFacingLeft);
    // Reset drops the path, so m_pPath must be assigned again before the next run; speed and
    // offset survive.
    mover.Reset();
    EXPECT_TRUE(mover.m_bSeekingStart);
    EXPECT_FALSE(mover.m_bEnded);
    EXPECT_EQ(mover.m_pPath, nullptr);
    EXPECT_EQ(mover.m_rSpeed, F(3));
    EXPECT_EQ(mover.m_vOffset, V2(1, 1));
    // The new direction comes from the character's facing: (-1, 0) facing left, (1, 0) facing
    // right.
    EXPECT_EQ(mover.m_vDirection, V2(-1, 0));
    EXPECT_EQ(mover.m_vPoint, walker.GetPosition().xy());
    EXPECT_EQ(mover.m_vTarget, Vector3());
    EXPECT_EQ(mover.m_rElapsedTime, Fixed());
    walker.SetDirection(hvfw::Facing::eFacingRight);
    mover.Reset();
    EXPECT_EQ(mover.m_vDirection, V2(1, 0));
}

TEST_F(PathMoverTest, APathWithoutLengthEndsAtItsFirstPointWithoutDividing)
{
    std::unique_ptr<hv::Path> single = ReadPath("1  40 50 1 0 0 0  0");
    std::unique_ptr<hv::Path> empty(new hv::Path());
    TestCharacter& walker = MakeCharacter(5, 6);
    struct Case {
        char const* name;
        hv::Path* path;
        Vector3 want;
    };
    // For one point, the end is that point less the offset, (40 - 1, 50 - 2); without a usable
    // path, the target is the character's own position.
    Case const cases[] = {
        {"one point", single.get(), V3(39, 48, 0)},
        {"no point", empty.get(), walker.GetPosition()},
        {"no path", nullptr, walker.GetPosition()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the debug lines per case lets the count below check that two updates log
        // exactly one PathMoveHelper line.
        device::ClearDebugLines();
        PathMoveHelper mover(&walker);
        mover.m_vOffset = V2(1, 2);
        mover.m_pPath = c.path;
        mover.Update(testsupport::kFrameMs);
        mover.Update(testsupport::kFrameMs);
        EXPECT_EQ(mover.m_vTarget, c.want);
        EXPECT_TRUE(mover.m_bEnded);
        EXPECT_EQ(CountLines("PathMoveHelper:"), 1);
    }
}

TEST_F(PathMoverTest, ANegativeSpeedKeepsSeeking)
{
    std::unique_ptr<hv::Path> path = ReadPath("2  10 0 1 0 0 0  110 0 1 0 0 100  0");
    TestCharacter& walker = MakeCharacter(0, 0);
    PathMoveHelper mover(&walker);
    mover.m_pPath = path.get();
    mover.m_rSpeed = F(-2);
    // A negative speed moves the target away from the start, here 2 to the left of the character,
    // so seeking is still under way on the next update.
    mover.Update(testsupport::kFrameMs);
    EXPECT_TRUE(mover.m_bSeekingStart);
    EXPECT_NEAR(mover.m_vTarget.x.ToDouble(), walker.GetPosition().x.ToDouble() - 2.0, 0.001);
    mover.Update(testsupport::kFrameMs);
    EXPECT_TRUE(mover.m_bSeekingStart);
}

TEST_F(PathMoverTest, TheFollowMoverDoesNothing)
{
    // Process is called with nothing set up; the test passes as long as it returns.
    hvfw::FollowMoveHelper follow;
    follow.Process();
    SUCCEED();
}

using AnimationPacingTest = ExtrasTest;

TEST_F(AnimationPacingTest, PlaybackFollowsTheHorizontalSpeed)
{
    TestCharacter& walker = MakeCharacter(0, 0);
    hvfw::AnimationHelper pacing(&walker);
    hv::Particle& particle = walker.GetParticle();
    struct Case {
        char const* name;
        Fixed vx, reference, idle;
        Fixed want;
    };
    Case const cases[] = {
        {"at the reference speed", F(3), F(3), F(0.5), F(1)},
        {"leftward the same", F(-3), F(3), F(0.5), F(1)},
        {"twice the reference", F(6), F(3), F(1), F(2)},
        {"standing gets the idle speed", Fixed(), F(3), F(0.5), F(0.5)},
        {"too slow to show gets the idle speed", Raw(1), F(3), F(0.25), F(0.25)},
        {"a reference of 0 answers idle", F(3), Fixed(), F(0.5), F(0.5)},
        {"an idle speed of 0 answers 0", F(3), F(3), Fixed(), Fixed()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper derives horizontal speed from position minus old position; the vertical 7 is
        // there to show that it does not count.
        particle.m_vOldPosition = particle.m_vPosition - Vector3(c.vx, F(7), Fixed());
        // Playback speed is |vx| / reference. It falls back to the idle value when the reference
        // is zero or the speed is too slow to show: 6 over 3 gives 2, while one raw unit gives the
        // idle 0.25.
        Fixed const got = pacing.CalculateAnimSpeed(c.reference, c.idle, F(99));
        // The steps truncate: within a few raw units of the exact quotient.
        EXPECT_NEAR(got.GetRaw(), c.want.GetRaw(), 4);
        EXPECT_EQ(got, pacing.CalculateAnimSpeed(c.reference, c.idle, Fixed())) << "the third argument is unused";
    }

    // RestoreDefaultAnimSpeed puts the playback speed back to 1, whatever it was set to.
    walker.GetTileAnimation()->SetPlaybackSpeed(F(2.5));
    pacing.RestoreDefaultAnimSpeed();
    EXPECT_EQ(walker.GetTileAnimation()->GetPlaybackSpeed(), F(1));
}

TEST_F(AnimationPacingTest, TheSpeedTable)
{
    hvfw::AnimationHelper pacing(nullptr);
    EXPECT_EQ(pacing.GetAnimationFrameSpeed(kWalk), F(1));
    // A second entry for the same animation replaces the first, and animations without an entry
    // read 1.
    pacing.AddAnimationFrameSpeed(kWalk, F(0.5));
    pacing.AddAnimationFrameSpeed(kWalk, F(2));
    EXPECT_EQ(pacing.GetAnimationFrameSpeed(kWalk), F(2));
    EXPECT_EQ(pacing.GetAnimationFrameSpeed(kIdle), F(1));
    // Without a character only the table works.
    EXPECT_EQ(pacing.CalculateAnimSpeed(F(3), F(0.5), Fixed()), F(0.5));
    pacing.RestoreDefaultAnimSpeed();
    // After the calls made without a character, exactly one diagnostic line is logged.
    EXPECT_EQ(CountLines("AnimationHelper: no character"), 1);
}

} // namespace
} // namespace extras_test
