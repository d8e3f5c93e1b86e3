// The archery bow in its scene: touching, drawing, aiming and releasing it, the arm at
// rest, and both reloads step by step.
#include <gtest/gtest.h>

#include <iterator>

#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "tests/game/a2/A2SceneFixture.h"
#include "tests/game/a2/A2SceneTestAccess.h"

namespace {

using game::A2Scene;

// Every test starts with the scene started, put into play and frozen, so nothing advances until a
// test calls Frame or a sequencer itself.
class A2BowTest : public A2SceneTest {
protected:
    void SetUp() override
    {
        A2SceneTest::SetUp();
        Start();
        Play();
        Freeze();
    }
    static A2Scene& S() { return *Scene(); }
    // The touch area is the bow's cell rectangle grown by 20 on the left, top and bottom and by 40
    // on the right. A cell from x 100 to 150 gives a touch range of 80 to 190.
    static hv::Rectangle Widened()
    {
        hv::Rectangle r = Inside(S()).m_pBow->GetCellBoundingRect();
        r.left -= hv::Fixed(20);
        r.top -= hv::Fixed(20);
        r.right += hv::Fixed(40);
        r.bottom += hv::Fixed(20);
        return r;
    }
};

TEST_F(A2BowTest, ATouchOnTheWidenedBowStartsADrawFiftyPixelsLeft)
{
    hv::Rectangle const r = Widened();
    // One raw unit is the smallest step the fixed type can take, so the cases just outside the
    // rectangle show that each edge is inclusive.
    hv::Fixed const unit = hv::Fixed::FromRaw(1);
    hv::Fixed const midY = (r.top + r.bottom) / hv::Fixed(2);
    struct Case {
        hv::Vector2 p;
        bool draws;
    };
    Case const cases[] = {
        {hv::Vector2(r.left, midY), true},          {hv::Vector2(r.right, midY), true},
        {hv::Vector2(r.left, r.top), true},         {hv::Vector2(r.right, r.bottom), true},
        {hv::Vector2(r.left - unit, midY), false},  {hv::Vector2(r.right + unit, midY), false},
        {hv::Vector2(r.left, r.top - unit), false}, {hv::Vector2(r.left, r.bottom + unit), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x.ToDouble() << ", " << c.p.y.ToDouble());
        // Clearing the draw flag before each touch keeps a draw from the previous case from
        // passing for this one.
        Inside(S()).m_bReady = false;
        // Clearing the audio records leaves Started listing only the sound from this touch.
        device::ClearAudioRecords();
        S().StylusDown(c.p);
        EXPECT_EQ(Inside(S()).m_bReady, c.draws);
        if (c.draws) {
            // The draw starts 50 left of the touch at the same height. A touch at x 200 readies at
            // x 150.
            EXPECT_EQ(Inside(S()).m_vReadyPosition, hv::Vector2(c.p.x - hv::Fixed(50), c.p.y));
            EXPECT_EQ(Arrow().m_vAimStart, Inside(S()).m_vReadyPosition);
            EXPECT_EQ(Started(), std::vector<std::string>{"SFX_BowPullBack"});
        } else {
            // A touch that misses the bow plays the default click instead of the pull-back sound.
            EXPECT_EQ(Started(), std::vector<std::string>{"h_QUIL_DefaultClickSfx_6"});
        }
    }
    // A touch while an arrow flies is ignored without a sound.
    Inside(S()).m_bReady = false;
    // Setting the fired flag stands for an arrow still in flight.
    Inside(S()).m_bFired = true;
    device::ClearAudioRecords();
    S().StylusDown(hv::Vector2(r.left, midY));
    EXPECT_FALSE(Inside(S()).m_bReady);
    EXPECT_TRUE(Started().empty());
    Inside(S()).m_bFired = false;
}

TEST_F(A2BowTest, AReleaseNeedsTwoAndAHalf)
{
    // In the 16.16 raw form 0x28000 is exactly 2.5. The first case fires, and the one raw unit
    // below it does not.
    for (int32_t raw : {0x28000, 0x28000 - 1}) {
        SCOPED_TRACE(raw);
        // Each case gets a fresh arrow, so the strength and drawn position set below are all that
        // vary.
        S().Reload(false);
        Freeze();
        Inside(S()).m_bReady = true;
        Arrow().m_rPullStrength = hv::Fixed::FromRaw(raw);
        Arrow().m_vDrawnPosition = Arrow().m_vOrigin - At(3, 0);
        S().StylusUp(At(60, 100));
        EXPECT_FALSE(Inside(S()).m_bReady) << "cleared either way";
        EXPECT_EQ(Inside(S()).m_bFired, raw == 0x28000);
        if (Inside(S()).m_bFired) {
            EXPECT_TRUE(S().StylusLocked());
            EXPECT_TRUE(Round().m_bHintsLocked) << "a counted shot locks the hints";
            EXPECT_EQ(
                Inside(S()).m_vStringMiddle,
                XY(Inside(S()).m_pBow->GetPoint(hv::HashString("Arrow"), -1, hv::TileAnimation::CurrentSequence)));
        }
        // A counted shot locks the stylus, so it is unlocked here to let the next case start from
        // the same state.
        S().LockStylus(false);
    }
}

TEST_F(A2BowTest, AimingTurnsTheBowAndArmsWithinSeventyDegrees)
{
    struct Case {
        double dx, dy;
        bool invert;
        bool turns;
        int32_t raw;
    };
    // The raw values are the rotations expected on all four parts. Aims 275 above or below are out
    // of range and leave every part at the 12 set beforehand. Inverting the aim flips the sign.
    Case const cases[] = {
        {-100, 0, false, true, 36},           {-100, 100, false, true, 2949166},
        {-100, 100, true, true, -2949166},    {-100, 275, false, false, 0},
        {-100, -275, false, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << (c.invert ? " inverted" : ""));
        hv::Settings::s_pSettings->SetBoolValue("Invert Aim", c.invert);
        S().Reload(false);
        S().RotateBow(hv::Fixed(0));
        S().RotateRightArm(hv::Fixed(0));
        // Presetting 12 degrees makes an unturned part visible, because a turn to 0 would look the
        // same as no change.
        for (hv::TileAnimation* a :
             {Inside(S()).m_pBow, Inside(S()).m_pLeftArm, Inside(S()).m_pUpperArm, Inside(S()).m_pLowerArm})
            a->SetZRotation(hv::Fixed(12));
        hv::Vector2 const bow = XY(Inside(S()).m_pBow->GetPosition());
        S().Ready(bow + At(40, 0));
        S().Aim(bow + At(c.dx, c.dy), false);
        for (hv::TileAnimation* a :
             {Inside(S()).m_pBow, Inside(S()).m_pLeftArm, Inside(S()).m_pUpperArm, Inside(S()).m_pLowerArm})
            EXPECT_EQ(a->GetZRotation().GetRaw(), c.turns ? c.raw : 12 << 16);
        EXPECT_EQ(XY(Inside(S()).m_pLowerArm->GetPosition()), XY(Arrow().GetPosition()))
            << "the hand follows the arrow";
        // The meter frame is the integer part of the pull strength, that is its raw value shifted
        // right by 16.
        EXPECT_EQ(Inside(S()).m_pForceMeter->GetCurrentFrame(), Arrow().m_rPullStrength.GetRaw() >> 16);
        EXPECT_GT(Inside(S()).m_pForceMeter->GetCurrentFrame(), 0);
        EXPECT_EQ(Inside(S()).m_vStringMiddle, XY(Arrow().GetPoint(hv::HashString("Pivot"))));
    }
    // The setting is global and is restored so it cannot leak into later tests.
    hv::Settings::s_pSettings->SetBoolValue("Invert Aim", false);
    // Not yet left of the draw's start: no pull, the meter on its first frame.
    S().UnReady();
    hv::Vector2 const start = XY(Inside(S()).m_pBow->GetPosition()) - At(20, 0);
    S().Ready(start);
    // The aim point is 5 right of the draw's start, so nothing has been pulled back.
    S().Aim(start + At(5, 30), false);
    EXPECT_EQ(Inside(S()).m_pForceMeter->GetCurrentFrame(), 0);
    EXPECT_EQ(Arrow().m_rPullStrength, hv::Fixed(0));
}

TEST_F(A2BowTest, AHeldStylusAimsOnlyLeftOfTheBow)
{
    hv::Vector2 const bow = XY(Inside(S()).m_pBow->GetPosition());
    S().Ready(bow - At(10, 0));
    // Going by the expectation's message, the held point is moved by an offset before use. From 50
    // right of the bow it lands at the bow's own x and pulls nothing, while from 30 right it
    // pulls.
    S().StylusHeld(bow + At(50, 0));
    EXPECT_EQ(Arrow().m_rPullStrength, hv::Fixed(0)) << "at the bow's x after the offset";
    S().StylusHeld(bow + At(30, 0));
    EXPECT_GT(Arrow().m_rPullStrength, hv::Fixed(0));
}

TEST_F(A2BowTest, TheHowToPlayFlagsFollowTheStylus)
{
    Round().SetState(QM::eInstruction);
    Freeze();
    S().LockStylus(false);
    S().Reload(false);
    Freeze();
    // All four how-to-play flags are cleared, so each one seen set below came from these aims.
    Inside(S()).m_bAimedUp = Inside(S()).m_bAimedDown = Inside(S()).m_bUserInputAim = Inside(S()).m_bUserInputPull =
        false;
    hv::Vector2 const start = XY(Inside(S()).m_pBow->GetPosition()) - At(10, 0);
    S().Ready(start);
    Inside(S()).m_bLockStylusTilt = true;
    // Pulling back 50, more than the 10 needed, sets the pull flag even with the tilt locked.
    S().Aim(start + At(-50, 40), false);
    EXPECT_FALSE(Inside(S()).m_bAimedUp) << "the tilt is locked";
    EXPECT_TRUE(Inside(S()).m_bUserInputPull) << "pulled more than 10 back";
    Inside(S()).m_bLockStylusTilt = false;
    // Moving 15 up is not enough and 16 is. The test name and message show the threshold is a
    // strict more-than-15.
    S().Aim(start + At(-8, 15), false);
    EXPECT_FALSE(Inside(S()).m_bAimedUp) << "15 is not more than 15";
    S().Aim(start + At(-8, 16), false);
    EXPECT_TRUE(Inside(S()).m_bAimedUp);
    EXPECT_FALSE(Inside(S()).m_bUserInputAim);
    S().Aim(start + At(-8, -16), false);
    EXPECT_TRUE(Inside(S()).m_bAimedDown);
    EXPECT_TRUE(Inside(S()).m_bUserInputAim);
    // The "Aimed up" diagnostic counts once, though the aim moved up more than once.
    EXPECT_EQ(Diagnostics("Aimed up"), 1u);
}

TEST_F(A2BowTest, TheArmRestsTwoDegreesAFrameWhenTheSettingIsOn)
{
    struct Case {
        double from;
        std::vector<double> angles;
    };
    Case const cases[] = {{5.0, {5, 3, 0}}, {0.5, {0}}, {-4.0, {-4, -2, 0}}};
    // Rest queues nothing on the bow sequencer until the setting below is turned on.
    EXPECT_EQ(S().GetBowSequencer().IsEmpty(), true);
    S().Rest();
    EXPECT_TRUE(S().GetBowSequencer().IsEmpty()) << "off by default";
    hv::Settings::s_pSettings->SetBoolValue("Rotate arm after shot", true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.from);
        Freeze();
        // Degrees become raw fixed units through 65536 per degree. For example 5.0 becomes 327680.
        Inside(S()).m_pBow->SetZRotation(hv::Fixed::FromRaw(static_cast<int32_t>(c.from * 65536)));
        S().Rest();
        std::vector<double> seen;
        while (!S().GetBowSequencer().IsEmpty()) {
            // Each 16-step update moves the bow toward 0. From 5 it records 5, 3, 0, the last step
            // clamped at zero, and from 0.5 it goes straight to 0.
            S().GetBowSequencer().Update(16);
            S().GetArmSequencer().Update(16);
            seen.push_back(Inside(S()).m_pBow->GetZRotation().ToDouble());
            // The upper arm must match the bow on every step, not just at the end.
            EXPECT_EQ(Inside(S()).m_pUpperArm->GetZRotation(), Inside(S()).m_pBow->GetZRotation());
        }
        EXPECT_EQ(seen, c.angles);
    }
    hv::Settings::s_pSettings->SetBoolValue("Rotate arm after shot", false);
}

