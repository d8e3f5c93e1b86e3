// The question manager: answer counting and runs, the flow of a round, the level
// limits, scripted state changes and how it leaves.
#include "framework/curriculum/QuestionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/SoundManager.h"
#include "framework/app/SceneManager.h"
#include "framework/app/SceneManagerActivityEnd.h"
#include "framework/curriculum/ActivityEnd.h"
#include "framework/curriculum/Logger.h"
#include "framework/curriculum/ChangeStateSeqItem.h"
#include "tests/framework/curriculum/UsageLogRecords.h"
#include "tests/support/DeviceFixture.h"

namespace {

using hvfw::QuestionManager;
typedef QuestionManager::eState State;

// A scene manager that only remembers how the scene was ended.
class EndingSceneManager : public hvfw::SceneManager {
public:
    void DoneScene(hvfw::ExitReason::eExitReason reason) override { reasons.push_back(reason); }
    std::vector<int> reasons;
};

// Writes each handler it runs into a trail ("4@2": AskQuestion in frame 2), then does
// what the framework does.
class TrailManager : public QuestionManager {
public:
    void SetState(State state) override
    {
        trail.push_back(std::to_string(static_cast<int>(state)) + "@" + std::to_string(frame));
        QuestionManager::SetState(state);
    }
    std::vector<std::string> trail;
    int frame = 0;
};

// An activity written as a script: each state queues its show and moves on, as the
// title's activities do. Answers come from the list, one per question.
class ScriptedManager : public TrailManager {
public:
    void Setup() override { SeqState(eSetupQuestion); }
    void SetupQuestion() override
    {
        QuestionManager::SetupQuestion();
        SeqWait(100);
        SeqState(eAskQuestion);
    }
    void AskQuestion() override { SeqState(eWaitForAnswer); }
    void WaitForAnswer() override { SeqState(eProcessAnswer); }
    void ProcessAnswer() override
    {
        QuestionManager::ProcessAnswer();
        bool const right = answers.at(next++);
        SeqState(right ? eFeedbackCa : eFeedbackWa);
    }
    void FeedbackCa() override
    {
        QuestionManager::FeedbackCa();
        SeqState(eFeedbackComplete);
    }
    void FeedbackWa() override
    {
        QuestionManager::FeedbackWa();
        // A wrong answer is asked again.
        SeqState(eWaitForAnswer);
    }
    void RoundComplete() override
    {
        QuestionManager::RoundComplete();
        SeqState(eLeaving, 7);
    }

    std::vector<bool> answers;
    size_t next = 0;
};

class QuestionManagerTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetPlayer(1);
        uint32_t ids[] = {0};
        uint32_t slots[] = {1};
        hv::SoundManager::Create(1, ids, slots);
        m_pScenes.reset(new EndingSceneManager());
        hvfw::SceneManager::sm_pInstance = m_pScenes.get();
        hvfw::Logger::Create();
        device::ClearLogRecords();
    }
    void TearDown() override
    {
        hvfw::Logger::Destroy();
        hvfw::SceneManager::sm_pInstance = nullptr;
        m_pScenes.reset();
        hv::SoundManager::Destroy();
        DeviceTest::TearDown();
    }

    // The kinds of the usage-log records written so far, in order ("CorrectAnswer"...).
    static std::vector<std::string> RecordKinds()
    {
        std::vector<std::string> kinds;
        for (std::string const& r : UntimedLogRecords()) {
            std::string const key = "\"record\":\"";
            size_t const at = r.find(key);
            size_t const from = at + key.size();
            kinds.push_back(at == std::string::npos ? r : r.substr(from, r.find('"', from) - from));
        }
        return kinds;
    }

    std::unique_ptr<EndingSceneManager> m_pScenes;
};

// One question's answers, in order: 'R' right, 'W' wrong.
struct AnswerCase {
    char const* name;
    std::vector<std::string> questions;
    uint32_t ca, wa, caRun, waRun;
    bool correctGiven;
    size_t records; // every feedback is logged
};

