// The prediction window and its states under the manual clock: the slides, the asking,
// the judging of taps with their usage-log records, hints, and the window's end in
// every state.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/prediction/PredictionWindowFixture.h"

namespace {

using Strings = std::vector<std::string>;
const std::string kPwStart = R"({"record":"ActivityStart","activity":"1","detail":"","extra":"1.1"})";

TEST_F(PredictionWindowTest, ANewWindowIsClosedAndTakesNothing)
{
    Start();
    EXPECT_EQ(m_window->GetState(), W::kClosed);
    EXPECT_EQ(AnimsInEngine(), 0u);
    EXPECT_FALSE(m_window->HandleInput());
    EXPECT_FALSE(m_window->OnHintPressed());
    EXPECT_EQ(m_window->GetAnimationSFX(), "");
    EXPECT_EQ(m_window->GetQuestionLoggingId(), 0xFFFFFFFFu);
}

// The panel rises from just below the screen to the virtual screen's middle in 750 ms,
// at constant speed, on both models, the pictures on its points; the slide out starts
// where the panel stands.
TEST_F(PredictionWindowTest, ThePanelSlidesInAndOutIn750Milliseconds)
{
    struct {
        device::Model model;
        double below; // H + h / 2
    } const cases[] = {{device::Model::Tablet, 272 + 64}, {device::Model::Handheld, 240 + 64}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.below);
        Start(c.model);
        Open();
        ASSERT_EQ(m_window->GetState(), W::kOpening);
        ASSERT_EQ(AnimsInEngine(), 4u);
        EXPECT_EQ(m_window->m_pHud->GetPosition().x.ToDouble(), 240.0);
        EXPECT_EQ(m_window->m_pHud->GetPosition().y.ToDouble(), c.below);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(PictureAt(k).x.ToDouble(), 120.0 + 120.0 * k) << k;
            EXPECT_EQ(PictureAt(k).y.ToDouble(), c.below) << k;
        }
        // The tweener's first update starts its clock; the panel moves from the second.
        Step();
        EXPECT_EQ(m_window->m_pHud->GetPosition().y.ToDouble(), c.below);
        Step();
        double const first = c.below + (136.0 - c.below) * 33.0 / 750.0;
        EXPECT_NEAR(m_window->m_pHud->GetPosition().y.ToDouble(), first, 0.01);
        EXPECT_EQ(PictureAt(1).y, m_window->m_pHud->GetPosition().y) << "the pictures ride with the panel";
        // 22 more frames: 23 x 33 = 759 ms is the first sum to reach 750.
        EXPECT_EQ(StepUntil(W::kAskQuestion), 22);
        EXPECT_EQ(AnimsInEngine(), 4u);
        double const last = m_window->m_pHud->GetPosition().y.ToDouble();
        EXPECT_GE(last, 136.0);
        EXPECT_LE(last, 136.0 + (c.below - 136.0) * 33.0 / 750.0 + 0.01);

        // Straight to the closing slide: it leaves from where the panel stands.
        m_window->m_question.m_bAnsweredCorrectly = true;
        m_window->SetState(W::kClosing);
        EXPECT_EQ(m_window->m_pHud->GetPosition().y.ToDouble(), last);
        Step();
        EXPECT_EQ(m_window->m_pHud->GetPosition().y.ToDouble(), last);
        Step();
        double const sinking = m_window->m_pHud->GetPosition().y.ToDouble();
        EXPECT_GT(sinking, last) << "no jump to the screen's half height first";
        EXPECT_NEAR(sinking, last + (c.below - last) * 33.0 / 750.0, 0.05);
        EXPECT_EQ(StepUntil(W::kClosed), 22);
        EXPECT_LE(m_window->m_question.m_loggingId, 8);
        EXPECT_EQ(AnimsInEngine(), 0u);
        EXPECT_EQ(m_window->m_pHud, nullptr);
    }
}

