// The demonstration, and the hint button's spoken hints and demonstration.
#include "tests/game/a4/A4Fixture.h"
#include "tests/game/a4/A4SceneTestAccess.h"

namespace {

using game::A4Scene;

// Adds helpers to A4SceneTest for driving the demonstration and for counting clips heard after a
// given point.
class A4TeachTest : public A4SceneTest {
protected:
    hv::Vector2 Pt(int x, int y) { return hv::Vector2(hv::Fixed(x), hv::Fixed(y)); }
    // Until the demonstration waits for the child's drop (its input unlocked).
    bool ToTheChildsTurn()
    {
        // Callers wrap this in ASSERT_TRUE, so a false result stops them.
        return RunUntil([&] { return !m_pScene->IsInputLocked() && !Qm().m_bHTPStopped; });
    }
    // Grabs the demonstration tail and lets go dx pixels right of its place.
    void DemoDrop(int dx)
    {
        hv::TileAnimation* demo = Inside(*m_pScene).m_pHTPTail;
        demo->Draw();
        Qm().StylusDown(At(demo));
        // A failed ASSERT here returns only from this helper; the calling test carries on.
        ASSERT_TRUE(Qm().m_bHTPTailDragging);
        hv::Vector3 const place = m_pScene->GetHTPPlace();
        // The drop point moves only in x, so dx is the horizontal distance from the demonstration
        // place.
        hv::Vector2 const p(place.x + hv::Fixed(dx), place.y);
        Qm().StylusHeld(p);
        Qm().StylusUp(p);
    }
    size_t CountSince(std::vector<std::string> const& v, size_t from, std::string const& s)
    {
        // from must not exceed v.size(), because the begin iterator is advanced by it without a
        // check.
        return static_cast<size_t>(std::count(v.begin() + static_cast<long>(from), v.end(), s));
    }
};

TEST_F(A4TeachTest, AFirstVisitTeachesWithTheDemonstrationTail)
{
    // The third argument turns the demonstration on, which the next line checks through
    // m_bPlayHTP.
    A4Scene& s = Build(0, 1, true);
    ASSERT_TRUE(Qm().m_bPlayHTP);
    s.Enter();
    Note();
    ASSERT_TRUE(ToTheChildsTurn());
    EXPECT_EQ(m_states, (std::vector<uint32_t>{0, 2, 9}));
    // The demonstration's picture alone; the object waits hidden.
    EXPECT_TRUE(Inside(s).m_pHTP->m_bVisible);
    EXPECT_FALSE(Inside(s).m_pObject->m_bVisible);
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(Inside(s).m_pTails[k]->m_bVisible || Inside(s).m_pSlots[k]->m_bVisible) << k;
    EXPECT_EQ(Started(), (std::vector<std::string>{"KVNAVS0089", "KVNAVS0135", "KVNAVS0136"}));
    // 75 pixels off snaps back (its sound waits behind the demonstration); 74 is placed.
    hv::Vector2 const home = At(Inside(s).m_pHTPTail);
    // A drop 75 pixels off is too far and 74 is close enough, so the placing distance lies between
    // them.
    DemoDrop(75);
    EXPECT_FALSE(Qm().m_bHTPTailPlaced);
    EXPECT_EQ(At(Inside(s).m_pHTPTail), home);
    EXPECT_EQ(Count(Started(), "KVNAVS0137"), 1u);
    DemoDrop(74);
    EXPECT_TRUE(Qm().m_bHTPTailPlaced);
    ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
    ASSERT_TRUE(RunUntil([&] { return Qm().GetSequencer().IsEmpty(); }));
    // After the drop the round goes on through states 3, 4 and 5, added after the 0, 2 and 9 seen
    // while teaching.
    EXPECT_EQ(m_states, (std::vector<uint32_t>{0, 2, 9, 3, 4, 5}));
    std::vector<std::string> const heard = Started();
    // Skips the three clips already checked before the child's turn.
    std::vector<std::string> const after(heard.begin() + 3, heard.end());
    // The second grab came while the grab clip still played; the snap-back sound waited
    // behind the demonstration and the introduction queued with it.
    EXPECT_EQ(after, (std::vector<std::string>{"KVNAVS0137", "h_QUIL_CorrectAnswerSfx_6", "SFX_PinTailSparkle",
                                               "KVNAVS0138", "KVNAVS0098", "KVNAVS0139", "KVNA1012",
                                               "SFX_PTTSnapback"}));
    EXPECT_EQ(Save().Get(game::GameSaveData::kA4ShowHowToPlay), 0);
    EXPECT_FALSE(Qm().m_bPlayHTP);
    EXPECT_FALSE(Inside(s).m_pHTP->m_bVisible);
    EXPECT_TRUE(Inside(s).m_pObject->m_bVisible);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(Inside(s).m_pTails[k]->m_bVisible && Inside(s).m_pSlots[k]->m_bVisible) << k;
    EXPECT_FALSE(s.IsInputLocked());
    // The demonstration on a first visit is not logged as a hint request.
    EXPECT_EQ(Records("HintRequest"), 0u);
}

TEST_F(A4TeachTest, HintsSpeakTwiceThenDemonstrate)
{
    // The presses cycle through two spoken hints with the hint-button sound, then a demonstration
    // without that sound, then a spoken hint again. n counts the presses, and each press adds one
    // HintRequest record.
    struct Press {
        char const* first;
        char const* last;
        bool hintSound, demonstration;
    } const presses[] = {
        {"KVNAVS0189", "KVNAVS0190", true, false},
        {"KVNAVS0189", "KVNAVS0190", true, false},
        {"KVNAVS0089", "KVNAVS0098", false, true},
        {"KVNAVS0189", "KVNAVS0190", true, false},
    };
    A4Scene& s = Answering(0);
    int n = 0;
    for (Press const& p : presses) {
        SCOPED_TRACE(++n);
        size_t const from = Started().size();
        // A dragged tail goes back.
        Inside(s).m_pTails[0]->Draw();
        // The tail is dragged to (400, 40) before the hint press, and the press must put it back
        // at start.
        hv::Vector2 const start = At(Inside(s).m_pTails[0]);
        Qm().StylusDown(start);
        Qm().StylusHeld(Pt(400, 40));
        s.PressedHint();
        EXPECT_EQ(At(Inside(s).m_pTails[0]), start);
        EXPECT_EQ(Qm().GetState(), QuestionManager::ePlayHint);
        // Presses outside the wait for an answer are ignored.
        Qm().PressedHint();
        if (p.demonstration) {
            ASSERT_TRUE(ToTheChildsTurn());
            // 10 pixels is within the placing distance, so the demonstration can finish.
            DemoDrop(10);
        }
        ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
        ASSERT_TRUE(RunUntil([&] { return Qm().GetSequencer().IsEmpty(); }));
        std::vector<std::string> const heard = Started();
        EXPECT_EQ(CountSince(heard, from, "h_QUIL_HintButtonSfx_6"), p.hintSound ? 1u : 0u);
        EXPECT_EQ(CountSince(heard, from, p.first), 1u);
        EXPECT_EQ(heard.back(), p.last);
        // The object is not introduced again.
        EXPECT_EQ(CountSince(heard, from, "KVNAVS0139"), 0u);
        EXPECT_EQ(Records("HintRequest"), static_cast<size_t>(n));
    }
    EXPECT_EQ(Save().Get(game::GameSaveData::kA4ShowHowToPlay), 0);
}

TEST_F(A4TeachTest, TheSpokenHintHighlightsLabelsThenPlaces)
{
    A4Scene& s = Answering(28); // the butterfly: pictures
    Qm().PressedHint();
    // Tail highlights come first. By the time slot 0 shows Image_Highlight, tail 0 is back on
    // Level1, and slot 0 returns to Image once the answer wait begins.
    ASSERT_TRUE(RunUntil(
        [&] { return Inside(s).m_pTails[0]->GetCurrentSequenceHash() == hv::HashString("Level1_Highlight"); }));
    ASSERT_TRUE(
        RunUntil([&] { return Inside(s).m_pSlots[0]->GetCurrentSequenceHash() == hv::HashString("Image_Highlight"); }));
    EXPECT_EQ(Inside(s).m_pTails[0]->GetCurrentSequenceHash(), hv::HashString("Level1"));
    ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
    EXPECT_EQ(Inside(s).m_pSlots[0]->GetCurrentSequenceHash(), hv::HashString("Image"));
    // This object's hint uses KVNAVS0189b, where object 0 hears KVNAVS0189.
    EXPECT_EQ(Count(Started(), "KVNAVS0189b"), 1u);
}

// The tablet's drawn Hint button, on the scene the title makes: the click and the first
// spoken hint; the touch on it picks no tail up.
TEST_F(A4TeachTest, TheDrawnHintButtonGivesTheSpokenHint)
{
    // Before the jump builds the scene, the show flag is cleared as it is after a finished
    // demonstration, and object 0 at level 1 is requested.
    Save().Set(GameSaveData::kA4ShowHowToPlay, 0);
    Save().Set(GameSaveData::kA4RequestedObject, 0);
    hv::Settings::s_pSettings->SetU32Value("A4_Level", 1);
    JumpTo(game::SceneIds::eActivity4);
    auto* s = dynamic_cast<A4Scene*>(Scenes()->GetScene());
    ASSERT_NE(s, nullptr);
    game::A4QuestionManager& qm = Inside(*s).m_questionManager;
    // Runs at most 600 frames to reach the answer wait with an empty sequencer; the assert after
    // the loop catches a timeout.
    for (int i = 0; i < 600 && !(qm.GetState() == QuestionManager::eWaitForAnswer && qm.GetSequencer().IsEmpty()); ++i)
        Frame();
    ASSERT_EQ(qm.GetState(), QuestionManager::eWaitForAnswer);
    // Clearing both records here means the counts below cover only the tap and what follows it.
    device::ClearAudioRecords();
    device::ClearLogRecords();
    TapHintButton();
    EXPECT_EQ(qm.GetState(), QuestionManager::ePlayHint);
    // The touch on the button must not start a drag.
    EXPECT_EQ(qm.m_draggedTail, game::A4Tails::eNoTail);
    for (int i = 0; i < 600 && !(qm.GetState() == QuestionManager::eWaitForAnswer && qm.GetSequencer().IsEmpty()); ++i)
        Frame();
    EXPECT_EQ(qm.GetState(), QuestionManager::eWaitForAnswer);
    std::vector<std::string> const heard = Started();
    // The tap plays the default click once, along with the hint-button sound and the first spoken
    // hint pair.
    EXPECT_EQ(Count(heard, "h_QUIL_DefaultClickSfx_6"), 1u);
    EXPECT_EQ(Count(heard, "h_QUIL_HintButtonSfx_6"), 1u);
    EXPECT_EQ(Count(heard, "KVNAVS0189"), 1u);
    EXPECT_EQ(Count(heard, "KVNAVS0190"), 1u);
    EXPECT_EQ(Records("HintRequest"), 1u);
}

} // namespace
