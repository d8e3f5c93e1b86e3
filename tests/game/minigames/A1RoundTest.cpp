// The riding round from entering to leaving: the way into the ride, its end with the
// bests, badges and clips, and the tally window that reads the score and the time.
#include <gtest/gtest.h>

#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "src/common/activity/minigames/a1/A1TallyScreen.h"
#include "src/common/activity/shared/ScoreReadOut.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/game/minigames/A1Fixture.h"
#include "tests/game/minigames/A1SceneTestAccess.h"

namespace {

using game::GameBadge;
using game::GameSceneManager;
typedef game::GameSaveData SaveField;
typedef std::vector<std::string> Names;

// Adds a filter over the started sound names, used to pick out the end-of-round clips.
class A1RoundTest : public A1Test {
protected:
    // The clips started since the last clear that this part plays (not the clicks,
    // badges and music of the shell).
    static Names RoundClips()
    {
        Names out;
        // Only names starting with "KV" and the fanfare are kept. Clicks, badges and music started
        // since the last ClearAudioRecords drop out, so the counts below see only the round's
        // clips.
        for (std::string const& name : Started())
            if (name.compare(0, 2, "KV") == 0 || name == "SFX_Fanfare")
                out.push_back(name);
        return out;
    }
};

TEST_F(A1RoundTest, TheHowToPlayByteLeadsThroughTheInstructionOnce)
{
    // With the byte set, the round waits in eInstruction; without it, the ride starts at once.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        Enter();
        // The byte is written after Enter and before JumpTo, so the scene reads it when it is
        // built.
        Save().Set(SaveField::kA1ShowHowToPlay, show ? 1 : 0);
        Scenes()->SetGameMode(GameSceneManager::eActivityMode);
        JumpTo(GameSceneManager::eActivity1);
        if (show) {
            // The demonstration holds the ride back; the byte stays until the ride starts.
            ASSERT_TRUE(FramesUntil([] { return State() == QM::eInstruction; }, 50));
            // Twenty more frames show that the instruction state holds rather than moving on by
            // itself.
            Frames(20);
            EXPECT_EQ(State(), static_cast<uint32_t>(QM::eInstruction));
            EXPECT_EQ(Save().Get(SaveField::kA1ShowHowToPlay), 1);
            EXPECT_FALSE(Inside(*Scene()).m_GameTimer.IsRunning());
            Leave();
            continue;
        }
        Ride();
        EXPECT_EQ(Diagnostics("Name=A1"), 1u);
        // Starting the ride writes 0 into the save byte, so the demonstration is not shown again.
        EXPECT_EQ(Save().Get(SaveField::kA1ShowHowToPlay), 0) << "a ride that started clears it";
        EXPECT_TRUE(Inside(*Scene()).m_GameTimer.IsRunning());
        EXPECT_TRUE(Inside(*Scene()).m_PlayTimer.IsRunning());
        EXPECT_EQ(Bear().m_bHasStartedRunning, 1);
        Leave();
    }
}

