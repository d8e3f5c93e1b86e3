// The riding runner frame by frame in its scene: the start ramp, jumps and landings,
// speed steps, stumbles and the recovery, contacts by pool and the ride off.
#include "src/common/activity/minigames/a1/A1Bear.h"

#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/CollisionPoolMap.h"
#include "tests/game/minigames/A1Fixture.h"
#include "tests/game/minigames/A1SceneTestAccess.h"

namespace {

using game::A1Bear;

// Converts pixels per second to the truncated 16.16 raw value that the fixed type stores. For
// example, 180 becomes 11796480, and 8.997802734375 becomes exactly 589680.
int32_t SpeedRaw(double pixelsPerSecond)
{
    return static_cast<int32_t>(pixelsPerSecond * 65536.0);
}

class A1BearTest : public A1Test {
protected:
    // The ride, then the runner back at a standstill with nothing queued.
    void Standstill()
    {
        Start();
        Ride();
        Freeze();
        Scene()->StopRunning();
        // Forcing eIdle last overrides whatever state the ride left, so each test built on this
        // helper starts from the same state.
        Bear().SetState(A1Bear::eIdle);
    }
    static hv::TileAnimation* Anim() { return Bear().Anim(); }
    static bool Playing(char const* sequence) { return Anim()->GetCurrentSequenceHash() == hv::HashString(sequence); }
    // Builds a contact whose first pool is the scene's pool of that name, with every other field
    // left at its default.
    static hv::CollisionInfo ContactWith(char const* pool)
    {
        hv::CollisionInfo info;
        info.m_pFirstPool = Scene()->GetCollisionPoolMap().GetPool(hv::HashString(pool));
        return info;
    }
};

TEST_F(A1BearTest, TheRunnerIsARecordOfItsOwnUnderTheEntity)
{
    Start();
    // The type record carries the name A1Bear, uses the hash of that name as its id, and points at
    // the entity's record as its parent. The animation is drawn at depth 700.
    EXPECT_STREQ(Bear().GetTypeInfo()->m_pName, "A1Bear");
    EXPECT_EQ(Bear().GetTypeInfo()->m_uId, hv::HashString("A1Bear"));
    EXPECT_EQ(Bear().GetTypeInfo()->m_pParent, &hv::Entity::typeInfo);
    EXPECT_EQ(Anim()->GetDepth(), hv::Fixed(700));
}

TEST_F(A1BearTest, FromAStandstillItRampsUpThenMayJump)
{
    Standstill();
    Scene()->StartRunning(true);
    // Ten steps of 1.1 on 12 frames a second, at once.
    EXPECT_EQ(Anim()->GetFramesPerSecond().GetRaw(), 2039623);
    // 2039623 raw is about 31.122 frames a second, a little under 12 × 1.1^10 ≈ 31.125 because
    // each fixed-point step truncates. "StartRunning" plays first, and "Running" follows when it
    // ends.
    EXPECT_TRUE(Playing("StartRunning"));
    ASSERT_TRUE(FramesUntil([] { return Playing("Running"); }, 100));
    // Running starts from speed 0, and each of the next ten updates adds 18, so the tenth reaches
    // 180.
    EXPECT_EQ(Bear().m_rSpeed, hv::Fixed(0));
    for (int i = 1; i <= 10; ++i) {
        Frame();
        EXPECT_EQ(Bear().m_rSpeed, hv::Fixed(18 * i)) << i;
    }
    // Looping switches on only on the update after the ramp ends, and m_bCanJump becomes 1 one
    // update after that.
    EXPECT_FALSE(Anim()->GetLoop());
    Frame();
    EXPECT_TRUE(Anim()->GetLoop());
    EXPECT_EQ(Bear().m_bCanJump, 0);
    Frame();
    EXPECT_EQ(Bear().m_bCanJump, 1);
    // Started already: a second start changes nothing.
    Scene()->StartRunning(true);
    // A second StartRunning while already running queues nothing on the bear's sequencer.
    EXPECT_TRUE(Bear().GetSequencer().IsEmpty());
}

TEST_F(A1BearTest, AJumpLandsWithItsSoundTheUpdateAfterTheTakeOff)
{
    Start();
    Ride();
    device::ClearAudioRecords();
    // The jump leaves the ground at once, but the landing sound and the move to eLand both wait
    // for the next update.
    Bear().SetState(A1Bear::eJump);
    EXPECT_TRUE(Playing("Jump"));
    EXPECT_EQ(Bear().m_eState, A1Bear::eJump);
    EXPECT_EQ(Bear().m_bOnGround, 0);
    EXPECT_EQ(Count(Started(), "SFX_BearLanding"), 0u);
    Frame();
    EXPECT_EQ(Bear().m_eState, A1Bear::eLand);
    EXPECT_EQ(Count(Started(), "SFX_BearLanding"), 1u);
    // Off the ground in the middle of the jump: the box has risen.
    ASSERT_TRUE(FramesUntil([] { return Anim()->GetCurrentFrame() >= 4; }, 30));
    // By frame 4 of the jump, the hotspot's bottom is above y 200.
    EXPECT_LT(Bear().GetHotspot().bottom, hv::Fixed(200));
    ASSERT_TRUE(FramesUntil([] { return Bear().m_eState == A1Bear::eIdle; }, 60));
    EXPECT_TRUE(Playing("Running"));
    // Back in eIdle, the run sequence loops again at 24 frames a second, and ground contact
    // returns within five updates.
    EXPECT_EQ(Anim()->GetFramesPerSecond(), hv::Fixed(24));
    EXPECT_TRUE(Anim()->GetLoop());
    ASSERT_TRUE(FramesUntil([] { return Bear().m_bOnGround != 0; }, 5));
}

TEST_F(A1BearTest, WithoutLeaveToJumpOnlyTheStateChanges)
{
    Standstill();
    // From the standstill with the bear on the ground, eJump only stores the state: there is no
    // Jump sequence, no take-off and nothing queued.
    Bear().m_bOnGround = 1;
    Bear().SetState(A1Bear::eJump);
    EXPECT_EQ(Bear().m_eState, A1Bear::eJump);
    EXPECT_FALSE(Playing("Jump"));
    EXPECT_EQ(Bear().m_bOnGround, 1);
    EXPECT_TRUE(Bear().GetSequencer().IsEmpty());
}

TEST_F(A1BearTest, EachSpeedStepAddsAFixedShareOfTheDefault)
{
    Start();
    Freeze();
    A1Bear& b = Bear();
    // Starts at speed 180 and playback 1, where the total increase reads 2 before any wisp.
    b.m_rSpeed = hv::Fixed(180);
    Anim()->SetPlaybackSpeed(hv::Fixed(1));
    EXPECT_EQ(b.GetTotalSpeedIncreasePercent(), hv::Fixed(2));
    // The raws 68812, 72251 and 75862 are about 1.05, 1.1025 and 1.1576. Playback compounds by
    // roughly 1.05 per wisp, while the speed rises by the same 589680 raw each time.
    int32_t const playback[] = {68812, 72251, 75862};
    for (int i = 0; i < 3; ++i) {
        b.WispCollected();
        EXPECT_EQ(b.m_rSpeed.GetRaw(), SpeedRaw(180) + (i + 1) * SpeedRaw(8.997802734375)) << i;
        EXPECT_EQ(Anim()->GetPlaybackSpeed().GetRaw(), playback[i]) << i;
        if (i == 0) {
            EXPECT_EQ(b.m_rSpeedFactor.GetRaw(), 68812);
            EXPECT_EQ(b.GetTotalSpeedIncreasePercent().GetRaw(), 134348);
        }
    }
    // Counted wisps compound; none counted only recompute the factor.
    b.m_rSpeed = hv::Fixed(180);
    // With the speed back at 180, recomputing gives a factor of exactly 1.
    b.CalcMidairSpeedIncrease();
    EXPECT_EQ(b.m_rSpeedFactor, hv::Fixed(1));
}

TEST_F(A1BearTest, AStumbleWindsTheSpeedDownThenTheRecoveryRampsItBack)
{
    struct Case {
        double speed;
        std::vector<double> after; // the speed after each update of the wind-down
        double recovered;
    };
    // Each listed value is the raw speed after one more update. On some updates 60 comes off and
    // on others nothing does, and the speed can end below zero, as -51.002197265625 does in the
    // second case. That case then recovers to 182.997802734375, not to its starting
    // 188.997802734375.
    Case const cases[] = {
        {180.0, {120.0, 120.0, 60.0, 0.0}, 180.0},
        {188.997802734375, {128.997802734375, 128.997802734375, 68.997802734375, 68.997802734375, 8.997802734375,
                            -51.002197265625},
         182.997802734375},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.speed);
        Start();
        Ride();
        Freeze();
        Bear().m_rSpeed = hv::Fixed::FromRaw(SpeedRaw(c.speed));
        // The factor is set to match the forced speed, so the stumble starts from consistent
        // values.
        Bear().m_rSpeedFactor = Bear().m_rSpeed / Bear().m_rBearDefaultSpeed;
        device::ClearAudioRecords();
        Bear().OnCollision(ContactWith("Obstacle"));
        EXPECT_EQ(Bear().m_eState, A1Bear::eStumble);
        EXPECT_TRUE(Playing("Stumble"));
        EXPECT_EQ(Anim()->GetPlaybackSpeed(), hv::Fixed(1));
        // Outside the demonstration, a stumble pauses the round clock, sets the scene's stumble
        // flag and clears m_bHasStartedRunning.
        EXPECT_TRUE(Inside(*Scene()).m_GameTimer.IsPaused());
        EXPECT_EQ(Inside(*Scene()).m_bBearStumbled, 1);
        EXPECT_EQ(Bear().m_bHasStartedRunning, 0);
        for (double want : c.after) {
            Frame();
            EXPECT_EQ(Bear().m_rSpeed.GetRaw(), SpeedRaw(want));
        }
        // The stumble sound, the end of "Stumble", the recovery and the restart.
        ASSERT_TRUE(FramesUntil([] { return Bear().m_eState == A1Bear::eRecover; }, 200));
        // Each of the two stumble sounds has started exactly once by the time the recovery begins.
        EXPECT_EQ(Count(Started(), "SFX_MumObstacle"), 1u);
        EXPECT_EQ(Count(Started(), "SFX_ImpactRide"), 1u);
        ASSERT_TRUE(
            FramesUntil([] { return Bear().m_eState == A1Bear::eIdle && Bear().GetSequencer().IsEmpty(); }, 300));
        EXPECT_EQ(Bear().m_rSpeed.GetRaw(), SpeedRaw(c.recovered));
        EXPECT_FALSE(Inside(*Scene()).m_GameTimer.IsPaused()) << "the recovery resumes the round clock";
        EXPECT_TRUE(Playing("Running"));
        // Leave ends this case's scene, so the next case's Start begins a new one.
        Leave();
    }
}