class AnswerCounting : public QuestionManagerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerCounting, OnlyFirstTriesCountAndEveryFeedbackIsLogged)
{
    AnswerCase const& c = GetParam();
    QuestionManager qm;
    for (std::string const& question : c.questions) {
        qm.SetState(QuestionManager::eSetupQuestion);
        for (char answer : question) {
            qm.SetState(QuestionManager::eProcessAnswer);
            qm.SetState(answer == 'R' ? QuestionManager::eFeedbackCa : QuestionManager::eFeedbackWa);
        }
        EXPECT_EQ(qm.GetAnswerCount(), question.size());
    }
    EXPECT_EQ(qm.GetCaCount(), c.ca);
    EXPECT_EQ(qm.GetWaCount(), c.wa);
    EXPECT_EQ(qm.GetCaRun(), c.caRun);
    EXPECT_EQ(qm.GetWaRun(), c.waRun);
    EXPECT_EQ(qm.GetCorrectAnswerGiven(), c.correctGiven);
    EXPECT_EQ(device::LogRecords().size(), c.records);
    EXPECT_EQ(qm.GetQuestionCount(), c.questions.size());
}

INSTANTIATE_TEST_SUITE_P(
    Questions, AnswerCounting,
    ::testing::Values(AnswerCase{"WrongThenRight", {"WR"}, 0, 1, 0, 1, true, 2},
                      AnswerCase{"RightTwice", {"RR"}, 1, 0, 1, 0, true, 2},
                      AnswerCase{"RunOfThreeBrokenByAWrong", {"R", "R", "R", "WWR"}, 3, 1, 0, 1, true, 6},
                      AnswerCase{"WrongRunBrokenByARight", {"W", "WR", "R", "R"}, 2, 2, 2, 0, true, 5},
                      AnswerCase{"NeverRight", {"W", "WW"}, 0, 2, 0, 2, false, 3}),
    [](::testing::TestParamInfo<AnswerCase> const& info) { return std::string(info.param.name); });

TEST_F(QuestionManagerTest, AnswerRecordsCarryTheIdAndTextsAndCanBeSwitchedOff)
{
    QuestionManager qm;
    qm.SetLoggingId(17);
    qm.SetQuestionText("3+4");
    qm.SetAnswerText("7");
    qm.SetState(QuestionManager::eFeedbackCa);
    ASSERT_EQ(device::LogRecords().size(), 1u);
    EXPECT_EQ(UntimedLogRecords()[0], R"({"record":"CorrectAnswer","id":17,"question":"3+4","answer":"7"})");

    // Switched off: not logged, still counted.
    qm.SetCaLoggingActive(false);
    qm.SetWaLoggingActive(false);
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::eFeedbackWa);
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::eFeedbackCa);
    EXPECT_EQ(device::LogRecords().size(), 1u);
    EXPECT_EQ(qm.GetCaCount(), 2u);
    EXPECT_EQ(qm.GetWaCount(), 1u);
}

TEST_F(QuestionManagerTest, HintsAreLoggedEachTimeAndCountNoAnswer)
{
    QuestionManager qm;
    qm.SetLoggingId(18);
    qm.SetQuestionText("which ring?");
    qm.SetState(QuestionManager::eSetupQuestion);
    for (int i = 0; i < 3; ++i)
        qm.SetState(QuestionManager::ePlayHint);
    EXPECT_EQ(RecordKinds(), std::vector<std::string>(3, "HintRequest"));
    EXPECT_EQ(UntimedLogRecords()[0], R"({"record":"HintRequest","id":18,"text":"which ring?"})");
    EXPECT_TRUE(qm.IsFirstTry());
    EXPECT_EQ(qm.GetAnswerCount(), 0u);
    // The answer after the hints is still the first try.
    qm.SetState(QuestionManager::eFeedbackCa);
    EXPECT_EQ(qm.GetCaCount(), 1u);
}

TEST_F(QuestionManagerTest, FeedbackCompleteEndsTheRoundAfterItsLastQuestion)
{
    TrailManager qm;
    qm.SetState(QuestionManager::eSetupQuestion);
    qm.SetState(QuestionManager::eFeedbackComplete);
    qm.SetState(QuestionManager::eFeedbackComplete);
    // 3 set up, 10 goes on to 3; then 10 with two questions asked goes to 11.
    EXPECT_EQ(qm.trail, (std::vector<std::string>{"3@0", "10@0", "3@0", "10@0", "11@0"}));
    EXPECT_EQ(qm.GetState(), QuestionManager::eRoundComplete);

    // The framework's level rules never fire: rounds pile up.
    for (uint32_t round = 2; round <= 4; ++round) {
        qm.SetState(QuestionManager::eRoundComplete);
        EXPECT_EQ(qm.GetRoundCount(), round);
        EXPECT_FALSE(qm.GetSubleveledUp());
        EXPECT_FALSE(qm.GetSubleveledDown());
    }
}

