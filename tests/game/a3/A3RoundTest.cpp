// The path-building round: which level a visit plays, setting a puzzle up and keeping
// it across a replay, the level time, the visit's states from the first puzzle to the
// tally, and the round's records and badges.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveList.h"
#include "src/common/activity/menus/ActivityStars.h"
#include "src/common/activity/minigames/a3/A3QuestionManager.h"
#include "src/common/activity/minigames/a3/A3TallyScreen.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/game/a3/A3RoundFixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

namespace {

using game::A3QuestionManager;
using game::A3Scene;
using game::GameSaveData;
using hvfw::QuestionManager;

// Each row sets the level request and the bonus-map flag, visits with the row's setting, then
// checks the level name, what the request is left at, and the background for layout frames 0 to 2.
// In these rows a nonzero setting wins over a request and leaves the request in the save. A
// request of 2 or 3 picks that story level and is cleared to 0. A request of -1 with the bonus
// flag picks Micromods and is also cleared.
TEST_F(A3RoundTest, TheLevelComesFromTheSettingTheRequestOrTheShuffledOrder)
{
    struct Row {
        char const* name;
        uint32_t setting;
        int32_t request;
        bool bonus;
        char const* level; // empty: one of the candidates
        // The expected background frame for each of the three layout frames; only story level 2
        // differs, showing frame 3 for the third puzzle.
        std::vector<uint32_t> frames;
        // The request value expected in the save once the visit has chosen its level.
        int32_t requestAfter;
    } const rows[] = {
        {"setting 2", 2, 0, false, "Level2", {0, 1, 2}, 0},
        {"setting 2 keeps a request", 2, 3, false, "Level2", {0, 1, 2}, 3},
        {"story level 2", 0, 2, false, "Level2", {0, 1, 3}, 0},
        {"story level 3", 0, 3, false, "Level3", {0, 1, 2}, 0},
        {"the bonus map", 0, -1, true, "Micromods", {0, 1, 2}, 0},
        {"no request", 0, 0, false, "", {0, 1, 2}, 0},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        Save().Set(GameSaveData::kA3LevelRequest, r.request);
        Save().Set(GameSaveData::kTripletMap, r.bonus ? 1 : 0);
        A3Scene& s = Visit(false, r.setting);
        // A row with a fixed name must match it exactly; the others accept any of the three plain
        // levels, since with no request the level comes from a shuffled order.
        if (*r.level != 0)
            EXPECT_EQ(Qm().GetLevelName(), r.level);
        else
            EXPECT_TRUE(Qm().GetLevelName() == "Level1" || Qm().GetLevelName() == "Level2" ||
                        Qm().GetLevelName() == "Level3")
                << Qm().GetLevelName();
        EXPECT_EQ(Save().Get(GameSaveData::kA3LevelRequest), r.requestAfter);
        // SetupLevel is rerun for each layout frame, so the background must follow m_layoutFrame:
        // its sequence always hashes the level's name and its frame comes from the row.
        for (uint32_t q = 0; q < 3; ++q) {
            Inside(s).m_layoutFrame = q;
            Qm().SetupLevel();
            EXPECT_EQ(Inside(s).m_pBackground->GetCurrentSequenceHash(), hv::HashString(Qm().GetLevelName()));
            EXPECT_EQ(Inside(s).m_pBackground->GetCurrentFrame(), r.frames[q]) << q;
        }
    }
}

// Forty fresh managers per mode must between them produce every candidate and nothing else: the
// three plain levels, plus Micromods when the bonus flag is set.
TEST_F(A3RoundTest, WithoutARequestEveryVisitDrawsAgainAndTheBonusMapIsAFourthCandidate)
{
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus" : "plain");
        Save().Set(GameSaveData::kTripletMap, bonus ? 1 : 0);
        std::set<std::string> seen;
        for (int visit = 0; visit < 40; ++visit) {
            // The request is reset to 0 before each construction so that every one of them draws a
            // level again.
            Save().Set(GameSaveData::kA3LevelRequest, 0);
            // The generator's fresh seed comes from the calendar's seconds.
            Frame(0, 1000);
            A3QuestionManager qm(nullptr);
            // Only the level name of each standalone manager is read.
            seen.insert(qm.GetLevelName());
        }
        std::set<std::string> expected{"Level1", "Level2", "Level3"};
        if (bonus)
            expected.insert("Micromods");
        // Comparing whole sets fails both when a candidate never came up and when an unexpected
        // name did.
        EXPECT_EQ(seen, expected);
    }
}