TEST_F(A2BowTest, TheScriptedReloadRunsOnBothSequencersAndUnlocksLast)
{
    // The hand point is read before the reload to check where the new arrow is placed.
    hv::Vector2 const hand = S().BodyPoint("Arrow");
    // A finished shot is faked so the test can show that the reload clears all three flags at
    // once.
    Arrow().m_bHitGround = true;
    Inside(S()).m_bFired = true;
    Inside(S()).m_bMissHandled = true;
    hv::Fixed const rate = hv::TileAnimation::GetDefaultFramesPerSecond();
    S().Reload(true);
    EXPECT_FALSE(Inside(S()).m_bFired) << "the shot is reset at once";
    EXPECT_FALSE(Arrow().m_bHitGround);
    EXPECT_FALSE(Inside(S()).m_bMissHandled);
    bool sawFast = false, sawReloadPose = false, lockedOnce = false, placed = false;
    // The loop runs until both sequencers are empty, capped at 400 frames so a stuck script fails
    // rather than hangs.
    for (int i = 0; i < 400 && !(S().GetBowSequencer().IsEmpty() && S().GetArmSequencer().IsEmpty()); ++i) {
        Frame();
        // At some frame the body plays faster than the default rate, by the raw factor 0x14000.
        sawFast |= Inside(S()).m_pBody->GetFramesPerSecond() == rate * hv::Fixed::FromRaw(0x14000);
        sawReloadPose |= Seq(Inside(S()).m_pBody) == hv::HashString("Reload") && !Inside(S()).m_bDrawString;
        lockedOnce |= S().StylusLocked();
        // The arrow is loaded one pixel above the hand point.
        placed |= XY(Arrow().GetPosition()) == hand - At(0, 1);
    }
    EXPECT_TRUE(S().GetBowSequencer().IsEmpty());
    EXPECT_TRUE(sawFast);
    EXPECT_TRUE(sawReloadPose);
    EXPECT_TRUE(lockedOnce);
    EXPECT_TRUE(placed) << "loaded a pixel above the hand";
    EXPECT_FALSE(S().StylusLocked());
    EXPECT_EQ(Inside(S()).m_pBody->GetFramesPerSecond(), rate);
    EXPECT_TRUE(Inside(S()).m_bDrawString);
    EXPECT_TRUE(Inside(S()).m_pBow->m_bVisible);
    EXPECT_TRUE(Arrow().Anim()->m_bVisible);
    EXPECT_TRUE(Inside(S()).m_pBody->GetLoop());
    EXPECT_FALSE(Inside(S()).m_bSequencedReload);
}