TEST_F(QuestionManagerTest, AStateOutsideTheTableIsOnlyStored)
{
    TrailManager qm;
    qm.SetState(static_cast<State>(13));
    EXPECT_EQ(static_cast<int>(qm.GetState()), 13);
    EXPECT_EQ(qm.GetQuestionCount(), 0u);
    EXPECT_EQ(qm.GetAnswerCount(), 0u);
    EXPECT_TRUE(device::LogRecords().empty());
    EXPECT_TRUE(m_pScenes->reasons.empty());
}

TEST_F(QuestionManagerTest, LeavingFinishesWhenAnyAnswerWasRight)
{
    // Reason 2 after any correct feedback, even with a wrong one last; else 3.
    struct {
        std::vector<State> feedback;
        int reason;
    } const cases[] = {
        {{}, hvfw::ExitReason::eFinishedNoneCorrect},
        {{QuestionManager::eFeedbackWa, QuestionManager::eFeedbackWa}, hvfw::ExitReason::eFinishedNoneCorrect},
        {{QuestionManager::eFeedbackCa, QuestionManager::eFeedbackWa}, hvfw::ExitReason::eFinished},
    };
    for (auto const& c : cases) {
        m_pScenes->reasons.clear();
        QuestionManager qm;
        for (State s : c.feedback) {
            qm.SetState(QuestionManager::eSetupQuestion);
            qm.SetState(s);
        }
        qm.SetState(QuestionManager::eLeaving);
        EXPECT_EQ(m_pScenes->reasons, std::vector<int>{c.reason});
    }

    // Without a scene manager there is nothing to end, and no crash.
    hvfw::SceneManager::sm_pInstance = nullptr;
    QuestionManager qm;
    qm.SetState(QuestionManager::eLeaving);
}

TEST_F(QuestionManagerTest, LeavingGoesThroughTheActivityEndWhoeverFillsItIn)
{
    // The curriculum sits below the scene manager: a leaving manager only tells the
    // activity end whether any answer was right, and names no scene manager itself.
    struct Recorder : hvfw::ActivityEnd {
        void EndActivity(bool anyCorrect) override { ends.push_back(anyCorrect); }
        std::vector<bool> ends;
    } recorder;
    hvfw::ActivityEnd* const before = hvfw::ActivityEnd::sm_pInstance;
    hvfw::ActivityEnd::sm_pInstance = &recorder;
    {
        QuestionManager right;
        right.SetState(QuestionManager::eSetupQuestion);
        right.SetState(QuestionManager::eFeedbackCa);
        right.SetState(QuestionManager::eLeaving);
        QuestionManager none;
        none.SetState(QuestionManager::eLeaving);
    }
    EXPECT_EQ(recorder.ends, (std::vector<bool>{true, false}));
    EXPECT_TRUE(m_pScenes->reasons.empty());

    // With nothing to end through: a diagnostic, no crash.
    hvfw::ActivityEnd::sm_pInstance = nullptr;
    QuestionManager alone;
    alone.SetState(QuestionManager::eLeaving);
    hvfw::ActivityEnd::sm_pInstance = before;
    EXPECT_EQ(before, &hvfw::SceneManagerActivityEnd::s_Instance) << "the scene manager fills it in when made";
}

TEST_F(QuestionManagerTest, MaximumLevelAndSublevelCountsPullTheCurrentValuesDown)
{
    QuestionManager qm;
    qm.SetMaxLevel(40);
    qm.SetLevel(5);
    qm.SetMaxLevel(3);
    EXPECT_EQ(qm.GetLevel(), 3u);
    qm.SetLevel(2);
    qm.SetMaxLevel(3);
    EXPECT_EQ(qm.GetLevel(), 2u);

    qm.SetSublevel(3);
    qm.SetSublevelsPerLevel(2, 1);
    EXPECT_EQ(qm.GetSublevel(), 1u);
    qm.SetSublevel(3);
    qm.SetSublevelsPerLevel(4, 1);
    EXPECT_EQ(qm.GetSublevel(), 3u);
    EXPECT_EQ(qm.GetSublevelsPerLevel(4), 1u);
    qm.SetSublevelsPerLevel(40, 6);
    EXPECT_EQ(qm.GetSublevelsPerLevel(40), 6u);
}