TEST_F(A1RoundTest, TheRoundsEndKeepsBestsAwardsBadgesAndLeaves)
{
    // points is added to the round, and playMs and stumbled go to the play clock and the stumble
    // flag. storedScore and storedTime are the save's bests before the end, bonus is the "Perfect
    // Bonus" setting, and the want fields are the bests after the end.
    struct Case {
        char const* what;
        Mode mode;
        int32_t points;
        uint32_t playMs;
        uint32_t storedScore, storedTime;
        bool stumbled;
        uint32_t bonus;
        uint32_t wantScore, wantTime;
        bool newBest, badge11, tally, noPoints;
    };
    Mode const activity = GameSceneManager::eActivityMode, story = GameSceneManager::eStoryMode;
    // The best score is kept as the larger value and the best time as the smaller, and only in the
    // activity mode. m_bNewBestTime is set only when playMs is below the stored time: 95000
    // against 1000000 sets it, 50000 against 50000 does not. The second badge follows the kept
    // bests: 999 points in 90000 ms, or 1000 in 90001 ms, miss it; 1000 in 90000 ms, or a stored
    // 1200 in 80000 ms, earn it.
    Case const cases[] = {
        {"no points", activity, 0, 95000, 0, 1000000, false, 0, 0, 95000, true, false, false, true},
        {"a bonus for no stumble", activity, 0, 95000, 0, 1000000, false, 100, 100, 95000, true, false, true, false},
        {"a stumble loses the bonus", activity, 0, 95000, 0, 1000000, true, 100, 0, 95000, true, false, false, true},
        {"equal bests change nothing", activity, 300, 50000, 300, 50000, true, 0, 300, 50000, false, false, true, false},
        {"499 points", activity, 499, 90000, 0, 1000000, true, 0, 499, 90000, true, false, true, false},
        {"999 points", activity, 999, 90000, 0, 1000000, true, 0, 999, 90000, true, false, true, false},
        {"90001 ms", activity, 1000, 90001, 0, 1000000, true, 0, 1000, 90001, true, false, true, false},
        {"story", story, 300, 50000, 0, 1000000, true, 0, 0, 1000000, false, false, false, false},
        // The save keeps the badge from here on.
        {"stars from before", activity, 10, 95000, 1200, 80000, true, 0, 1200, 80000, false, true, true, false},
        {"all three stars", activity, 1000, 90000, 0, 1000000, true, 0, 1000, 90000, true, true, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the list keeps the previous case's bonus from being set again ahead of this
        // case's bonus.
        m_Settings.clear();
        Set("Perfect Bonus", c.bonus);
        Start(device::Model::Tablet, c.mode);
        Ride();
        // Freezing stops the ride's queued steps, so the bests, points and clocks set next are the
        // values the round's end reads.
        Freeze();
        Save().Set(SaveField::kA1BestScore, c.storedScore);
        Save().Set(SaveField::kA1BestTime, c.storedTime);
        Round().AddPoints(c.points);
        game::A1Scene& s = *Scene();
        Inside(s).m_PlayTimer.m_uElapsedMs = c.playMs;
        Inside(s).m_bBearStumbled = c.stumbled ? 1 : 0;
        device::ClearAudioRecords();
        // Setting eRoundComplete runs the end at once. Without any frame, the checks below already
        // see the bonus, the bests, the badges, the locked input and the paused clocks.
        Round().SetState(QM::eRoundComplete);

        // With 0 points and a 100 bonus, the points read 100 without a stumble and stay 0 with
        // one.
        EXPECT_EQ(Round().GetPoints(), c.points + (c.stumbled ? 0 : static_cast<int32_t>(c.bonus)));
        EXPECT_EQ(Save().Get(SaveField::kA1BestScore), c.wantScore);
        EXPECT_EQ(Save().Get(SaveField::kA1BestTime), c.wantTime);
        EXPECT_EQ(Inside(s).m_bNewBestTime, c.newBest ? 1 : 0);
        EXPECT_TRUE(GameBadge::IsEarned(GameBadge::eBadgeRidingRound));
        EXPECT_EQ(GameBadge::IsEarned(GameBadge::eBadgeRidingRound2), c.badge11);
        EXPECT_TRUE(s.IsInputLocked());
        EXPECT_TRUE(Inside(s).m_GameTimer.IsPaused());
        EXPECT_TRUE(Inside(s).m_PlayTimer.IsPaused());
        // One level: the round changes neither it nor the sublevel.
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(0), 1);
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(0), 1);
        EXPECT_EQ(Round().GetLevel(), 1u);

        // Within 3000 frames, the clips play, the runner leaves and the scene change starts.
        ASSERT_TRUE(FramesUntil([] { return Scenes()->IsChangingScene(); }, 3000));
        Names const clips = RoundClips();
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(clips.front(), "KVHRVS0109");
        // Only a final score of 0 plays KVNA0505, and only a score above 0 in the activity mode
        // plays the tally's first clip; the story plays neither.
        EXPECT_EQ(Count(clips, "KVNA0505"), c.noPoints ? 1u : 0u);
        EXPECT_EQ(Count(clips, "KVNAVS0099"), c.tally ? 1u : 0u);
        EXPECT_EQ(Inside(s).m_bBearLeaving, 1);
        Settle();
        // After settling, the shell stands at the play-again scene for this activity in every
        // case.
        EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(GameSceneManager::ePlayAgainA1));
        Leave();
    }
}

