// The archery round: scoring by ring with wisps and the charm, the heroine's comments,
// the round's end with bests, badges and the tally, and the visit's level.
#include <gtest/gtest.h>

#include <iterator>

#include "src/common/activity/minigames/a2/A2TallyScreen.h"
#include "src/common/activity/shell/GameBadge.h"
#include "tests/game/a2/A2SceneFixture.h"
#include "tests/game/a2/A2SceneTestAccess.h"

namespace {

using game::A2Scene;
using game::GameBadge;

// Round tests on the archery scene, reaching the scene's private state through Inside.
class A2RoundTest : public A2SceneTest {
protected:
    // Ready starts the default visit, waits until the round awaits a shot, then empties every
    // sequencer. After that, only the states a test sets run their scripts.
    void Ready()
    {
        Start();
        Play();
        Freeze();
    }
    // Dereferences Scene() unchecked, so it is valid only after Start has made the archery scene
    // current.
    static A2Scene& S() { return *Scene(); }
    // The arrow's tip inside the ring's rectangle of the target's current height.
    static void TipIn(char const* ring, int dx)
    {
        // The ring's rectangle is taken from the target's current sequence. The tip is placed dx
        // pixels right of its left edge at its vertical middle, so dx -1 puts the tip one pixel
        // outside that ring.
        hv::Rectangle const r = S().GetTarget().Anim()->GetRect(hv::HashString(ring), -1,
                                                                 hv::TileAnimation::CurrentSequence);
        // The Tip anchor and zero rotation make the position given below the tip itself.
        Arrow().SetAnchor(hv::HashString("Tip"));
        Arrow().SetRotation(hv::Fixed(0));
        Arrow().SetPosition(hv::Vector2(r.left + hv::Fixed(dx), (r.top + r.bottom) / hv::Fixed(2)));
    }
    // Counts the items waiting in a sequencer by walking its iterators, so a test can see whether
    // a call queued anything.
    static long Queued(hvfw::Sequencer& s) { return std::distance(s.begin(), s.end()); }
};

// A shot scores (ring + wisps) times 2 when the charm is active, and ProcessAnswer adds that total
// less the wisp points already scored in flight. For ring 4 with two wisps and the charm, (60 +
// 10) × 2 = 140, so 140 - 10 = 130 is added. For a bullseye with one wisp and no charm, 100 + 5 =
// 105, so 100 is added. The pop-up shows the ring's own value undoubled. dx -1 on Ring2 lands
// outside it and scores the outer 10.
TEST_F(A2RoundTest, AHitScoresItsRingDoubledByTheCharmWithItsWisps)
{
    struct Case {
        char const* name;
        char const* ring;
        int dx;
        int wisps;
        bool charm;
        int added;   // in ProcessAnswer
        char const* popUp;
        uint32_t shot;
    };
    Case const cases[] = {
        {"outer ring", "Ring2", -1, 0, false, 10, "10", 10},
        {"ring 2", "Ring2", 0, 0, false, 20, "20", 20},
        {"ring 3", "Ring3", 0, 0, false, 35, "35", 35},
        {"ring 4, two wisps, charm", "Ring4", 0, 2, true, 130, "60", 140},
        {"bullseye, charm", "Bullseye", 1, 0, true, 200, "100", 200},
        {"bullseye, one wisp", "Bullseye", 1, 1, false, 100, "100", 105},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Ready();
        // Taken before the wisps are added, so the difference covers the whole shot.
        int32_t const before = Round().GetPoints();
        // The wisps scored in flight.
        Round().AddPoints(5 * c.wisps);
        Inside(S()).m_nShotWispPoints = 5 * c.wisps;
        if (c.charm)
            Round().DoublePoints();
        TipIn(c.ring, c.dx);
        // Cleared so the sound count belongs to this answer alone.
        device::ClearAudioRecords();
        Round().SetState(QM::eProcessAnswer);
        EXPECT_EQ(Round().GetPoints() - before, 5 * c.wisps + c.added);
        EXPECT_EQ(S().GetTargetPointsString(), c.popUp);
        EXPECT_EQ(Round().m_nShotPoints, c.shot);
        EXPECT_EQ(Inside(S()).m_nTargetHits, 1);
        bool const bullseye = std::string(c.ring) == "Bullseye";
        EXPECT_EQ(Inside(S()).m_nBullseyes, bullseye ? 1 : 0);
        EXPECT_EQ(Count(Started(), bullseye ? "SFX_Bullseye" : "SFX_ArrowHit"), 1u);
        EXPECT_EQ(State(), QM::eFeedbackCa);
        // The default visit starts with 10 arrows, and each answered shot takes one.
        EXPECT_EQ(Round().m_uArrowsLeft, 9);
        EXPECT_EQ(S().GetArrowCountString(), "x9");
        Leave();
    }
}

// A miss adds the wisp points a second time only when the charm is active: one wisp with the charm
// adds 5, and two wisps without it add nothing. The arrow is spent either way.
TEST_F(A2RoundTest, AMissCountsItsWispsTwiceWithTheCharm)
{
    struct Case {
        int wisps;
        bool charm;
        int added;
    };
    Case const cases[] = {{1, true, 5}, {0, true, 0}, {2, false, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wisps << (c.charm ? " with the charm" : ""));
        Ready();
        Round().AddPoints(5 * c.wisps);
        Inside(S()).m_nShotWispPoints = 5 * c.wisps;
        if (c.charm)
            Round().DoublePoints();
        // Taken after the in-flight wisp points, so only the miss's own addition is measured.
        int32_t const before = Round().GetPoints();
        Round().SetState(QM::eFeedbackWa);
        EXPECT_EQ(Round().GetPoints() - before, c.added);
        EXPECT_EQ(Round().m_uArrowsLeft, 9);
        Leave();
    }
}

// The arrow count is raised to 200 so the round cannot end during these many shots. A call counts
// as speech if it grew the bow sequencer. Hits speak on 1, 4, 7 and 10 of every ten, then the
// count is back at zero and the second run repeats the pattern. Misses and collects speak on 1, 4,
// ..., 16 of every sixteen.
TEST_F(A2RoundTest, CommentsComeOnTheFirstFourthSeventhOfEachRun)
{
    Ready();
    Round().m_uArrowsLeft = 200;
    auto spoke = [](auto&& call) {
        long const before = Queued(S().GetBowSequencer());
        call();
        return Queued(S().GetBowSequencer()) > before;
    };
    // Hits: 1, 4, 7, 10 of every ten, then the list is dealt again.
    for (int run = 0; run < 2; ++run) {
        for (int n = 1; n <= 10; ++n) {
            bool const said = spoke([] {
                Round().SetState(QM::eFeedbackCa);
                // Emptying the round's sequencer drops the state's follow-up steps, so the next
                // SetState starts from an empty queue.
                Round().GetSequencer().Empty();
            });
            EXPECT_EQ(said, n % 3 == 1) << "hit " << n;
        }
        EXPECT_EQ(Round().m_uHitCommentCount, 0);
    }
    // A bullseye always speaks its own line and is not counted.
    Round().m_bBullseye = true;
    // The bow sequencer is emptied first so the bullseye's line does not carry into the counts
    // that follow.
    S().GetBowSequencer().Empty();
    Round().SetState(QM::eFeedbackCa);
    Round().GetSequencer().Empty();
    EXPECT_EQ(Round().m_uHitCommentCount, 0);
    Round().m_bBullseye = false;
    // Misses and collects: 1, 4, ..., 16 of every sixteen.
    for (int n = 1; n <= 16; ++n) {
        bool const said = spoke([] {
            Round().SetState(QM::eFeedbackWa);
            Round().GetSequencer().Empty();
        });
        EXPECT_EQ(said, n % 3 == 1) << "miss " << n;
        // Cleared so each iteration's first HitCharm counts as the shot's first collect. The
        // second call in the same shot must stay silent.
        Round().m_bCollectedThisShot = false;
        EXPECT_EQ(spoke([] { Round().HitCharm(); }), n % 3 == 1) << "collect " << n;
        EXPECT_FALSE(spoke([] { Round().HitCharm(); })) << "once a shot";
    }
    EXPECT_EQ(Round().m_uMissCommentCount, 0);
    EXPECT_EQ(Round().m_uCollectCommentCount, 0);
}

// With the miss count at 1, the next miss is not a speaking one, so the round queues a wait and
// then the next state: two items. From 0 the miss is a speaking one and only one item lands in the
// round's sequencer.
TEST_F(A2RoundTest, AnUncommentedMissWaitsASecond)
{
    Ready();
    Round().m_uMissCommentCount = 1;
    Round().SetState(QM::eFeedbackWa);
    EXPECT_EQ(Queued(Round().GetSequencer()), 2) << "a wait, then the next state";
    Round().GetSequencer().Empty();
    Round().m_uMissCommentCount = 0;
    Round().SetState(QM::eFeedbackWa);
    EXPECT_EQ(Queued(Round().GetSequencer()), 1);
}

// The first bullseye puts the sparkle at the arrow's position. A second bullseye two pixels lower,
// while that sparkle still runs, leaves it where it was.
TEST_F(A2RoundTest, ASecondBullseyeLeavesARunningSparkleAlone)
{
    Ready();
    S().GetTarget().SetHeight(hv::HashString("Idle"));
    TipIn("Bullseye", 1);
    Round().SetState(QM::eProcessAnswer);
    hv::Vector3 const first = Inside(S()).m_pSparkle->GetPosition();
    EXPECT_EQ(XY(first), XY(Arrow().GetPosition()));
    // Only the round's script is dropped. The sparkle from the first hit is left in place.
    Round().GetSequencer().Empty();
    Arrow().SetPosition(XY(Arrow().GetPosition()) + At(0, 2));
    Round().SetState(QM::eProcessAnswer);
    EXPECT_EQ(Inside(S()).m_pSparkle->GetPosition(), first);
}

// A save that holds level 3, sublevel 2 for activity 1 reads back 1 and 1 once the scene has been
// entered. The round logs under id 104, with both of its logging flags off. How-to-play is
// switched off first so the visit goes straight into play.
TEST_F(A2RoundTest, TheLevelIsOneAndStaysOne)
{
    Enter();
    game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(1, 3);
    game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(1, 2);
    Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
    Save().Set(Data::kA2ShowHowToPlay, 0);
    JumpTo(game::GameSceneManager::eActivity2);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(1), 1);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(1), 1);
    EXPECT_EQ(Round().GetLoggingId(), 104u);
    EXPECT_FALSE(Round().GetCaLoggingActive());
    EXPECT_FALSE(Round().GetWaLoggingActive());
}