// The question's clips, then each answer's word while its picture is lit: the picture
// is lit from the frame before its word starts until the frame after it ends.
TEST_F(PredictionWindowTest, TheQuestionIsAskedWithEachAnswerHighlighted)
{
    Start();
    Open();
    StepUntil(W::kAskQuestion);
    Strings clips;
    std::vector<int> litAtStart;
    size_t seen = 0;
    for (int i = 0; i < 400 && m_window->GetState() == W::kAskQuestion; ++i) {
        Step();
        Strings const now = Started();
        for (; seen < now.size(); ++seen) {
            clips.push_back(now[seen]);
            int lit = -1;
            for (int k = 0; k < 3; ++k)
                if (Highlighted(k))
                    lit = k;
            litAtStart.push_back(lit);
        }
    }
    EXPECT_EQ(m_window->GetState(), W::kWaitForAnswer);
    EXPECT_EQ(clips, (Strings{"KVNAVS0029", "KVNAVS0030", "KVNAVS0031", "KVNAVS0032", "KVNAVS0033"}));
    EXPECT_EQ(litAtStart, (std::vector<int>{-1, -1, 0, 1, 2}));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(Highlighted(k)) << k;
}

TEST_F(PredictionWindowTest, AWrongThenARightAnswerWithTheirRecords)
{
    Start();
    PwRecorder listener;
    m_window->AddEventListener(&listener);
    Open();
    StepUntil(W::kWaitForAnswer);
    device::ClearAudioRecords();

    TapPicture(1); // Flower
    EXPECT_FALSE(m_window->m_pChoices[1]->m_bVisible);
    EXPECT_EQ(m_window->m_strWrongAnswer, "Flower");
    StepUntil(W::kAskQuestion);
    EXPECT_EQ(Started(), (Strings{"h_QUIL_WrongAnswerSfx_6", "KVNAVS0032", "KVNAVS0033b"}));
    device::ClearAudioRecords();
    StepUntil(W::kWaitForAnswer);
    EXPECT_EQ(Started(), (Strings{"KVNAVS0029", "KVNAVS0030", "KVNAVS0031", "KVNAVS0033"}))
        << "the hidden answer is not spoken";
    TapPicture(1);
    EXPECT_EQ(m_window->GetState(), W::kWaitForAnswer) << "a hidden picture cannot be tapped";

    device::ClearAudioRecords();
    TapPicture(0); // Mouse
    EXPECT_EQ(m_window->GetState(), W::kFeedbackCA);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_TRUE(m_window->m_question.m_bAnsweredCorrectly);
    StepUntil(W::kClosing);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_EQ(Started(), (Strings{"h_QUIL_CorrectAnswerSfx_6", "KVNAVS0034", "KVNAVS0035"}));
    EXPECT_TRUE(listener.events.empty());
    StepUntil(W::kClosed);
    EXPECT_EQ(listener.events, (std::vector<uint32_t>{W::kCompleted}));
    EXPECT_TRUE(listener.loadedWhenTold) << "Completed comes before the pictures go";
    EXPECT_TRUE(m_window->GetEventListeners().empty());
    EXPECT_EQ(AnimsInEngine(), 0u);
    EXPECT_EQ(Records(), (Strings{kPwStart, R"({"record":"WrongAnswer","id":8,"question":"","answer":""})",
                                  R"({"record":"CorrectAnswer","id":8,"question":"","answer":""})", Exit(1)}));
    m_window.reset();
    EXPECT_EQ(Records().size(), 4u) << "a closed window writes nothing more";
}