TEST(A1ScoreReadOut, ThousandsHundredsAndTheRest)
{
    struct Case {
        uint32_t score;
        Names gb, us;
    };
    // The read-out splits thousands, hundreds and the rest, and 0 reads nothing. en-gb differs
    // from en-us only by KVNA0668 after the leading clip. It appears for 200, 245 and 1050, but
    // not for 100 alone or for 57.
    Case const cases[] = {
        {0, {}, {}},
        {57, {"KVNA0726"}, {"KVNA0726"}},
        {100, {"KVNA0769"}, {"KVNA0769"}},
        {200, {"KVNA0770", "KVNA0668"}, {"KVNA0770"}},
        {245, {"KVNA0770", "KVNA0668", "KVNA0714"}, {"KVNA0770", "KVNA0714"}},
        {1050, {"KVNA0777b", "KVNA0668", "KVNA0719"}, {"KVNA0777b", "KVNA0719"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(game::ScoreReadOut(c.score, "en-gb"), c.gb);
        EXPECT_EQ(game::ScoreReadOut(c.score, "en-us"), c.us);
    }
}

class A1TallyTest : public A1Test {
protected:
    game::A1TallyScreen* Open(uint32_t score, uint32_t ms, bool best)
    {
        // reset makes the new window first and then destroys any window from an earlier Open. The
        // window manager gets the window, but the fixture keeps ownership of it.
        m_pWindow.reset(new game::A1TallyScreen(score, ms, best));
        hv::WindowManager::sm_pInstance->OpenWindow(m_pWindow.get(), false);
        return m_pWindow.get();
    }
    void TearDown() override
    {
        // The window is destroyed before the harness's own teardown runs.
        m_pWindow.reset();
        A1Test::TearDown();
    }
    std::unique_ptr<game::A1TallyScreen> m_pWindow;
};

TEST_F(A1TallyTest, TheBoardReadsTheScoreThenTheTimeAndClosesItself)
{
    struct Case {
        uint32_t score, ms;
        bool best;
        char const* locale;
        Names clips;
        char const* time;
    };
    // The window shows the score first and then the time, with minutes and seconds zero-padded:
    // 83500 ms reads "01:23". Only the nonzero scores bring the fanfare, and a score of 0 reads
    // KVNA0669 and KVNA0505 instead. The best (245) ends with KVNAVS0101, the others with
    // KVNAVS0102.
    Case const cases[] = {
        {57, 83500, false, "en-us",
         {"KVNAVS0099", "KVNA0726", "SFX_Fanfare", "KVNAVS0095", "KVNAVS0100", "KVNA0670", "KVNAVS0103", "KVNA0692",
          "KVNAVS0106", "KVNAVS0102"},
         "01:23"},
        {245, 0, true, "en-gb",
         {"KVNAVS0099", "KVNA0770", "KVNA0668", "KVNA0714", "SFX_Fanfare", "KVNAVS0095", "KVNAVS0100", "KVNAVS0101"},
         "00:00"},
        {0, 0, false, "en-gb", {"KVNAVS0099", "KVNA0669", "KVNA0505", "KVNAVS0100", "KVNAVS0102"}, "00:00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.score);
        device::SetLocale(c.locale);
        Start();
        game::A1TallyScreen* w = Open(c.score, c.ms, c.best);
        char score[16];
        std::snprintf(score, sizeof score, "%u", c.score);
        EXPECT_STREQ(w->GetString(), score);
        device::ClearAudioRecords();
        // HandleInput returns false while the read-out runs, so the input is not taken by the
        // window.
        EXPECT_FALSE(w->HandleInput()) << "the input goes on while it reads";
        ASSERT_TRUE(FramesUntil([&] { return w->GetWindowState() == hv::Window::eClosed; }, 2000));
        EXPECT_EQ(Started(), c.clips);
        EXPECT_STREQ(w->GetString(), c.time);
        // Once the window has closed by itself, its sequencer holds no steps.
        EXPECT_TRUE(w->GetSequencer().IsEmpty());
        // The window is destroyed before Leave, so each case opens a new one.
        m_pWindow.reset();
        Leave();
    }
}

TEST_F(A1TallyTest, ClosingItMidClipStopsTheReadOut)
{
    Start();
    game::A1TallyScreen* w = Open(57, 83500, false);
    // The test waits until an effect is playing, so the close falls in the middle of the read-out.
    ASSERT_TRUE(FramesUntil([] { return hv::SoundManager::sm_pInstance->IsPlaying(game::eEffectCategory); }, 20));
    // Closing empties the sequencer at once and the sound stops by the next frame. In 200 more
    // frames, the fanfare that follows the score reading never starts.
    hv::WindowManager::sm_pInstance->CloseWindow(w);
    EXPECT_EQ(w->GetWindowState(), hv::Window::eClosed);
    EXPECT_TRUE(w->GetSequencer().IsEmpty());
    Frame();
    EXPECT_FALSE(hv::SoundManager::sm_pInstance->IsPlaying(game::eEffectCategory));
    Frames(200);
    EXPECT_EQ(Count(Started(), "SFX_Fanfare"), 0u);
}

TEST_F(A1TallyTest, TheSceneOpensOneTallyWindow)
{
    Start();
    Ride();
    game::A1Scene& s = *Scene();
    EXPECT_TRUE(s.TallyScreenIsClosed()) << "no window yet";
    Round().AddPoints(40);
    s.ShowTallyScreen();
    game::A1TallyScreen* first = s.GetTallyScreen();
    ASSERT_NE(first, nullptr);
    // A second call gives back the same window rather than opening another. The window shows the
    // 40 points the round holds.
    s.ShowTallyScreen();
    EXPECT_EQ(s.GetTallyScreen(), first);
    EXPECT_FALSE(s.TallyScreenIsClosed());
    EXPECT_STREQ(first->GetString(), "40");
}

} // namespace