// Bests are the larger of the saved value and the round's: 150 beats 100, while 6 hits keep the
// saved 8. Story mode writes none, and a round without points changes none. The first badge is
// earned in every row. The second is earned only by the last row, not by 199 points and 9 hits. In
// activity mode the outro and its clip come with every ending, and the tally appears only with
// points, "KVNA0505" playing when there is none.
TEST_F(A2RoundTest, TheRoundsEndKeepsBestsAwardsBadgesAndLeaves)
{
    struct Case {
        char const* name;
        Mode mode;
        int points, hits, bullseyes;
        uint32_t bestScore, bestHits, bestBullseyes;
        uint32_t wantScore, wantHits, wantBullseyes;
        bool badge10;
        bool tally;
    };
    Mode const story = game::GameSceneManager::eStoryMode;
    Mode const activity = game::GameSceneManager::eActivityMode;
    Case const cases[] = {
        // Badges stay earned from row to row: the one that earns badge 10 comes last.
        {"a best score", activity, 150, 6, 0, 100, 8, 0, 150, 8, 0, false, true},
        {"just short", activity, 199, 9, 0, 0, 0, 0, 199, 9, 0, false, true},
        {"no points", activity, 0, 0, 0, 30, 2, 1, 30, 2, 1, false, false},
        {"story", story, 300, 10, 2, 0, 0, 0, 0, 0, 0, false, false},
        {"the last star", activity, 200, 10, 1, 150, 9, 0, 200, 10, 1, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Visit v;
        v.mode = c.mode;
        Start(v);
        Save().Set(Data::kA2BestScore, c.bestScore);
        Save().Set(Data::kA2MostHits, c.bestHits);
        Save().Set(Data::kA2MostBullseyes, c.bestBullseyes);
        Play();
        Freeze();
        Round().AddPoints(c.points);
        Inside(S()).m_nTargetHits = c.hits;
        Inside(S()).m_nBullseyes = c.bullseyes;
        device::ClearAudioRecords();
        Round().SetState(QM::eRoundComplete);
        EXPECT_EQ(Save().Get(Data::kA2BestScore), c.wantScore);
        EXPECT_EQ(Save().Get(Data::kA2MostHits), c.wantHits);
        EXPECT_EQ(Save().Get(Data::kA2MostBullseyes), c.wantBullseyes);
        EXPECT_TRUE(GameBadge::IsEarned(GameBadge::eBadgeArcheryRound));
        EXPECT_EQ(GameBadge::IsEarned(GameBadge::eBadgeArcheryRound2), c.badge10);
        // Waits up to 3000 frames for the scene change to start before the ending's effects are
        // checked.
        ASSERT_TRUE(FramesUntil([] { return Scenes()->IsChangingScene(); }, 3000));
        bool const activityMode = c.mode == activity;
        EXPECT_EQ(Inside(S()).m_pOutro->m_bVisible, activityMode);
        EXPECT_EQ(Count(Started(), "KVHRVS0118"), activityMode ? 1u : 0u);
        EXPECT_EQ(S().GetTallyScreen() != nullptr, c.tally);
        EXPECT_EQ(Count(Started(), "KVNA0505"), activityMode && !c.tally ? 1u : 0u);
        Settle();
        // Only activity mode is held to a destination, the play-again scene for this game.
        EXPECT_EQ(Scenes()->GetSceneId(), activityMode ? uint32_t(game::GameSceneManager::ePlayAgainA2)
                                                        : Scenes()->GetSceneId());
        Leave();
    }
}

} // namespace
