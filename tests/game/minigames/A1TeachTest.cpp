// The riding activity teaching itself: the demonstration before the first ride (the
// practice obstacle until it is cleared, the practice charm until it is taken) and the
// three hints of the hint button, the third replaying the demonstration while the
// ride's time waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/input/Controller.h"
#include "src/common/activity/minigames/a1/A1Collectible.h"
#include "src/common/activity/minigames/a1/A1Obstacle.h"
#include "tests/game/minigames/A1Fixture.h"
#include "tests/game/minigames/A1SceneTestAccess.h"

namespace {

using game::A1Bear;
using game::A1Collectible;
using game::A1Obstacle;
using game::A1Scene;

class A1TeachTest : public A1Test {
protected:
    static A1Obstacle& TeachObstacle(int i) { return *Inside(*Scene()).m_pObstacles[i]; }
    static A1Collectible& TeachCharm() { return *Inside(*Scene()).m_pCollectibles[A1Scene::kFirstCharm]; }
    static bool OverlayShown() { return Scene()->GetTrainingOverlay()->m_bVisible; }
    static int Out()
    {
        int n = 0;
        for (A1Collectible* c : Inside(*Scene()).m_pCollectibles)
            n += c->GetState() != A1Collectible::State::Queue ? 1 : 0;
        return n;
    }
    // The clips of the round's script (not the shell's clicks and music), in order.
    static std::vector<std::string> Voice()
    {
        std::vector<std::string> out;
        for (std::string const& n : Started())
            if (n.compare(0, 4, "KVNA") == 0)
                out.push_back(n);
        return out;
    }
    void PressHint() { Frame(hv::Controller::kHint); }
    // The practice rock cleared by the look-ahead's jumps, then the practice charm
    // taken: the demonstration's two waits, as a child would pass them.
    void PassTheDemonstration()
    {
        Inside(*Scene()).m_bAutoJump = 1;
        ASSERT_TRUE(FramesUntil([] { return Inside(*Scene()).m_bUserJumpOverObstacle != 0; }, 1500));
        ASSERT_TRUE(FramesUntil([] { return Inside(*Scene()).m_bUserCollectBonus != 0; }, 3000));
        Inside(*Scene()).m_bAutoJump = 0;
    }
};

TEST_F(A1TeachTest, TheFirstVisitTeachesTheJumpThenTheCharmBeforeTheRide)
{
    m_bHowToPlay = true;
    Start();
    A1Scene& s = *Scene();
    ASSERT_TRUE(FramesUntil([] { return State() == QM::eInstruction; }, 50));
    // Built at once: the overlay up and the stylus locked before the first clip.
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(s.StylusLocked());
    EXPECT_EQ(Diagnostics("m_bOnHintPress = 0"), 1u);
    Frames(3);
    EXPECT_FALSE(s.IsHTPDone());
    EXPECT_EQ(Bear().m_eState, A1Bear::eIdle);

    // The narration, the runner off, then the child may tap: the practice obstacle
    // comes, alone, without a bonus.
    ASSERT_TRUE(FramesUntil([&] { return !s.StylusLocked(); }, 600));
    EXPECT_EQ(Inside(s).m_bUserCompletedJump, 1);
    EXPECT_TRUE(Round().CanSendObjectDuringHTP());
    EXPECT_EQ(Bear().m_bHasStartedRunning, 1);
    ASSERT_TRUE(FramesUntil([] { return TeachObstacle(0).IsPlaced(); }, 50));
    EXPECT_FALSE(TeachObstacle(1).IsPlaced());
    EXPECT_EQ(Inside(s).m_bHTPObstacleHit, 0);
    EXPECT_EQ(Out(), 0);

    // No jump: the runner stumbles, and once the rock has gone the next one comes.
    ASSERT_TRUE(FramesUntil([] { return Bear().m_eState == A1Bear::eStumble; }, 300));
    EXPECT_EQ(Inside(s).m_bBearStumbled, 1);
    EXPECT_EQ(Inside(s).m_bHTPObstacleHit, 1);
    // Recycled and placed again in one frame: it is back beyond the right edge.
    ASSERT_TRUE(FramesUntil([] { return TeachObstacle(0).GetPosition().x >= hv::Fixed(600); }, 600));
    EXPECT_TRUE(TeachObstacle(0).IsPlaced());
    EXPECT_EQ(Inside(s).m_bUserJumpOverObstacle, 0);
    EXPECT_EQ(Inside(s).m_bHTPObstacleHit, 0) << "placing it clears the hit";

    // Cleared, then the charm: sent again whenever it has gone unclaimed; taken, it
    // shows 20 without points.
    PassTheDemonstration();
    EXPECT_EQ(Inside(s).m_bUserCompletedJumpOverObstacle, 1);
    EXPECT_STREQ(s.GetScoreString(), "20");
    EXPECT_EQ(Round().GetPoints(), 0);
    EXPECT_FALSE(Inside(s).m_GameTimer.IsRunning()) << "the time starts with the ride";
    EXPECT_FALSE(Inside(s).m_PlayTimer.IsRunning());

    // The end: tidied, the flags as the next demonstration needs them, the ride on.
    ASSERT_TRUE(FramesUntil([] { return State() == QM::eWaitForAnswer; }, 600));
    EXPECT_TRUE(s.IsHTPDone());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(s.StylusLocked());
    // The last step's reset lets the send step, still in the demonstration for that
    // frame, place one more practice obstacle: the ride starts with it on its way.
    EXPECT_EQ(Inside(s).m_bHTPObstacleHit, 0);
    EXPECT_TRUE(TeachObstacle(0).IsPlaced());
    EXPECT_EQ(Inside(s).m_bObstacleActive, 1);
    EXPECT_EQ(Inside(s).m_bUserJumpOverObstacle, 0);
    EXPECT_EQ(Inside(s).m_bUserCompletedJumpOverObstacle, 0);
    EXPECT_EQ(Inside(s).m_bUserCollectBonus, 0);
    EXPECT_EQ(Inside(s).m_bUserCompletedJump, 1) << "never cleared";
    EXPECT_EQ(TeachCharm().GetState(), A1Collectible::State::Queue);
    EXPECT_STREQ(s.GetScoreString(), "0");
    EXPECT_TRUE(Inside(s).m_GameTimer.IsRunning());
    EXPECT_EQ(Save().Get(game::GameSaveData::kA1ShowHowToPlay), 0);
    std::vector<std::string> const want = {"KVNAVS0089", "KVNAVS0090", "KVNAVS0091", "KVNAVS0093",
                                           "KVNAVS0096", "KVNAVS0095", "KVNAVS0098"};
    EXPECT_EQ(Voice(), want);
}

TEST_F(A1TeachTest, HintPressesCycleThroughTheTapTheLineAndTheDemonstration)
{
    Start();
    Ride();
    A1Scene& s = *Scene();
    Frames(60);
    // Something on the field for each press to clear.
    auto fill = [&] {
        TeachObstacle(0).SetType(A1Obstacle::Rock);
        TeachObstacle(0).Place(hv::Fixed(0));
        Inside(s).m_bObstacleActive = 1;
        TeachCharm().SetState(A1Collectible::State::Lock);
    };
    struct Press {
        char const* clip;
        bool stylus;
    };
    Press const taps[] = {{"KVNAVS0107", true}, {"KVNAVS0108", false}};
    for (int round = 0; round < 2; ++round) {
        for (Press const& p : taps) {
            SCOPED_TRACE(p.clip);
            fill();
            device::ClearAudioRecords();
            uint32_t const held = Inside(s).m_GameTimer.m_uElapsedMs;
            PressHint();
            ASSERT_TRUE(FramesUntil([] { return Inside(*Scene()).m_bHintPlaying != 0; }, 5));
            // At once: the field cleared (the box too), both clocks held.
            EXPECT_EQ(Out(), 0);
            EXPECT_EQ(TeachObstacle(0).GetPosition().x, hv::Fixed(-200));
            EXPECT_EQ(TeachObstacle(0).hvfw::Volume::GetPosition().x, hv::Fixed(-200));
            EXPECT_TRUE(Inside(s).m_GameTimer.IsPaused());
            EXPECT_TRUE(Inside(s).m_PlayTimer.IsPaused());
            bool tapped = false;
            ASSERT_TRUE(FramesUntil(
                [&] {
                    hv::TileAnimation* stylus = Scene()->GetStylusAnimation();
                    tapped = tapped || (stylus->m_bVisible && stylus->GetCurrentSequenceHash() == hv::HashString("Tap"));
                    return Inside(*Scene()).m_bHintPlaying == 0;
                },
                400));
            EXPECT_EQ(tapped, p.stylus);
            EXPECT_FALSE(s.GetStylusAnimation()->m_bVisible);
            EXPECT_EQ(Count(Started(), p.clip), 1u);
            EXPECT_EQ(Count(Started(), "h_QUIL_HintButtonSfx_6"), 1u);
            EXPECT_FALSE(Inside(s).m_GameTimer.IsPaused());
            EXPECT_LT(Inside(s).m_GameTimer.m_uElapsedMs - held, 100u) << "the clock waited for the hint";
            ASSERT_TRUE(FramesUntil([] { return State() == QM::eWaitForAnswer; }, 50));
        }
        if (round == 1)
            break;
        // The third press: the demonstration again, at once, while the time waits.
        fill();
        device::ClearAudioRecords();
        uint32_t const held = Inside(s).m_GameTimer.m_uElapsedMs;
        PressHint();
        ASSERT_TRUE(FramesUntil([] { return State() == QM::eInstruction; }, 5));
        EXPECT_TRUE(OverlayShown());
        EXPECT_TRUE(s.StylusLocked());
        EXPECT_EQ(Round().m_uHintPressCount, 0);
        EXPECT_EQ(Round().m_bOnHintPress, 0);
        EXPECT_EQ(Diagnostics("m_bOnHintPress = 1"), 1u);
        EXPECT_EQ(Out(), 0);
        EXPECT_EQ(Bear().m_rSpeed, hv::Fixed(0));
        EXPECT_EQ(Inside(s).m_bHintPlaying, 1);
        // The clocks run on through the hint button's sound, then wait.
        ASSERT_TRUE(FramesUntil([] { return Inside(*Scene()).m_GameTimer.IsPaused(); }, 100));
        uint32_t const during = Inside(s).m_GameTimer.m_uElapsedMs;
        EXPECT_LT(during - held, 1000u);
        PassTheDemonstration();
        ASSERT_TRUE(FramesUntil([] { return Scene()->IsHTPDone(); }, 600));
        EXPECT_EQ(Inside(s).m_GameTimer.m_uElapsedMs, during) << "held to the demonstration's end";
        EXPECT_EQ(Inside(s).m_bHintPlaying, 1);
        ASSERT_TRUE(FramesUntil([] { return Inside(*Scene()).m_bHintPlaying == 0; }, 60));
        ASSERT_TRUE(FramesUntil([] { return State() == QM::eWaitForAnswer && Bear().m_bCanJump != 0; }, 300));
        EXPECT_FALSE(Inside(s).m_GameTimer.IsPaused());
        EXPECT_GT(Inside(s).m_GameTimer.m_uElapsedMs, during) << "on from where it stood";
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(s.StylusLocked());
        // The hint form leaves out the first fade-out: it fades in first.
        EXPECT_EQ(Count(Voice(), "KVNAVS0089"), 1u);
        EXPECT_EQ(Count(Voice(), "KVNAVS0098"), 1u);
    }
}

TEST_F(A1TeachTest, NoObstacleIsSentWhileAHintPlays)
{
    Start();
    Ride();
    A1Scene& s = *Scene();
    Freeze();
    s.RemoveEverything();
    s.SetHintPlaying(true);
    Inside(s).m_bObstacleActive = 0;
    Inside(s).m_GameTimer.m_uElapsedMs = 12000;
    Inside(s).m_GameTimer.Pause();
    for (int i = 0; i < 60; ++i) {
        Frame();
        ASSERT_FALSE(TeachObstacle(0).IsPlaced() || TeachObstacle(1).IsPlaced()) << i;
    }
    s.SetHintPlaying(false);
    EXPECT_TRUE(FramesUntil([] { return TeachObstacle(0).IsPlaced(); }, 60));
}

} // namespace