TEST_F(A2BowTest, QueuedReloadsOnConsecutiveFramesMakeOne)
{
    auto queued = [] { return std::distance(S().GetBowSequencer().begin(), S().GetBowSequencer().end()); };
    // Two calls in the same frame queue one script, and the flag stays set.
    S().SeqReload();
    S().SeqReload();
    EXPECT_TRUE(Inside(S()).m_bSequencedReload);
    EXPECT_EQ(queued(), 1);
    // The reload starts and queues its script; the flag holds until that script clears it.
    Frame();
    // Calls on the next frames are absorbed while the flag holds, so the stylus unlocks once, at
    // the end of the one reload.
    S().SeqReload();
    Frame();
    S().SeqReload();
    EXPECT_TRUE(Inside(S()).m_bSequencedReload);
    ASSERT_TRUE(FramesUntil([] { return !Inside(S()).m_bSequencedReload; }, 400));
    ASSERT_TRUE(FramesUntil([] { return S().GetBowSequencer().IsEmpty(); }, 400));
    EXPECT_FALSE(S().StylusLocked()) << "one reload, unlocked at its end";
}

TEST_F(A2BowTest, AnImmediateReloadInAHintReturnsToWaiting)
{
    Round().SetState(QM::ePlayHint);
    Freeze();
    // An immediate reload during a hint sets the round back to waiting for an answer. It puts the
    // arrow at the hand, unrotated.
    S().Reload(false);
    EXPECT_EQ(State(), QM::eWaitForAnswer);
    EXPECT_EQ(XY(Arrow().GetPosition()), S().BodyPoint("Arrow"));
    EXPECT_EQ(Arrow().GetRotation(), hv::Fixed(0));
    Round().SetState(QM::ePlayHint);
    Freeze();
    // With the how-to-play playing as a hint, the same reload leaves the hint state alone.
    Round().m_bHTPHintPlaying = true;
    S().Reload(false);
    EXPECT_EQ(State(), QM::ePlayHint) << "the how-to-play as a hint keeps its state";
}

} // namespace