TEST_F(PredictionWindowTest, ATapWhileAskingStopsTheClipAndIsJudgedAtOnce)
{
    Start();
    Open();
    StepUntil(W::kAskQuestion);
    Step();
    TapPicture(2); // Butterfly, while the question is spoken
    EXPECT_EQ(m_window->GetState(), W::kFeedbackWA);
    auto* asking = static_cast<game::PredictionWindowState*>(m_window->m_stateMachine.GetState(W::kAskQuestion));
    EXPECT_TRUE(asking->m_sequencer.IsEmpty()) << "the rest of the asking is dropped";
    EXPECT_EQ(Started(), (Strings{"KVNAVS0029", "h_QUIL_WrongAnswerSfx_6"}));
    uint32_t question = 0;
    bool stopped = false;
    for (device::AudioRecord const& r : device::AudioRecords()) {
        if (r.kind == device::AudioRecord::Kind::Start && r.source.find("KVNAVS0029") != std::string::npos)
            question = r.id;
        stopped = stopped || (r.kind == device::AudioRecord::Kind::Stop && r.id == question);
    }
    EXPECT_TRUE(stopped) << "the question's clip stops";
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(Highlighted(k));
}

// Only the pictures' hot spots count, edges included; taps in the slides and the
// feedback are swallowed.
TEST_F(PredictionWindowTest, TapsCountOnlyOnShownPicturesAndOnlyWhileAsking)
{
    Start();
    Open();
    TapPicture(0);
    EXPECT_NE(m_window->GetState(), W::kFeedbackCA) << "a tap during the slide is swallowed";
    EXPECT_TRUE(m_window->HandleInput());
    StepUntil(W::kWaitForAnswer);
    // Picture 0's hot spot is 96 x 96 around its centre; its left edge is a whole pixel.
    hv::Rectangle const r = m_window->m_pChoices[0]->GetRect(hv::HashString("Hotspot0"), -1, 0xB88B88E1u);
    ASSERT_EQ(r.left.ToDouble(), 72.0);
    int const midY = (r.top.ToInt() + r.bottom.ToInt()) / 2;
    TapAt(71, midY);
    TapAt(120, r.top.ToInt() - 2);
    TapAt(20, midY);
    EXPECT_EQ(m_window->GetState(), W::kWaitForAnswer);
    TapAt(72, midY); // on the edge
    EXPECT_EQ(m_window->GetState(), W::kFeedbackCA);
    EXPECT_TRUE(m_window->HandleInput());
}

// A word without a clip gives an empty one, whose step ends at once: the feedback goes on.
TEST_F(PredictionWindowTest, AWrongAnswerWithoutAClipStillGetsItsFeedback)
{
    Start();
    Open();
    StepUntil(W::kAskQuestion);
    m_window->m_strWrongAnswer = "Unicorn";
    device::ClearAudioRecords();
    m_window->SetState(W::kFeedbackWA);
    EXPECT_LT(StepUntil(W::kAskQuestion), 100);
    EXPECT_EQ(Started(), (Strings{"h_QUIL_WrongAnswerSfx_6", "KVNAVS0033b"}));
}

TEST_F(PredictionWindowTest, HintAsksAgainOnlyWhileWaiting)
{
    Start();
    Open();
    EXPECT_FALSE(m_window->OnHintPressed()) << "opening";
    StepUntil(W::kAskQuestion);
    EXPECT_FALSE(m_window->OnHintPressed()) << "asking";
    EXPECT_EQ(m_window->GetState(), W::kAskQuestion);
    StepUntil(W::kWaitForAnswer);
    device::ClearAudioRecords();
    EXPECT_TRUE(m_window->OnHintPressed());
    EXPECT_EQ(m_window->GetState(), W::kAskQuestion);
    StepUntil(W::kWaitForAnswer);
    EXPECT_EQ(Started().front(), "KVNAVS0029");
    TapPicture(0);
    EXPECT_FALSE(m_window->OnHintPressed()) << "feedback";
}