// Seed 12345 and position 2 are stored under list slot 7. The manager's level order must equal a
// reference list of the same names restored from those values, and the saved pair must still read
// the same afterwards.
TEST_F(A3RoundTest, TheLevelOrderIsRestoredFromItsRecordAndNeverWrittenBack)
{
    Save().Set(GameSaveData::kListSeed, 7, 12345);
    Save().Set(GameSaveData::kListPosition, 7, 2);
    Save().Set(GameSaveData::kA3LevelRequest, 1); // no reshuffle after the restore
    A3QuestionManager qm(nullptr);
    // The reference gets the three plain names in this order and is restored with the saved seed
    // and position; the manager's items must come out identical to it.
    hv::RandomExhaustiveList<std::string> expected;
    for (char const* name : {"Level1", "Level2", "Level3"})
        expected.Add(name);
    expected.Restore(12345, 2);
    EXPECT_EQ(qm.m_levelOrder.items, expected.items);
    EXPECT_EQ(qm.m_levelOrder.GetPosition(), 2u);
    // Reading the save back shows that construction neither wrote a new seed nor moved the
    // position.
    EXPECT_EQ(Save().Get(GameSaveData::kListSeed, 7), 12345);
    EXPECT_EQ(Save().Get(GameSaveData::kListPosition, 7), 2);
}

// SetupLevel must set the lead walking toward node 1, collapse each follower's history to one
// record at the lead's spot facing right, hide the dragged plank shown beforehand, and bind four
// pits to nodes.
TEST_F(A3RoundTest, SetupLevelStartsTheCubsLeftOfTheFirstNodeAndHidesTheDraggedPlank)
{
    A3Scene& s = Visit(false);
    s.ShowDraggedPlank(true);
    // The first follower's history is grown to five copies of its start record so the test can see
    // SetupLevel cut it back to one.
    Inside(s).m_pShadows[0]->m_History.resize(5, Inside(s).m_pShadows[0]->m_StartRecord);
    Qm().SetupLevel();
    hv::Vector3 const first = s.GetFirstNode()->m_Position;
    // Started: the lead has left for node 1 from 30 pixels before node 0.
    EXPECT_EQ(Inside(s).m_pTriplet->m_Position.x, first.x - hv::Fixed(30));
    EXPECT_EQ(Inside(s).m_pTriplet->m_Position.y, first.y);
    EXPECT_EQ(Inside(s).m_pTriplet->m_pCurrentNode, &Inside(s).m_path[1]);
    EXPECT_EQ(Inside(s).m_pTriplet->m_eState, game::eTripletWalking);
    for (game::A3TripletShadow* shadow : Inside(s).m_pShadows) {
        ASSERT_EQ(shadow->m_History.size(), 1u);
        EXPECT_EQ(shadow->m_History[0].m_Position, Inside(s).m_pTriplet->m_Position.xy());
        EXPECT_EQ(shadow->m_History[0].m_eDirection, game::eA3Right);
    }
    EXPECT_FALSE(Inside(s).m_pDraggedPlank->m_bVisible);
    // Counts only the pits that SetupLevel tied to a path node; this layout must give four.
    int pits = 0;
    for (game::A3Pit* pit : Inside(s).m_pPits)
        pits += pit->m_pNode != nullptr ? 1 : 0;
    EXPECT_EQ(pits, 4);
}