TEST_F(QuestionManagerTest, LevelsOutsideTheTableAreRefused)
{
    QuestionManager qm;
    qm.SetSublevelsPerLevel(3, 4);
    for (uint32_t level : {0u, 41u, 0xFFFFFFFFu}) {
        qm.SetSublevelsPerLevel(level, 9);
        EXPECT_EQ(qm.GetSublevelsPerLevel(level), 1u) << level;
    }
    qm.SetSublevelsPerLevel(3, 0);
    EXPECT_EQ(qm.GetSublevelsPerLevel(3), 4u);

    // The maximum stays a level the table has.
    qm.SetMaxLevel(0);
    EXPECT_EQ(qm.GetMaxLevel(), 1u);
    EXPECT_EQ(qm.GetLevel(), 1u);
    qm.SetMaxLevel(200);
    EXPECT_EQ(qm.GetMaxLevel(), 40u);
}

TEST_F(QuestionManagerTest, AScriptedRoundMovesOneStepAFrame)
{
    ScriptedManager qm;
    qm.SetQuestionsPerRound(2);
    qm.answers = {true, false, true};
    qm.SetState(QuestionManager::eSetup);
    for (qm.frame = 1; qm.frame <= 30 && m_pScenes->reasons.empty(); ++qm.frame)
        qm.Update(40);

    // Each queued state starts on the frame after the step before it ended; the
    // 100 ms wait lasts three 40 ms frames.
    EXPECT_EQ(qm.trail, (std::vector<std::string>{
                            "0@0",                                 // set-up
                            "3@1", "4@5", "5@6", "6@7", "7@8",     // question 1, right
                            "10@9", "3@9", "4@13", "5@14", "6@15", // question 2: wrong,
                            "8@16", "5@17", "6@18", "7@19",        // asked again, right
                            "10@20", "11@20", "12@21",             // round over, leave
                        }));
    EXPECT_EQ(m_pScenes->reasons, std::vector<int>{hvfw::ExitReason::eFinished});
    EXPECT_EQ(qm.GetCaCount(), 1u);
    EXPECT_EQ(qm.GetWaCount(), 1u);
    EXPECT_EQ(qm.GetRoundCount(), 1u);
    EXPECT_TRUE(qm.GetSequencer().IsEmpty());
}

TEST_F(QuestionManagerTest, QueuedStateChangesCanBeCancelledById)
{
    TrailManager qm;
    qm.SeqState(QuestionManager::eAskQuestion, 5);
    qm.SeqState(QuestionManager::eLeaving, 5);
    qm.SeqState(QuestionManager::eIntroduction);
    EXPECT_EQ(qm.GetSequencer().HasSeqID(5), 2u);
    EXPECT_TRUE(qm.GetSequencer().TerminateItemID(5, true));
    for (qm.frame = 1; qm.frame <= 3; ++qm.frame)
        qm.Update(33);
    EXPECT_EQ(qm.trail, std::vector<std::string>{"1@1"});
    EXPECT_TRUE(m_pScenes->reasons.empty());

    // A step with no manager does nothing.
    hvfw::Sequencer seq;
    seq.AppendItem(new hvfw::ChangeStateSeqItem(nullptr, QuestionManager::eLeaving));
    seq.Update(33);
    EXPECT_TRUE(seq.IsEmpty());
}

TEST_F(QuestionManagerTest, BuildersKeepTheScriptMovingWithoutAFaderOrAnAnimation)
{
    TrailManager qm;
    // With no screen fader a fade waits its length; a negative wait is none; an
    // animation step without its animation is dropped in its frame.
    qm.SeqFade(false, 100);
    qm.SeqWait(-5);
    qm.SeqAnim(nullptr, 0x1234u, false);
    qm.SeqAnim(nullptr, 0x1234u, 9u, false);
    qm.SeqHold(nullptr, 0x1234u, 2);
    qm.SeqState(QuestionManager::eInstruction);
    for (qm.frame = 1; qm.frame <= 10; ++qm.frame)
        qm.Update(40);
    // Fade: frames 1 to 3; wait: frame 4; the three dropped steps: 5 to 7; the state
    // change: frame 8.
    EXPECT_EQ(qm.trail, std::vector<std::string>{"2@8"});
}

} // namespace