// A window destroyed while open writes the activity's exit record: 1 after the correct
// answer, 3 when the child left through Home, 5 otherwise; closing and closed write none.
TEST_F(PredictionWindowTest, DestroyedInEachStateWritesItsExitRecord)
{
    struct {
        uint32_t state;
        char const* name;
        bool home;
        int code; // 0: no record
    } const cases[] = {
        {W::kOpening, "Opening", false, 5},         {W::kOpening, "Opening", true, 3},
        {W::kAskQuestion, "AskQuestion", false, 5}, {W::kAskQuestion, "AskQuestion", true, 3},
        {W::kWaitForAnswer, "WaitForAnswer", false, 5}, {W::kWaitForAnswer, "WaitForAnswer", true, 3},
        {W::kFeedbackWA, "FeedbackWA", false, 5},   {W::kFeedbackWA, "FeedbackWA", true, 3},
        {W::kFeedbackCA, "FeedbackCA", false, 1},   {W::kFeedbackCA, "FeedbackCA", true, 1},
        {W::kClosing, "Closing", true, 0},          {W::kClosed, "Closed", true, 0},
    };
    Start();
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.home ? " after Home" : ""));
        m_window.reset(new W(m_pool, m_engine));
        Open();
        if (c.state == W::kFeedbackCA || c.state == W::kClosing)
            m_window->m_question.m_bAnsweredCorrectly = true;
        if (c.state != W::kOpening)
            m_window->SetState(c.state);
        Step();
        device::ClearLogRecords();
        game::PredictionWindowState::ms_bHomeHack = c.home ? 1 : 0;
        m_window.reset();
        EXPECT_EQ(AnimsInEngine(), 0u);
        EXPECT_EQ(Records(), c.code == 0 ? Strings{} : Strings{Exit(c.code)});
        if (c.code != 0) {
            EXPECT_EQ(game::PredictionWindowState::ms_bHomeHack, 0) << "the record clears the flag";
        }
    }
}

// Home, then "No": the prompt clears the flag and the window goes on; leaving later for
// another reason is no Home exit.
TEST_F(PredictionWindowTest, HomeThenNoIsNoHomeExit)
{
    Start();
    Open();
    StepUntil(W::kWaitForAnswer);
    Press(kHome);
    EXPECT_EQ(game::PredictionWindowState::ms_bHomeHack, 1);
    game::PredictionWindowState::ms_bHomeHack = 0; // the prompt's "No"
    Step();
    EXPECT_EQ(m_window->GetState(), W::kWaitForAnswer);
    device::ClearLogRecords();
    m_window.reset();
    EXPECT_EQ(Records(), Strings{Exit(5)});
}

TEST_F(PredictionWindowTest, AQuestionTheZoneLacksLeavesTheWindowClosed)
{
    Start();
    struct {
        char const* name;
        int zone;
    } const cases[] = {{"Creek", 0}, {"MouseHole", 5}, {"NoSuchThing", 1}};
    for (auto const& c : cases) {
        Open(c.name, c.zone);
        EXPECT_EQ(m_window->GetState(), W::kClosed) << c.name;
        EXPECT_EQ(AnimsInEngine(), 0u);
        EXPECT_EQ(m_window->GetQuestionLoggingId(), 0xFFFFFFFFu);
        EXPECT_FALSE(m_window->HandleInput());
    }
    EXPECT_TRUE(Records().empty());
    EXPECT_GE(Diagnostics("stays closed"), 3u);
}

TEST_F(PredictionWindowTest, ListenersHearCompletedInOrderFromACopyOfTheList)
{
    Start();
    PwRecorder a, b, late;
    struct Adder : hv::EventListener<W> {
        PwRecorder* late;
        std::vector<uint32_t> events;
        void OnEventOccurred(W* w, hv::EventData const* d) override
        {
            events.push_back(d->m_uEventId);
            w->AddEventListener(late);
        }
    } adder;
    adder.late = &late;
    b.leaveOnEvent = false;
    m_window->AddEventListener(&a);
    m_window->AddEventListener(&adder);
    m_window->AddEventListener(&b);
    m_window->EmitCompletedQuestion();
    EXPECT_EQ(a.events.size(), 1u);
    EXPECT_EQ(adder.events.size(), 1u);
    EXPECT_EQ(b.events.size(), 1u) << "a leaving earlier in the walk does not skip b";
    EXPECT_TRUE(late.events.empty()) << "joined during the sending";
    m_window->RemoveEventListener(&adder);
    m_window->RemoveEventListener(&b);
    m_window->RemoveEventListener(&late);
}

} // namespace