TEST_F(A1BearTest, ContactsCountByPoolAndState)
{
    Start();
    Ride();
    Freeze();
    A1Bear& b = Bear();
    // The ground is ignored while taking off.
    b.m_eState = A1Bear::eJump;
    b.m_bOnGround = 0;
    // In eJump a ground contact leaves m_bOnGround at 0, while the same contact in eLand sets it
    // to 1.
    b.OnCollision(ContactWith("Ground"));
    EXPECT_EQ(b.m_bOnGround, 0);
    b.m_eState = A1Bear::eLand;
    b.OnCollision(ContactWith("Ground"));
    EXPECT_EQ(b.m_bOnGround, 1);
    // Stumbling or recovering, obstacles pass through.
    for (A1Bear::State s : {A1Bear::eStumble, A1Bear::eRecover}) {
        b.m_eState = s;
        b.OnCollision(ContactWith("Obstacle"));
        EXPECT_EQ(b.m_eState, s);
        EXPECT_EQ(Inside(*Scene()).m_bBearStumbled, 0);
    }
    // In the demonstration the round clock is left running.
    Round().SetState(QM::eInstruction);
    Round().GetSequencer().Empty();
    b.m_eState = A1Bear::eIdle;
    // In the instruction state an obstacle still turns the bear to eStumble, but the round clock
    // keeps running.
    b.OnCollision(ContactWith("Obstacle"));
    EXPECT_EQ(b.m_eState, A1Bear::eStumble);
    EXPECT_FALSE(Inside(*Scene()).m_GameTimer.IsPaused());
    // A stumble in the air falls first and drops the queued landing.
    b.GetSequencer().Empty();
    b.m_eState = A1Bear::eJump;
    // A contact from the "Other" pool during eJump leaves the state at eJump.
    b.OnCollision(ContactWith("Other"));
    EXPECT_EQ(b.m_eState, A1Bear::eJump);
}

TEST_F(A1BearTest, LeavingRidesOffToTheRight)
{
    Start();
    Ride();
    Freeze();
    hv::Fixed const x = Bear().GetPosition().x;
    Bear().SetState(A1Bear::eLeave);
    // eLeave sets a purely horizontal velocity of 18, and one update moves x by exactly that
    // amount.
    EXPECT_EQ(Bear().GetVelocity().x, hv::Fixed(18));
    EXPECT_EQ(Bear().GetVelocity().y, hv::Fixed(0));
    Frame();
    EXPECT_EQ(Bear().GetPosition().x, x + hv::Fixed(18));
}

} // namespace
