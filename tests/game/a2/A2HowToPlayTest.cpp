// The archery how-to-play and hints, driven as a child would: the three gates, a hint
// during the pull gate, the practice shot and its comment; then the hints of play.
#include <gtest/gtest.h>

#include "tests/game/a2/A2SceneFixture.h"
#include "tests/game/a2/A2SceneTestAccess.h"

namespace {

using game::A2Scene;

class A2HowToPlayTest : public A2SceneTest {
protected:
    static A2Scene& S() { return *Scene(); }
    // The child's stylus, through the scene's hooks as the input pass calls them.
    static bool Free() { return !S().StylusLocked() && !S().IsInputLocked(); }
    static hv::Vector2 Bow() { return XY(Inside(S()).m_pBow->GetPosition()); }
    void Touch(hv::Vector2 p)
    {
        ASSERT_TRUE(Free());
        S().StylusDown(p);
        Frame();
    }
    void Hold(hv::Vector2 p)
    {
        if (Free())
            S().StylusHeld(p);
        Frame();
    }
    void Lift(hv::Vector2 p)
    {
        if (Free())
            S().StylusUp(p);
        Frame();
    }
    bool Until(bool (*done)(), int n = 3000) { return FramesUntil([done] { return done(); }, n); }
};

TEST_F(A2HowToPlayTest, AFirstVisitTeachesAimPullAndShootThenPlays)
{
    Visit v;
    v.howToPlay = true;
    Start(v);
    // The narrator, the aiming demonstration, then the aim gate opens.
    ASSERT_TRUE(Until([] { return State() == QM::eInstruction && Free() && Round().m_bHTPInProgress; }));
    EXPECT_FALSE(S().GetUserInputAim());
    EXPECT_EQ(Round().m_uHintsPlayed, 3);
    // A press before the pull gate starts nothing and leaves the stylus free.
    S().PressedHint();
    EXPECT_EQ(State(), QM::eInstruction);
    EXPECT_TRUE(Free());
    hv::Vector2 const grip = Bow() + At(20, 0);
    Touch(grip);
    Hold(grip + At(-30, -20));
    Hold(grip + At(-30, 20));
    Lift(grip + At(-30, 20));
    EXPECT_TRUE(S().GetUserInputAim());
    EXPECT_FALSE(Inside(S()).m_bFired) << "no shot before the fire gate";

    ASSERT_TRUE(Until([] { return Round().m_bWaitingOnHTPPullback && !Round().m_bHintsLocked && Free(); }));
    device::ClearAudioRecords();
    S().PressedHint();
    EXPECT_EQ(State(), QM::ePlayHint);
    EXPECT_EQ(Round().m_uHintsPlayed, 4);
    ASSERT_TRUE(Until([] { return Round().GetSideSequencer().IsEmpty(); }));
    EXPECT_EQ(Count(Started(), "KVNAVS0110b"), 1u);
    EXPECT_EQ(Round().m_uHintsPlayed, 3) << "the pull is shown again on every press";
    EXPECT_FALSE(Round().m_bHintsLocked);

    // The pull, level whatever the stylus does.
    ASSERT_TRUE(Until(Free, 200));
    Touch(grip);
    // The hint's own draw is still under way (nothing ends it): the touch only clicks
    // and the drag goes on from where the hint began it.
    EXPECT_TRUE(Inside(S()).m_bReady);
    Hold(grip + At(-100, 25));
    EXPECT_EQ(XY(Arrow().GetPosition()).y, Arrow().m_vOrigin.y) << "the tilt is locked";
    Lift(grip + At(-100, 25));
    EXPECT_TRUE(S().GetUserInputPull());

    // The shot: once, after the pull-back hint still in state 9.
    // That lift released the arrow (state 9 counts it as a shot) and its reload has set
    // the round waiting; the practice shot comes at the fire gate all the same.
    ASSERT_TRUE(Until([] { return Inside(S()).m_bReadyToFire && Free(); }));
    device::ClearAudioRecords();
    Touch(grip);
    Hold(grip + At(-60, 0));
    hv::Fixed const strength = Arrow().m_rPullStrength;
    EXPECT_GT(strength, hv::Fixed(10));
    Lift(grip + At(-60, 0));
    EXPECT_TRUE(Inside(S()).m_bFired);
    EXPECT_TRUE(S().GetUserInputFire());
    EXPECT_GT(S().GetArrow().GetVelocity().x, hv::Fixed(10)) << "released once, at full speed";
    EXPECT_EQ(Count(Started(), "SFX_ArrowReleased"), 1u);
    uint32_t const arrows = Round().m_uArrowsLeft;

    ASSERT_TRUE(Until([] { return !Round().m_bHTPInProgress; }));
    std::vector<std::string> const said = Started();
    EXPECT_EQ(Count(said, "KVNAVS0114") + Count(said, "KVNAVS0114b"), 1u);
    EXPECT_EQ(Count(said, "KVNAVS0115"), 1u) << "the charm, in activity mode";
    EXPECT_EQ(Count(said, "KVNAVS0098"), 1u);
    EXPECT_EQ(Round().m_uArrowsLeft, arrows) << "the practice shot takes no arrow";
    EXPECT_EQ(Round().GetPoints(), 0);
    ASSERT_TRUE(Until([] { return State() == QM::eWaitForAnswer && Round().GetQuestionCount() >= 1 && Free(); }));
    EXPECT_EQ(Save().Get(Data::kA2ShowHowToPlay), 0u);
    EXPECT_EQ(Round().m_uHintsPlayed, 0);
    EXPECT_TRUE(Round().m_bFactVOPlayed);
}

TEST_F(A2HowToPlayTest, PressesInPlayCycleShortShortReplay)
{
    Start();
    Play();
    struct Press {
        uint8_t after;
        char const* clip;
    };
    Press const presses[] = {{1, "KVNAVS0116"}, {2, "KVNAVS0116"}, {3, "KVNAVS0089"}, {1, "KVNAVS0116"}};
    for (Press const& p : presses) {
        SCOPED_TRACE(p.clip);
        ASSERT_TRUE(Until([] { return State() == QM::eWaitForAnswer && !Round().m_bHintsLocked && Free() &&
                                      Round().GetSequencer().IsEmpty(); }));
        device::ClearAudioRecords();
        uint32_t const arrows = Round().m_uArrowsLeft;
        S().PressedHint();
        EXPECT_EQ(State(), QM::ePlayHint);
        EXPECT_TRUE(S().GetTimer().IsPaused());
        if (std::string(p.clip) == "KVNAVS0089") {
            // The replay waits for the child at its gates: aim, pull, shoot.
            ASSERT_TRUE(Until([] { return Free() && Round().m_bHTPInProgress; }));
            EXPECT_EQ(Round().m_uHintsPlayed, 3);
            hv::Vector2 const grip = Bow() + At(20, 0);
            Touch(grip);
            Hold(grip + At(-30, -20));
            Hold(grip + At(-30, 20));
            Lift(grip + At(-30, 20));
            ASSERT_TRUE(Until([] { return Round().m_bWaitingOnHTPPullback && Free(); }));
            Touch(grip);
            Hold(grip + At(-60, 0));
            Lift(grip + At(-60, 0));
            ASSERT_TRUE(Until([] { return Inside(S()).m_bReadyToFire && Free(); }));
            Touch(grip);
            Hold(grip + At(-60, 0));
            Lift(grip + At(-60, 0));
        }
        ASSERT_TRUE(Until([] {
            return State() == QM::eWaitForAnswer && Free() && !Inside(S()).m_bFired && Round().GetSequencer().IsEmpty();
        }));
        EXPECT_EQ(Count(Started(), p.clip), 1u);
        EXPECT_EQ(Round().m_uHintsPlayed, p.after == 3 ? 0 : p.after);
        EXPECT_EQ(Round().m_uArrowsLeft, arrows) << "a hint's shot takes no arrow";
        EXPECT_FALSE(S().GetTimer().IsPaused());
    }
}

TEST_F(A2HowToPlayTest, ARefusedPressLeavesTheStylusFreeAndTheClockRunning)
{
    Start();
    Play();
    Freeze();
    // While the round handles a hit, and while it sets the next question up.
    for (QM::eState state : {QM::eFeedbackCa, QM::eAskQuestion}) {
        SCOPED_TRACE(state);
        Round().SetState(state);
        Freeze();
        S().LockStylus(false);
        S().PressedHint();
        EXPECT_EQ(State(), state);
        EXPECT_FALSE(S().StylusLocked());
        EXPECT_FALSE(S().GetTimer().IsPaused());
    }
    // Locked hints: nothing at all.
    Round().SetState(QM::eWaitForAnswer);
    Freeze();
    Round().m_bHintsLocked = true;
    S().PressedHint();
    EXPECT_EQ(State(), QM::eWaitForAnswer);
    EXPECT_FALSE(S().StylusLocked());
}

TEST_F(A2HowToPlayTest, APullDuringThePullBackHintKeepsTheGateClosedBehindIt)
{
    Visit v;
    v.howToPlay = true;
    Start(v);
    ASSERT_TRUE(Until([] { return State() == QM::eInstruction && Free() && Round().m_bHTPInProgress; }));
    hv::Vector2 const grip = Bow() + At(20, 0);
    Touch(grip);
    Hold(grip + At(-30, -20));
    Hold(grip + At(-30, 20));
    Lift(grip + At(-30, 20));
    ASSERT_TRUE(Until([] { return Round().m_bWaitingOnHTPPullback && !Round().m_bHintsLocked && Free(); }));
    S().PressedHint();
    // The child's own pull opens the gate while the hint still runs.
    Inside(S()).m_bUserInputPull = true;
    ASSERT_TRUE(Until([] { return Round().GetSideSequencer().IsEmpty(); }));
    EXPECT_EQ(Round().m_uHintsPlayed, 0) << "not set back to 3 after the gate";
    EXPECT_TRUE(Round().m_bHintsLocked);
}

// The tablet's drawn Hint button gives the short hint in play; the touch on it reaches
// no stylus hook (a touch off the bow would click: this scene's hint has no click).
TEST_F(A2HowToPlayTest, TheDrawnHintButtonGivesTheShortHint)
{
    Start();
    Play();
    ASSERT_TRUE(Until([] { return !Round().m_bHintsLocked && Round().GetSequencer().IsEmpty(); }));
    device::ClearAudioRecords();
    uint32_t const arrows = Round().m_uArrowsLeft;
    TapHintButton();
    EXPECT_EQ(State(), QM::ePlayHint);
    EXPECT_EQ(Round().m_uHintsPlayed, 1);
    EXPECT_TRUE(S().GetTimer().IsPaused());
    ASSERT_TRUE(Until([] { return State() == QM::eWaitForAnswer && Free() && Round().GetSequencer().IsEmpty(); }));
    std::vector<std::string> const heard = Started();
    EXPECT_EQ(Count(heard, "h_QUIL_HintButtonSfx_6"), 1u);
    EXPECT_EQ(Count(heard, "KVNAVS0116"), 1u);
    EXPECT_EQ(Count(heard, "h_QUIL_DefaultClickSfx_6"), 0u);
    EXPECT_EQ(Round().m_uArrowsLeft, arrows);
}

} // namespace