// After the lead has moved, two pits get their right plank and one charm is collected. SaveLevel
// records this, and PlayHTP's layout wipes it. LoadLevel must then bring back the lead's position,
// the node it was heading for as its previous node, exactly the filled pits, every charm state and
// the Level1 background.
TEST_F(A3RoundTest, SaveAndLoadKeepTheLeadsPlaceTheFilledPitsAndTheCharms)
{
    A3Scene& s = Visit(false);
    Qm().SetupLevel();
    // Twelve updates of 100 ms move the lead along the path so its saved place differs from the
    // start.
    for (int i = 0; i < 12; ++i)
        s.Update(100);
    Inside(s).m_pPits[1]->PlankPlaced(Inside(s).m_pPits[1]->m_eRightPlank);
    Inside(s).m_pPits[3]->PlankPlaced(Inside(s).m_pPits[3]->m_eRightPlank);
    Inside(s).m_pCharms[2]->CollectCharm();
    game::A3Node* const node = Inside(s).m_pTriplet->m_pCurrentNode;
    hv::Vector2 const at = Inside(s).m_pTriplet->m_Position.xy();
    // Charm states are copied before saving so they can be compared one by one after the load.
    std::vector<game::CharmState::CharmStateEnum> charms;
    for (game::A3Charm* c : Inside(s).m_pCharms)
        charms.push_back(c->m_eState);
    Qm().SaveLevel();

    // The lesson's layout in between empties everything.
    Qm().PlayHTP();
    // The sequencer is emptied and input unlocked so nothing queued by PlayHTP runs before
    // LoadLevel; pit 1 reading empty confirms the wipe took place.
    Qm().GetSequencer().Empty();
    s.UnlockInput();
    EXPECT_EQ(Inside(s).m_pPits[1]->m_ePlacedPlank, game::A3PlankType::eNoPlank);

    Qm().LoadLevel();
    EXPECT_EQ(Inside(s).m_pTriplet->m_Position.xy(), at);
    EXPECT_EQ(Inside(s).m_pTriplet->m_pPreviousNode, node);
    EXPECT_NE(Inside(s).m_pPits[1]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    EXPECT_NE(Inside(s).m_pPits[3]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    // Pits 0 and 2 were never filled, so LoadLevel must not fill them either.
    EXPECT_EQ(Inside(s).m_pPits[0]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    EXPECT_EQ(Inside(s).m_pPits[2]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    for (size_t k = 0; k < charms.size(); ++k)
        EXPECT_EQ(Inside(s).m_pCharms[k]->m_eState, charms[k]) << k;
    EXPECT_EQ(Inside(s).m_pBackground->GetCurrentSequenceHash(), hv::HashString("Level1"));
}

// With the sequencer emptied and the lead idle, each state is forced and one 40 ms update is run.
// m_levelTime must grow by 40 only in the introduction, the question, waiting, processing and the
// two feedback states. Setup, instruction, question setup, hint, feedback complete, round complete
// and leaving add nothing.
TEST_F(A3RoundTest, TheLevelTimeRunsOnlyWhileAnswering)
{
    A3Scene& s = Visit(false);
    Qm().GetSequencer().Empty();
    struct Row {
        QuestionManager::eState state;
        bool counts;
    } const rows[] = {
        {QuestionManager::eSetup, false},          {QuestionManager::eIntroduction, true},
        {QuestionManager::eInstruction, false},    {QuestionManager::eSetupQuestion, false},
        {QuestionManager::eAskQuestion, true},     {QuestionManager::eWaitForAnswer, true},
        {QuestionManager::eProcessAnswer, true},   {QuestionManager::eFeedbackCa, true},
        {QuestionManager::eFeedbackWa, true},      {QuestionManager::ePlayHint, false},
        {QuestionManager::eFeedbackComplete, false}, {QuestionManager::eRoundComplete, false},
        {QuestionManager::eLeaving, false},
    };
    // The lead is set idle so that no distress from its walk turns the waiting state into an
    // answer during the updates.
    Inside(s).m_pTriplet->SetState(game::eTripletIdle);
    for (Row const& r : rows) {
        SCOPED_TRACE(r.state);
        A3StateProbe::Force(Qm(), r.state);
        // The time is taken before each update so the difference covers that single 40 ms step
        // alone.
        uint32_t const before = Qm().m_levelTime;
        Qm().Update(40);
        EXPECT_EQ(Qm().m_levelTime - before, r.counts ? 40u : 0u);
    }
}

// While waiting, a lead in distress becomes one answer: the state moves to processing and the
// count stays at 1. During a hint the same distress leaves the state alone and clears the lead's
// m_bDistress, and FinishLevel does not end the hint.
TEST_F(A3RoundTest, DistressIsTheAnswerWhileWaitingAndIsSentOnDuringAHint)
{
    A3Scene& s = Visit(false);
    Qm().GetSequencer().Empty();
    A3StateProbe::Force(Qm(), QuestionManager::eWaitForAnswer);
    Inside(s).m_pTriplet->SetState(game::eTripletDistress);
    Qm().Update(10);
    EXPECT_EQ(Qm().GetState(), QuestionManager::eProcessAnswer);
    EXPECT_EQ(Qm().GetAnswerCount(), 1u);
    // A second update must not count the same distress twice.
    Qm().Update(10);
    EXPECT_EQ(Qm().GetAnswerCount(), 1u);

    Qm().GetSequencer().Empty();
    A3StateProbe::Force(Qm(), QuestionManager::ePlayHint);
    Inside(s).m_pTriplet->SetState(game::eTripletDistress);
    Qm().Update(10);
    EXPECT_EQ(Qm().GetState(), QuestionManager::ePlayHint);
    EXPECT_EQ(Inside(s).m_pTriplet->m_bDistress, 0);
    // A demonstration's walk to the end is no answer.
    Qm().FinishLevel();
    EXPECT_EQ(Qm().GetState(), QuestionManager::ePlayHint);
}

// Visit(true) plays the lesson first: the states run 0, 2, 9, 3, 4, 5, the lesson flag in the save
// is cleared, no hint sound or hint record appears, the lesson's nine sounds start in order, and
// input ends unlocked. Visit(false) then goes straight through 0, 3, 4, 5.
TEST_F(A3RoundTest, AFirstVisitTeachesThenPlaysAndALaterVisitPlaysAtOnce)
{
    A3Scene& s = Visit(true);
    PlayTheLesson();
    ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
    EXPECT_EQ(m_states, (std::vector<uint32_t>{0, 2, 9, 3, 4, 5}));
    EXPECT_EQ(Save().Get(GameSaveData::kA3ShowHowToPlay), 0);
    // The lesson logged nothing and played no hint sound.
    EXPECT_EQ(Count(Started(), "h_QUIL_HintButtonSfx_6"), 0u);
    for (std::string const& r : device::LogRecords())
        EXPECT_EQ(r.find("HintRequest"), std::string::npos) << r;
    std::vector<std::string> const lesson = {"KVNAVS0089", "KVNAVS0118", "KVNAVS0119", "KVNAVS0120",
                                             "KVNAVS0093", "KVNAVS0122", "SFX_CharmCollect", "KVNAVS0123",
                                             "KVNAVS0098"};
    std::vector<std::string> heard;
    // Only started sounds that belong to the lesson are kept, so other sounds in between do not
    // break the order check, while a repeat would show up as an extra entry.
    for (std::string const& n : Started())
        if (std::find(lesson.begin(), lesson.end(), n) != lesson.end())
            heard.push_back(n);
    EXPECT_EQ(heard, lesson);
    EXPECT_FALSE(s.IsInputLocked());

    Visit(false);
    ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
    EXPECT_EQ(m_states, (std::vector<uint32_t>{0, 3, 4, 5}));
}

// From waiting, the run reaches the wrong-answer feedback and returns to waiting. That must start
// the wrong-answer sound once and leave the right, wrong and question counts and the layout frame
// as they were.
TEST_F(A3RoundTest, ADeadEndIsAWrongAnswerThatCountsNothingAndThePuzzleGoesOn)
{
    A3Scene& s = Visit(false);
    ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
    // Clearing the audio records here makes the count of SFX_TripletsWA cover only this dead end.
    device::ClearAudioRecords();
    // The counts are taken after reaching waiting, so any change to them could only come from the
    // dead end.
    uint32_t const ca = Qm().GetCaCount(), wa = Qm().GetWaCount(), questions = Qm().GetQuestionCount();
    ASSERT_TRUE(RunToState(QuestionManager::eFeedbackWa));
    ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
    EXPECT_EQ(Count(Started(), "SFX_TripletsWA"), 1u);
    EXPECT_EQ(Qm().GetCaCount(), ca);
    EXPECT_EQ(Qm().GetWaCount(), wa);
    EXPECT_EQ(Qm().GetQuestionCount(), questions);
    EXPECT_EQ(Inside(s).m_layoutFrame, 0u);
    // The cubs turned back and walk on.
    EXPECT_NE(Inside(s).m_pTriplet->m_eState, game::eTripletDistress);
    EXPECT_EQ(Inside(s).m_pTriplet->m_bWalkingForward, 0);
}

// Each of three solved puzzles must bring the lead to the last node and then start the
// right-answer sound, the end sound and one of three voice lines, in that order. After the third,
// the round is complete with three questions, the end picture shows, the HUD hides, the tally
// follows and the state becomes leaving.
TEST_F(A3RoundTest, ThreeSolvedPuzzlesEndTheRoundWithTheTally)
{
    A3Scene& s = Visit(false);
    Step();
    for (uint32_t puzzle = 0; puzzle < 3; ++puzzle) {
        SCOPED_TRACE(puzzle);
        device::ClearAudioRecords();
        SolvePuzzle();
        EXPECT_EQ(Inside(s).m_pTriplet->m_pCurrentNode, s.GetLastNode())
            << IndexOf(Inside(s).m_pTriplet->m_pCurrentNode) << " " << ::testing::PrintToString(m_states);
        // The wait stops either at the next question or, after the last puzzle, when the end
        // picture appears.
        ASSERT_TRUE(
            RunUntil([&] { return Qm().GetState() == QuestionManager::eAskQuestion || Inside(s).m_pNis->m_bVisible; }));
        std::vector<std::string> const heard = Started();
        std::vector<std::string> feedback;
        // Only the sounds of interest are kept: the right-answer and end sounds and any voice line
        // whose name starts with KVNAVS01.
        for (std::string const& n : heard)
            if (n == "h_QUIL_CorrectAnswerSfx_6" || n == "SFX_TripletsEnd" || n.compare(0, 8, "KVNAVS01") == 0)
                feedback.push_back(n);
        ASSERT_EQ(feedback.size(), 3u) << ::testing::PrintToString(heard) << ::testing::PrintToString(m_states);
        EXPECT_EQ(feedback[0], "h_QUIL_CorrectAnswerSfx_6");
        EXPECT_EQ(feedback[1], "SFX_TripletsEnd");
        EXPECT_TRUE(feedback[2] == "KVNAVS0127" || feedback[2] == "KVNAVS0128" || feedback[2] == "KVNAVS0129");
        // The third puzzle has no next layout, so the frame is checked only after the first two.
        if (puzzle < 2) {
            EXPECT_EQ(Inside(s).m_layoutFrame, puzzle + 1);
        }
    }
    EXPECT_EQ(Qm().GetState(), QuestionManager::eRoundComplete);
    EXPECT_EQ(Qm().GetQuestionCount(), 3u);
    EXPECT_TRUE(Inside(s).m_bRoundOver);
    EXPECT_EQ(Inside(s).m_pTallyScreen, nullptr);
    // The end picture, then the tally after 2000 ms; no fourth puzzle.
    ASSERT_TRUE(RunUntil([&] { return Inside(s).m_pTallyScreen != nullptr; }));
    EXPECT_TRUE(Inside(s).m_pNis->m_bVisible);
    EXPECT_FALSE(Inside(s).m_pHud->m_bVisible);
    // A limit of 400 is passed to RunUntil; the tally must finish within it.
    ASSERT_TRUE(RunUntil([&] { return Inside(s).m_bTallyDone; }, 400));
    EXPECT_EQ(Qm().GetState(), QuestionManager::eLeaving);
    EXPECT_EQ(Qm().GetQuestionCount(), 3u);
    EXPECT_TRUE(Qm().GetCorrectAnswerGiven());
    // The activity writes no answer records.
    for (std::string const& r : device::LogRecords()) {
        EXPECT_EQ(r.find("CorrectAnswer"), std::string::npos) << r;
        EXPECT_EQ(r.find("WrongAnswer"), std::string::npos) << r;
    }
}

// Each row sets the mode, the saved bests, the score and the level time, then forces round
// complete. In activity mode the rows expect a beaten best to be replaced, with the time kept in
// whole seconds (59,999 ms gives 59), and an equal score to leave both bests. The first badge is
// earned in every row, and the second only with score 10 in 60 s. Story and mod modes keep no
// bests, and only the story mode skips the tally.
TEST_F(A3RoundTest, TheRoundsEndKeepsTheBestsInActivityModeAndAwardsItsBadges)
{
    struct Row {
        char const* name;
        game::GameSceneManager::GameMode mode;
        uint16_t score;
        uint32_t levelMs;
        uint32_t bestScore, bestTime;
        uint32_t bestScoreAfter, bestTimeAfter;
        // newBest is read from m_bNewBestTime; starsBadge is the second badge; tally says whether
        // a tally screen appears instead of the state going to leaving.
        bool newBest, starsBadge, tally;
    } const rows[] = {
        {"10 beats 9", game::GameSceneManager::eActivityMode, 10, 200000, 9, 1000000, 10, 200, true, false, true},
        {"an equal score stays", game::GameSceneManager::eActivityMode, 9, 200000, 9, 150, 9, 150, false, false, true},
        {"59,999 ms keeps 59 s", game::GameSceneManager::eActivityMode, 3, 59999, 0, 60, 3, 59, true, false, true},
        {"all three stars", game::GameSceneManager::eActivityMode, 10, 60999, 9, 181, 10, 60, true, true, true},
        {"181 s is no star", game::GameSceneManager::eActivityMode, 10, 181000, 9, 1000000, 10, 181, true, false, true},
        {"61 s is no star", game::GameSceneManager::eActivityMode, 10, 61000, 9, 1000000, 10, 61, true, false, true},
        {"the story keeps nothing", game::GameSceneManager::eStoryMode, 10, 30000, 0, 1000000, 0, 1000000, false,
         false, false},
        {"a mod keeps nothing", game::GameSceneManager::eMicromodsMode, 10, 30000, 0, 1000000, 0, 1000000, false, false,
         true},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        Scenes()->SetGameMode(r.mode);
        Save().Set(GameSaveData::kA3BestScore, r.bestScore);
        Save().Set(GameSaveData::kA3BestTime, r.bestTime);
        // Badges 9 and 13 are reset so each row starts with neither one earned.
        game::GameTitle::s_Badges[9].m_uEarned = 0;
        game::GameTitle::s_Badges[13].m_uEarned = 0;
        A3Scene& s = Visit(false);
        Qm().GetSequencer().Empty();
        // The score, time and question count are set directly before round complete is forced, so
        // the row's values alone decide the bests.
        Qm().m_score = r.score;
        Qm().m_levelTime = r.levelMs;
        Qm().SetQuestionCount(3);
        Qm().SetState(QuestionManager::eRoundComplete);
        EXPECT_EQ(Save().Get(GameSaveData::kA3BestScore), r.bestScoreAfter);
        EXPECT_EQ(Save().Get(GameSaveData::kA3BestTime), r.bestTimeAfter);
        EXPECT_EQ(Qm().m_bNewBestTime, r.newBest);
        EXPECT_TRUE(game::GameBadge::IsEarned(game::GameBadge::eBadgePathRound));
        EXPECT_EQ(game::GameBadge::IsEarned(game::GameBadge::eBadgePathRound2), r.starsBadge);
        EXPECT_TRUE(Inside(s).m_bRoundOver);
        // The end picture at once (not in the story), the tally or leaving 2000 ms on.
        Step(33);
        EXPECT_EQ(Inside(s).m_pNis->m_bVisible, r.mode != game::GameSceneManager::eStoryMode);
        // The wait ends on whichever comes first, a tally screen or leaving; the next two checks
        // expect exactly one of them.
        RunUntil([&] { return Inside(s).m_pTallyScreen != nullptr || Qm().GetState() == QuestionManager::eLeaving; },
                 100, 33);
        EXPECT_EQ(Inside(s).m_pTallyScreen != nullptr, r.tally);
        EXPECT_EQ(Qm().GetState() == QuestionManager::eLeaving, !r.tally);
        if (Inside(s).m_pTallyScreen != nullptr) {
            EXPECT_EQ(Inside(s).m_pTallyScreen->m_score, r.score);
        }
        // Releasing the scene lets the next row visit afresh.
        m_pScene.reset();
    }
}

// Four completed rounds, each with three right answers out of three, must leave the level and
// sublevel at 1, both in the manager and in the save under activity index 2, and must log no level
// change.
TEST_F(A3RoundTest, RoundsLeaveTheLevelAtOneWithNoLevelChangeRecord)
{
    Visit(false);
    // The log is cleared after the visit so only the rounds' own records are checked.
    device::ClearLogRecords();
    for (int round = 0; round < 4; ++round) {
        Qm().GetSequencer().Empty();
        Qm().SetCaCount(3);
        Qm().SetQuestionCount(3);
        Qm().SetState(QuestionManager::eRoundComplete);
    }
    EXPECT_EQ(Qm().GetLevel(), 1u);
    EXPECT_EQ(Qm().GetSublevel(), 1u);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(2), 1u);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(2), 1u);
    for (std::string const& r : device::LogRecords()) {
        EXPECT_EQ(r.find("LevelUp"), std::string::npos) << r;
        EXPECT_EQ(r.find("LevelDown"), std::string::npos) << r;
    }
}

} // namespace
