// The Hint button during a puzzle (the short hint, the replayed demonstration with the
// puzzle restored, a press remembered for later) and the tally that reads the score
// and the time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/common/activity/minigames/a3/A3TallyScreen.h"
#include "src/common/activity/shared/KestraneTimeToVO.h"
#include "tests/game/a3/A3RoundFixture.h"
#include "tests/game/a3/A3SceneTestAccess.h"

namespace {

using game::A3Scene;
using hvfw::QuestionManager;

class A3HintTest : public A3RoundTest {
protected:
    // Counts log lines that are HintRequest records with id 105; each press that is taken adds
    // one.
    static size_t HintRecords()
    {
        size_t n = 0;
        for (std::string const& r : device::LogRecords())
            n += r.find(R"("record":"HintRequest")") != std::string::npos && r.find(R"("id":105)") != std::string::npos
                     ? 1
                     : 0;
        return n;
    }
    // Frames of 10 ms until the short hint is over; the times (from the press) at which
    // the HUD planks and the pits light up and go out.
    void RunShortHint(std::vector<uint32_t>& planks, std::vector<uint32_t>& pits)
    {
        A3Scene& s = *m_pScene;
        bool planksOn = false, pitsOn = false;
        for (uint32_t t = 0; t < 12000 && Qm().GetState() == QuestionManager::ePlayHint; t += 10) {
            Step(10);
            // HUD plank 0's highlight stands for the HUD planks, and the background's "Highlights"
            // layer stands for the pits.
            bool const p = Inside(s).m_pHudPlanks[0]->GetCurrentSequenceHash() == hv::HashString("Plank0_Highlight");
            bool const q = Inside(s).m_pBackground->GetLayerEnabled(hv::HashString("Highlights"));
            if (p != planksOn)
                planks.push_back(t + 10);
            if (q != pitsOn)
                pits.push_back(t + 10);
            planksOn = p;
            pitsOn = q;
        }
    }
};

TEST_F(A3HintTest, APressWhileAnsweringDropsTheScriptAndPlaysTheShortHint)
{
    A3Scene& s = Answering();
    // Queues a 5000 ms wait on the script. The press must drop it, or the hint would start only
    // after the wait.
    Qm().SeqWait(5000);
    Inside(s).m_pTriplet->SetState(game::eTripletWalking);
    Qm().PressedHint();
    EXPECT_EQ(Qm().GetState(), QuestionManager::ePlayHint);
    EXPECT_EQ(Inside(s).m_pTriplet->m_eState, game::eTripletPaused);
    EXPECT_EQ(HintRecords(), 1u);
    uint32_t const time = Qm().m_levelTime;
    std::vector<uint32_t> planks, pits;
    RunShortHint(planks, pits);
    EXPECT_EQ(Qm().GetState(), QuestionManager::eWaitForAnswer);
    // Only the frame that went back to answering counts.
    EXPECT_LE(Qm().m_levelTime - time, 10u);
    // Planks lit 3000 ms, then 1300 ms of nothing, then the pits blink four times 500/500.
    ASSERT_EQ(planks.size(), 2u);
    EXPECT_NEAR(double(planks[1] - planks[0]), 3000.0, 30.0);
    ASSERT_EQ(pits.size(), 8u);
    EXPECT_NEAR(double(pits[0] - planks[1]), 1300.0, 40.0);
    for (size_t i = 1; i < pits.size(); ++i)
        EXPECT_NEAR(double(pits[i] - pits[i - 1]), 500.0, 30.0) << i;
    // After the hint, the lead walks again and input is unlocked.
    EXPECT_NE(Inside(s).m_pTriplet->m_eState, game::eTripletPaused);
    EXPECT_FALSE(s.IsInputLocked());
    std::vector<std::string> const heard = Started();
    EXPECT_EQ(Count(heard, "h_QUIL_HintButtonSfx_6"), 1u);
    EXPECT_EQ(Count(heard, "KVNAVS0133"), 1u);
    EXPECT_EQ(Count(heard, "KVNAVS0134"), 1u);
}

TEST_F(A3HintTest, APressDuringAHintDoesNothingAndOneElsewhereWaitsForTheAnswer)
{
    Answering();
    Qm().PressedHint();
    ASSERT_EQ(Qm().GetState(), QuestionManager::ePlayHint);
    Qm().PressedHint();
    // A second press during ePlayHint adds no record, doesn't raise m_hintCount and isn't
    // remembered.
    EXPECT_EQ(HintRecords(), 1u);
    EXPECT_EQ(Qm().m_hintCount, 1u);
    EXPECT_FALSE(Qm().m_bHintRequested);

    // The sequencer is emptied so that nothing moves the forced eFeedbackCa state on.
    Qm().GetSequencer().Empty();
    A3StateProbe::Force(Qm(), QuestionManager::eFeedbackCa);
    // In feedback, a press is only remembered. Going back to eWaitForAnswer then starts the hint
    // at once and logs the second record.
    Qm().PressedHint();
    EXPECT_TRUE(Qm().m_bHintRequested);
    EXPECT_EQ(Qm().GetState(), QuestionManager::eFeedbackCa);
    EXPECT_EQ(HintRecords(), 1u);
    Qm().SetState(QuestionManager::eWaitForAnswer);
    EXPECT_EQ(Qm().GetState(), QuestionManager::ePlayHint);
    EXPECT_FALSE(Qm().m_bHintRequested);
    EXPECT_EQ(HintRecords(), 2u);
}

TEST_F(A3HintTest, TheThirdPressReplaysTheLessonThenRestoresThePuzzleAndTheFourthIsShortAgain)
{
    A3Scene& s = Answering();
    // Pits 0 and 1 are filled, the lead is on its way from node 1, and three 100 ms updates move
    // it along the path.
    Inside(s).m_pPits[0]->PlankPlaced(Inside(s).m_pPits[0]->m_eRightPlank);
    Inside(s).m_pPits[1]->PlankPlaced(Inside(s).m_pPits[1]->m_eRightPlank);
    Inside(s).m_pTriplet->m_pCurrentNode = &Inside(s).m_path[1];
    Inside(s).m_pTriplet->NextNode();
    for (int i = 0; i < 3; ++i)
        s.Update(100);
    std::vector<uint32_t> planks, pits;
    for (int press = 0; press < 2; ++press) {
        Qm().PressedHint();
        RunShortHint(planks, pits);
        ASSERT_EQ(Qm().GetState(), QuestionManager::eWaitForAnswer);
    }
    // Records the lead's position and current node before the lesson, to compare once the puzzle
    // is restored.
    hv::Vector2 const at = Inside(s).m_pTriplet->m_Position.xy();
    game::A3Node* const node = Inside(s).m_pTriplet->m_pCurrentNode;
    device::ClearAudioRecords();
    // The third press resets m_hintCount to 0, shows layout frame 0 and empties pit 1 for the
    // lesson.
    Qm().PressedHint();
    EXPECT_EQ(Qm().m_hintCount, 0u);
    EXPECT_EQ(HintRecords(), 3u);
    // The lesson's layout and its script, waiting for the child again.
    EXPECT_EQ(Inside(s).m_pBackground->GetCurrentFrame(), 0u);
    EXPECT_EQ(Inside(s).m_pPits[1]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    PlayTheLesson();
    // The puzzle comes back with the lead where it was, on its way from the same node.
    ASSERT_TRUE(
        RunUntil([&] { return Inside(s).m_pPits[1]->m_ePlacedPlank != game::A3PlankType::eNoPlank; }, 2000, 10));
    // The node that was current before the lesson is now the lead's previous node, and the lead is
    // within one pixel of its old spot.
    EXPECT_EQ(Inside(s).m_pTriplet->m_pPreviousNode, node);
    hv::Vector2 const moved = Inside(s).m_pTriplet->m_Position.xy() - at;
    EXPECT_LE(moved.magnitude(), hv::Fixed(1));
    // Faded in before the answers resume: the first frame that waits for one holds no
    // step that a Hint press could drop.
    ASSERT_TRUE(RunUntil([&] { return Qm().GetState() == QuestionManager::eWaitForAnswer; }, 2000, 10));
    EXPECT_TRUE(Qm().GetSequencer().IsEmpty());
    EXPECT_NE(Inside(s).m_pPits[0]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    EXPECT_NE(Inside(s).m_pPits[1]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    EXPECT_EQ(Inside(s).m_pPits[2]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    EXPECT_EQ(Inside(s).m_pPits[3]->m_ePlacedPlank, game::A3PlankType::eNoPlank);
    std::vector<std::string> const heard = Started();
    EXPECT_EQ(Count(heard, "KVNAVS0089"), 1u);
    EXPECT_EQ(Count(heard, "h_QUIL_HintButtonSfx_6"), 1u);

    // Counting restarted at zero, so the fourth press is a short hint again and pauses the lead.
    Qm().PressedHint();
    EXPECT_EQ(Qm().m_hintCount, 1u);
    EXPECT_EQ(Inside(s).m_pTriplet->m_eState, game::eTripletPaused);
}

// The tablet's drawn Hint button, on the scene the title makes: the click and the short
// hint, and the touch on it drags no plank.
TEST_F(A3HintTest, TheDrawnHintButtonGivesTheShortHint)
{
    // The save flag and the "A3_Level" setting are set before JumpTo, so the title builds the
    // scene with them.
    Save().Set(GameSaveData::kA3ShowHowToPlay, 0);
    hv::Settings::s_pSettings->SetU32Value("A3_Level", 1);
    JumpTo(game::SceneIds::eActivity3);
    auto* s = dynamic_cast<A3Scene*>(Scenes()->GetScene());
    ASSERT_NE(s, nullptr);
    game::A3QuestionManager& qm = Inside(*s).m_questionManager;
    // Up to 200 frames to reach the answering state, then up to 400 for the hint to finish.
    for (int i = 0; i < 200 && qm.GetState() != QuestionManager::eWaitForAnswer; ++i)
        Frame();
    ASSERT_EQ(qm.GetState(), QuestionManager::eWaitForAnswer);
    device::ClearAudioRecords();
    TapHintButton();
    EXPECT_EQ(qm.GetState(), QuestionManager::ePlayHint);
    EXPECT_EQ(HintRecords(), 1u);
    EXPECT_FALSE(Inside(*s).m_pDraggedPlank->m_bVisible);
    for (int i = 0; i < 400 && qm.GetState() == QuestionManager::ePlayHint; ++i)
        Frame();
    EXPECT_EQ(qm.GetState(), QuestionManager::eWaitForAnswer);
    std::vector<std::string> const heard = Started();
    // The drawn button adds its own default click to the hint's sounds.
    EXPECT_EQ(Count(heard, "h_QUIL_DefaultClickSfx_6"), 1u);
    EXPECT_EQ(Count(heard, "h_QUIL_HintButtonSfx_6"), 1u);
    EXPECT_EQ(Count(heard, "KVNAVS0133"), 1u);
    EXPECT_EQ(Count(heard, "KVNAVS0134"), 1u);
}

class A3TallyTest : public A3RoundTest {};

TEST_F(A3TallyTest, TheTallyShowsAndReadsTheScoreThenTheTime)
{
    // 83999 ms truncates to 83 seconds, shown as 01:23; 999 ms truncates to 0, shown as 00:00. The
    // score clips differ per score: one for 0 and 10, two for 4, none for 12.
    struct Row {
        uint32_t score, ms;
        bool best;
        std::vector<std::string> scoreClips;
        char const* scoreText;
        char const* timeText;
    } const rows[] = {
        {0, 83999, false, {"KVNAVS0131"}, "0", " 01:23 "},
        {4, 999, true, {"KVNA0673", "KVNAVS0095"}, "4", " 00:00 "},
        {10, 83999, true, {"KVNAVS0132"}, "10", " 01:23 "},
        {12, 999, false, {}, "12", " 00:00 "},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.score);
        A3Scene& s = Answering();
        // Zeroed first, so the check below shows that building the tally sets the activity score.
        Scenes()->SetActivityScore(0);
        std::unique_ptr<game::A3TallyScreen> tally(new game::A3TallyScreen(*s.GetContextPool(), r.score, r.ms, r.best));
        // Before updating, the panel is at depth 100 on "Idle2" and shows the score.
        EXPECT_EQ(tally->m_pPanel->GetDepth(), hv::Fixed(100));
        EXPECT_EQ(tally->m_pPanel->GetCurrentSequenceHash(), hv::HashString("Idle2"));
        EXPECT_EQ(tally->GetShownText(), r.scoreText);
        EXPECT_EQ(Scenes()->GetActivityScore(), r.score);
        uint32_t lastEnd = 0, doneAt = 0;
        // Capped at 60000 ms in 20 ms frames; doneAt is the clock when the tally finishes.
        for (uint32_t t = 0; t < 60000 && !tally->IsDone(); t += 20) {
            Frame(0, 20);
            tally->Update(20);
            doneAt = device::NowMs();
        }
        ASSERT_TRUE(tally->IsDone());
        EXPECT_EQ(tally->m_pPanel->GetCurrentSequenceHash(), hv::HashString("Idle3"));
        EXPECT_EQ(tally->GetShownText(), r.timeText);
        for (device::AudioRecord const& a : device::AudioRecords())
            if (a.kind == device::AudioRecord::Kind::End)
                lastEnd = a.clockMs;
        // The tally finishes 3000 to 3080 ms after the last clip ended.
        EXPECT_GE(doneAt - lastEnd, 3000u);
        EXPECT_LE(doneAt - lastEnd, 3080u);

        std::vector<std::string> expected = {"KVNAVS0130", "SFX_Fanfare"};
        expected.insert(expected.end(), r.scoreClips.begin(), r.scoreClips.end());
        expected.push_back("KVNAVS0100");
        uint32_t const seconds = r.ms / 1000;
        for (std::string const& clip : game::KestraneTimeToVO().GetTimeString(int(seconds / 60), int(seconds % 60)))
            expected.push_back(clip);
        // For zero seconds, the time line is only KVNAVS0100. Otherwise GetTimeString must give at
        // least two clips.
        if (seconds == 0)
            EXPECT_EQ(expected.back(), "KVNAVS0100");
        else
            EXPECT_GE(expected.size(), 5u + r.scoreClips.size());
        // The closing clip depends on whether the result is a best.
        expected.push_back(r.best ? "KVNAVS0101" : "KVNAVS0093");
        EXPECT_EQ(Started(), expected);
        tally.reset();
        m_pScene.reset();
    }
}

TEST_F(A3TallyTest, TheSceneRunsOnlyTheTallyAndLeavesOnceWhenItIsRead)
{
    A3Scene& s = Answering();
    Inside(s).m_bRoundOver = true;
    // A second call while a tally is up keeps the first tally.
    s.ShowTallyScreen(3, 5000, false);
    game::A3TallyScreen* tally = Inside(s).m_pTallyScreen;
    ASSERT_NE(tally, nullptr);
    s.ShowTallyScreen(4, 5000, false);
    EXPECT_EQ(Inside(s).m_pTallyScreen, tally);
    A3StateProbe::Force(Qm(), QuestionManager::eRoundComplete);
    uint32_t const time = Qm().m_levelTime;
    hv::Vector3 const lead = Inside(s).m_pTriplet->m_Position;
    Inside(s).m_pTriplet->SetState(game::eTripletWalking);
    int leaving = 0;
    // Up to 1500 steps of 20 ms. The counter shows that eLeaving lasts exactly one frame.
    for (int i = 0; i < 1500 && !Inside(s).m_bTallyDone; ++i) {
        Step(20);
        leaving += Qm().GetState() == QuestionManager::eLeaving ? 1 : 0;
    }
    ASSERT_TRUE(Inside(s).m_bTallyDone);
    EXPECT_EQ(leaving, 1);
    // While the tally runs, level time stays still, and the lead doesn't move even though it was
    // set to walking.
    EXPECT_EQ(Qm().m_levelTime, time);
    EXPECT_EQ(Inside(s).m_pTriplet->m_Position, lead);
}

} // namespace
