// The child's side of the ride: presses by round state, the jump button's look, the
// held press that extends a jump, and the hint button.
#include <gtest/gtest.h>

#include "framework/ui/Button.h"
#include "tests/game/minigames/A1Fixture.h"
#include "tests/game/minigames/A1SceneTestAccess.h"

namespace {

using game::A1Bear;

// Adds two stylus points and a way to hold the round in a chosen state, so that each press meets a
// known round state and known runner flags.
class A1InputTest : public A1Test {
protected:
    // The middle of the jump button, and a point far from it.
    static hv::Vector2 OnButton()
    {
        // The point is 20 units above the button's position; the button test expects a press here
        // to reach the button and show "Trigger".
        hv::Vector3 const at = Scene()->GetJumpButton()->GetPosition();
        return hv::Vector2(at.x, at.y - hv::Fixed(20));
    }
    // (100, 100) lies away from the button, so a press there tests the jump alone and leaves the
    // button showing "Active".
    static hv::Vector2 Elsewhere() { return hv::Vector2(hv::Fixed(100), hv::Fixed(100)); }
    static void InState(QM::eState s)
    {
        // Emptying the round's sequencer right after SetState keeps anything queued from moving
        // the round out of s before the press that follows.
        Round().SetState(s);
        Round().GetSequencer().Empty();
    }
};

TEST_F(A1InputTest, APressJumpsOnlyWhenTheRoundAndTheRunnerAllowIt)
{
    // started, idle and canJump go into the runner's flags; jumps says whether the runner ends in
    // eJump, and notesTime whether the press time takes the game clock's 4321 or keeps the 7 put
    // there.
    struct Case {
        char const* what;
        QM::eState state;
        bool started, idle, canJump;
        bool jumps, notesTime;
    };
    // In the ride and the hint, a press jumps and notes the time only when the runner is idle and
    // allowed to jump. In the demonstration, only a runner already running jumps, and the time is
    // not noted. In the set-up and after the round, nothing happens.
    Case const cases[] = {
        {"demonstration, not running yet", QM::eInstruction, false, true, true, false, false},
        {"demonstration, running", QM::eInstruction, true, false, false, true, false},
        {"ride", QM::eWaitForAnswer, true, true, true, true, true},
        {"ride, not yet allowed to jump", QM::eWaitForAnswer, true, true, false, false, false},
        {"ride, not idle", QM::eWaitForAnswer, true, false, true, false, false},
        {"hint", QM::ePlayHint, true, true, true, true, true},
        {"round over", QM::eRoundComplete, true, true, true, false, false},
        {"set-up", QM::eSetupQuestion, true, true, true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Ride();
        Freeze();
        InState(c.state);
        // The markers 7 and 4321 differ, so the check below shows whether the press copied the
        // game clock into the press time.
        Inside(*Scene()).m_uJumpPressTime = 7;
        Inside(*Scene()).m_GameTimer.m_uElapsedMs = 4321;
        Bear().m_eState = A1Bear::eIdle;
        Bear().m_bHasStartedRunning = c.started ? 1 : 0;
        Bear().m_bIdle = c.idle ? 1 : 0;
        Bear().m_bCanJump = c.canJump ? 1 : 0;
        Scene()->StylusDown(Elsewhere());
        EXPECT_EQ(Bear().m_eState, c.jumps ? A1Bear::eJump : A1Bear::eIdle);
        EXPECT_EQ(Inside(*Scene()).m_uJumpPressTime, c.notesTime ? 4321u : 7u);
        EXPECT_STREQ(Scene()->GetJumpButton()->GetState(), "Active") << "a press elsewhere leaves the button";
        // Leaving at the end of each case lets the next Start build the scene afresh.
        Leave();
    }
}

TEST_F(A1InputTest, TheButtonShowsAPressOnItUntilTheStylusLifts)
{
    Start();
    Ride();
    // A press on the button both shows "Trigger" and starts the jump; lifting the stylus returns
    // the button to "Active".
    Scene()->StylusDown(OnButton());
    EXPECT_STREQ(Scene()->GetJumpButton()->GetState(), "Trigger");
    EXPECT_EQ(Bear().m_eState, A1Bear::eJump);
    Scene()->StylusUp(OnButton());
    EXPECT_STREQ(Scene()->GetJumpButton()->GetState(), "Active");
    // A press in the air does nothing.
    Frame();
    Scene()->StylusDown(OnButton());
    EXPECT_STREQ(Scene()->GetJumpButton()->GetState(), "Active");
}

TEST_F(A1InputTest, AHeldPressExtendsTheFirstJumpOnceAfter200Ms)
{
    Start();
    Ride();
    game::A1Scene& s = *Scene();
    s.StylusDown(Elsewhere());
    ASSERT_EQ(Bear().m_eState, A1Bear::eJump);
    // A hold 199 ms after the press is one short of the 200 ms threshold, so there is no extension
    // yet; at exactly 200 ms the jump is extended.
    Inside(s).m_GameTimer.m_uElapsedMs = Inside(s).m_uJumpPressTime + 199;
    s.StylusHeld(Elsewhere());
    EXPECT_EQ(Inside(s).m_bJumpExtended, 0);
    Inside(s).m_GameTimer.m_uElapsedMs = Inside(s).m_uJumpPressTime + 200;
    s.StylusHeld(Elsewhere());
    EXPECT_EQ(Inside(s).m_bJumpExtended, 1);
    // Once per scene: the flag is never cleared.
    ASSERT_TRUE(FramesUntil([] { return Bear().m_eState == A1Bear::eIdle; }, 60));
    // The flag is still 1 after the landing, so no later jump in this scene can be extended.
    EXPECT_EQ(Inside(s).m_bJumpExtended, 1);
}

TEST_F(A1InputTest, AHeldStylusBeforeAnyPressComparesWithZero)
{
    Start();
    Ride();
    game::A1Scene& s = *Scene();
    // No press has been made, so the press time is still 0. With 250 ms on the game clock, 250
    // already passes 0 + 200, and a held stylus during a jump extends it.
    EXPECT_EQ(Inside(s).m_uJumpPressTime, 0u);
    Bear().SetState(A1Bear::eJump);
    Inside(s).m_GameTimer.m_uElapsedMs = 250;
    s.StylusHeld(Elsewhere());
    EXPECT_EQ(Inside(s).m_bJumpExtended, 1);
}

TEST_F(A1InputTest, TheHintButtonAsksForAHintOnlyDuringTheRide)
{
    // In every state the click plays once. Only eWaitForAnswer moves on to ePlayHint; the other
    // states keep their state.
    for (QM::eState state : {QM::eWaitForAnswer, QM::eInstruction, QM::ePlayHint, QM::eRoundComplete}) {
        SCOPED_TRACE(static_cast<int>(state));
        Start();
        Ride();
        Freeze();
        InState(state);
        device::ClearAudioRecords();
        Scene()->PressedHint();
        Frame();
        std::vector<std::string> const started = Started();
        EXPECT_EQ(Count(started, "h_QUIL_DefaultClickSfx_6"), 1u);
        bool const hint = state == QM::eWaitForAnswer;
        EXPECT_EQ(State(), hint ? static_cast<uint32_t>(QM::ePlayHint) : static_cast<uint32_t>(state));
        if (hint) {
            // The hint sound, then back to the ride.
            ASSERT_TRUE(FramesUntil([] { return State() == QM::eWaitForAnswer; }, 100));
            EXPECT_EQ(Count(Started(), "h_QUIL_HintButtonSfx_6"), 1u);
        }
        Leave();
    }
}

// The tablet's drawn Hint button asks for the hint as the device's key does; the touch
// on it is no jump.
TEST_F(A1InputTest, TheDrawnHintButtonGivesTheRidesHint)
{
    Start();
    Ride();
    Frames(60);
    device::ClearAudioRecords();
    // The drawn button is handled apart from the jump. There is no jump and the press time stays
    // 0, while the hint flag rises within 5 frames and falls once the round is back in
    // eWaitForAnswer.
    TapHintButton();
    EXPECT_NE(Bear().m_eState, A1Bear::eJump);
    EXPECT_EQ(Inside(*Scene()).m_uJumpPressTime, 0u);
    ASSERT_TRUE(FramesUntil([] { return Inside(*Scene()).m_bHintPlaying != 0; }, 5));
    ASSERT_TRUE(FramesUntil([] { return Inside(*Scene()).m_bHintPlaying == 0 && State() == QM::eWaitForAnswer; }, 400));
    std::vector<std::string> const started = Started();
    EXPECT_EQ(Count(started, "h_QUIL_DefaultClickSfx_6"), 1u);
    EXPECT_EQ(Count(started, "h_QUIL_HintButtonSfx_6"), 1u);
    EXPECT_EQ(Count(started, "KVNAVS0107"), 1u);
    // One tap counts as exactly one hint press.
    EXPECT_EQ(Round().m_uHintPressCount, 1);
}

} // namespace
