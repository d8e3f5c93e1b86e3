// The labelled-diagram round: drops, feedback, the round's end and the level rule.
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/game/a4/A4Fixture.h"
#include "tests/game/a4/A4SceneTestAccess.h"

namespace {

using game::A4Scene;

// A visit finished drop by drop, with helpers that read and lay out the save's rows of 36
// per-object flags.
class A4RoundTest : public A4SceneTest {
protected:
    hv::Vector2 Pt(int x, int y) { return hv::Vector2(hv::Fixed(x), hv::Fixed(y)); }
    // The number of objects, out of 36, whose flag is set in the row.
    uint32_t RowCount(game::GameSaveData::SaveField const& row)
    {
        uint32_t n = 0;
        for (uint32_t o = 0; o < 36; ++o)
            n += Save().IsSet(row, o) ? 1 : 0;
        return n;
    }
    // Sets the first `count` objects other than `skip` and clears the rest. For example, count 2
    // with skip 0 sets objects 1 and 2. A skip of 99 skips none.
    void SetRow(game::GameSaveData::SaveField const& row, uint32_t count, uint32_t skip)
    {
        for (uint32_t o = 0, n = 0; o < 36; ++o) {
            bool const on = o != skip && n < count;
            Save().Set(row, o, on ? 1 : 0);
            n += on ? 1 : 0;
        }
    }
    // Every tail onto its place, one wrong drop first when asked, then the round's end.
    void Finish(bool wrongFirst)
    {
        A4Scene& s = *m_pScene;
        if (wrongFirst) {
            // Tail 0 dropped on tail 1's place is the one wrong drop the round records.
            Drop(0, PlaceOf(1));
            ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
        }
        for (uint32_t k = 0; k < Inside(s).m_tailCount; ++k) {
            ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
            Drop(k, PlaceOf(k));
        }
        // Every tail placed must bring the round to its end.
        ASSERT_TRUE(RunToState(QuestionManager::eRoundComplete));
        // What the round's end queued on the reward notices, before they run.
        m_bNoticeQueued = !Scenes()->GetRewardPopUp().GetScript().IsEmpty();
        ASSERT_TRUE(RunToState(QuestionManager::eLeaving));
    }
    bool m_bNoticeQueued = false;
};

// Each row answers a fresh visit to object 0, which has three tails.
TEST_F(A4RoundTest, DropsAreJudgedByTheOverlappedPlaceNearestTheStylus)
{
    struct Row {
        char const* name;
        int tail;
        // x = -2 means the place of tail 1.
        int x, y;          // the drop; x < 0: on the place of tail -x - 1
        bool nearSlots;    // slot 1 moved next to slot 0 first
        bool placeOneFirst; // tail 1 placed first
        char const* record;
        char const* sound;
        bool tailBack;
        uint32_t state;
    } const rows[] = {
        {"on no place", 0, 40, 40, false, false, nullptr, "SFX_PTTSnapback", true, QuestionManager::eWaitForAnswer},
        {"on its place", 1, -2, 0, false, false, "CorrectAnswer", "h_QUIL_CorrectAnswerSfx_6", false,
         QuestionManager::eFeedbackCa},
        {"on another place", 0, -2, 0, false, false, "WrongAnswer", "h_QUIL_WrongAnswerSfx_6", true,
         QuestionManager::eFeedbackWa},
        {"over two places, nearer the wrong one", 0, 215, 110, true, false, "WrongAnswer", "h_QUIL_WrongAnswerSfx_6",
         true, QuestionManager::eFeedbackWa},
        {"over two places, nearer its own", 0, 185, 100, true, false, "CorrectAnswer", "h_QUIL_CorrectAnswerSfx_6",
         false, QuestionManager::eFeedbackCa},
        {"on a place holding its tail", 0, -2, 0, false, true, "WrongAnswer", "h_QUIL_WrongAnswerSfx_6", true,
         QuestionManager::eFeedbackWa},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        A4Scene& s = Answering(0);
        ASSERT_EQ(Inside(s).m_tailCount, 3u);
        if (r.nearSlots)
            Inside(s).m_pSlots[1]->SetPosition(Pt(200, 90));
        if (r.placeOneFirst) {
            Drop(1, PlaceOf(1));
            ASSERT_TRUE(RunToState(QuestionManager::eWaitForAnswer));
            ASSERT_TRUE(RunUntil([&] { return Qm().GetSequencer().IsEmpty(); }));
            device::ClearLogRecords();
        }
        // Kept so that a rejected drop can be checked to return the tail here.
        hv::Vector2 const start = At(TailAnim(r.tail));
        hv::Vector2 const p = r.x < 0 ? PlaceOf(static_cast<uint32_t>(-r.x - 1)) : Pt(r.x, r.y);
        Drop(static_cast<uint32_t>(r.tail), p);
        EXPECT_EQ(Qm().GetState(), r.state);
        if (r.record == nullptr) {
            // A drop on no place is not judged, so no record is logged.
            EXPECT_EQ(device::LogRecords().size(), 0u);
        } else {
            ASSERT_EQ(device::LogRecords().size(), 1u);
            EXPECT_NE(device::LogRecords()[0].find(std::string("\"") + r.record + "\""), std::string::npos);
            // Every judged drop logs one record, with id 33.
            EXPECT_NE(device::LogRecords()[0].find("\"id\":33"), std::string::npos);
        }
        hv::Vector2 const end = At(TailAnim(r.tail));
        if (r.tailBack)
            EXPECT_EQ(end, start);
        else
            EXPECT_EQ(end, PlaceOf(r.tail));
        // After any drop the tail lies at depth 202. While dragged it lies at 201.
        EXPECT_EQ(TailAnim(r.tail)->GetPosition().z, hv::Fixed(202));
        // Sounds are counted only once the queued feedback has fully played.
        ASSERT_TRUE(RunUntil([&] { return Qm().GetSequencer().IsEmpty(); }));
        EXPECT_EQ(Count(Started(), r.sound), 1u);
    }
}

TEST_F(A4RoundTest, APickUpCutsTheFeedbackButNotTheIntroduction)
{
    A4Scene& s = Answering(0);
    Drop(1, PlaceOf(1));
    // A correct drop queues several feedback steps.
    ASSERT_GT(Qm().GetSequencer().HasSeqID(game::A4QuestionManager::kFeedbackStepId), 1u);
    TailAnim(0)->Draw();
    Qm().StylusDown(At(TailAnim(0)));
    // Only the picked tail's clip is left of the feedback.
    EXPECT_EQ(Qm().GetSequencer().HasSeqID(game::A4QuestionManager::kFeedbackStepId), 1u);
    EXPECT_EQ(Qm().m_draggedTail, 0u);
    // A touch on a placed tail picks nothing and clicks.
    Qm().StylusUp(At(TailAnim(0)));
    TailAnim(1)->Draw();
    device::ClearAudioRecords();
    Qm().StylusDown(At(TailAnim(1)));
    EXPECT_EQ(Qm().m_draggedTail, game::A4Tails::eNoTail);
    EXPECT_EQ(Count(Started(), "h_QUIL_DefaultClickSfx_6"), 1u);

    // While the introduction is queued a pick-up plays no tail clip.
    Build(0);
    m_pScene->Enter();
    ASSERT_GT(Qm().GetSequencer().HasSeqID(game::A4QuestionManager::kIntroStepId), 0u);
    TailAnim(2)->Draw();
    Qm().StylusDown(At(TailAnim(2)));
    EXPECT_EQ(Qm().m_draggedTail, 2u);
    // A pick-up during the introduction adds no feedback step, and the introduction stays queued.
    EXPECT_EQ(Qm().GetSequencer().HasSeqID(game::A4QuestionManager::kFeedbackStepId), 0u);
    (void)s;
}

TEST_F(A4RoundTest, TheFactFollowsTheLastTailAndPauseOrMenuPutADraggedTailBack)
{
    // Object 27 has two tails.
    A4Scene& s = Answering(27); // the frog: two pictures and a fact
    ASSERT_EQ(Inside(s).m_tailCount, 2u);
    for (bool menu : {false, true}) {
        TailAnim(0)->Draw();
        hv::Vector2 const start = At(TailAnim(0));
        Qm().StylusDown(start);
        Qm().StylusHeld(Pt(300, 30));
        // The held tail is lifted to depth 201 while it is dragged.
        EXPECT_EQ(TailAnim(0)->GetPosition().z, hv::Fixed(201));
        if (menu)
            s.PressedMenu();
        else
            s.PressedPause();
        // Both pause and menu return a dragged tail to where it was picked up and release it.
        EXPECT_EQ(At(TailAnim(0)), start);
        EXPECT_EQ(Qm().m_draggedTail, game::A4Tails::eNoTail);
    }
    device::ClearAudioRecords();
    Finish(false);
    std::vector<std::string> const heard = Started();
    auto fact = std::find(heard.begin(), heard.end(), "KVNA0635");
    ASSERT_NE(fact, heard.end());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNA0635"), 1);
    // The fact clip plays once per round, and the fanfare only after it.
    EXPECT_NE(std::find(fact, heard.end(), "SFX_PTTFanfare"), heard.end());
    // One correct-answer sound for each of the two tails.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "h_QUIL_CorrectAnswerSfx_6"), 2);
}

TEST_F(A4RoundTest, TheRoundsEndMarksTheRowsAwardsAndMovesTheLevel)
{
    typedef game::GameSaveData D;
    struct Row {
        char const* name;
        uint32_t level, clean, missed, object;
        bool wrong;
        uint32_t cleanAfter, missedAfter, levelAfter;
        char const* record;
        bool popUp;
    } const rows[] = {
        {"14 flawless", 1, 13, 0, 0, false, 14, 0, 1, nullptr, false},
        {"the 15th flawless", 1, 14, 0, 26, false, 0, 0, 2, "\"LevelUp\"", true},
        {"the 15th flawless at the top", 2, 14, 0, 26, false, 0, 0, 2, nullptr, false},
        {"the 15th with a wrong drop at level 2", 2, 0, 14, 26, true, 0, 0, 1, "\"LevelDown\"", false},
        {"the 15th with a wrong drop at level 1", 1, 0, 14, 26, true, 0, 0, 1, nullptr, false},
        {"the same object again", 1, 14, 0, 1, false, 14, 0, 1, nullptr, false},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(3, static_cast<uint8_t>(r.level));
        // Badges already earned: only a level-up can show a notice.
        game::GameTitle::s_Badges[8].m_uEarned = 1;
        game::GameTitle::s_Badges[12].m_uEarned = 1;
        // "The same object again": object 1 is already among the 14.
        SetRow(D::kA4CompletedClean, r.clean, r.object == 1 ? 99 : r.object);
        SetRow(D::kA4CompletedWithMiss, r.missed, r.object);
        Save().Set(D::kA4CompletedAtLevel2, r.object, 0);
        Scenes()->GetRewardPopUp().GetScript().Empty();
        // Level 0 makes the visit take the level stored in the save above.
        Answering(r.object, 0);
        ASSERT_EQ(Inside(*m_pScene).m_level, static_cast<int>(r.level));
        Qm().SetCaCount(3);
        Finish(r.wrong);
        // The 15th object completed flawless at level 1 clears the clean row and raises the level
        // to 2. At level 2 it clears the row but the level stays. With a wrong drop, the miss row
        // clears, and a visit at level 2 drops to 1.
        EXPECT_EQ(RowCount(D::kA4CompletedClean), r.cleanAfter);
        EXPECT_EQ(RowCount(D::kA4CompletedWithMiss), r.missedAfter);
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(3), r.levelAfter);
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(3), 1u);
        EXPECT_EQ(Records("\"LevelUp\"") + Records("\"LevelDown\""), r.record ? 1u : 0u);
        if (r.record) {
            EXPECT_EQ(Records(r.record), 1u);
            // A level-change record also names the new level with its sublevel: "2.1" after a
            // rise, "1.1" after a drop.
            EXPECT_EQ(Records(std::string(r.record) == "\"LevelUp\"" ? "\"2.1\"" : "\"1.1\""), 1u);
        }
        EXPECT_EQ(m_bNoticeQueued, r.popUp);
        // Counts and runs start afresh after every object.
        EXPECT_EQ(Qm().GetCaCount(), 0u);
        EXPECT_EQ(Qm().GetWaCount(), 0u);
        EXPECT_TRUE(Save().IsSet(D::kA4Completed, r.object));
        EXPECT_TRUE(Save().IsSet(D::kA4CompletedInActivity, r.object));
        // Only a round played at level 2 marks the object done at level 2.
        EXPECT_EQ(Save().IsSet(D::kA4CompletedAtLevel2, r.object), r.level == 2);
        m_pScene.reset();
        // Title frames run with no scene before the next row builds its own visit.
        Frames(200);
    }
}

TEST_F(A4RoundTest, BadgesSkipTheHorseAndAchievementsNeedAWholeGroupAtLevelTwo)
{
    typedef game::GameSaveData D;
    struct Row {
        char const* name;
        uint32_t object, level, completedBefore;
        bool badge8, badge12;
        std::vector<uint32_t> levelTwoBefore;
        char const* achievement;
    } const rows[] = {
        {"the horse", 26, 1, 34, false, false, {}, nullptr},
        {"a first object", 0, 1, 0, true, false, {}, nullptr},
        {"the 35th object", 0, 1, 34, true, true, {}, nullptr},
        {"the last of group 2", 27, 2, 0, true, false, {28, 29, 30, 31, 32, 34, 35}, "\"id\":2"},
        {"group 2 played at level 1", 27, 1, 0, true, false, {28, 29, 30, 31, 32, 34, 35}, nullptr},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        // A new player for each row: no badge earned yet.
        for (uint32_t b = 0; b < game::GameBadge::kBadgeCount; ++b)
            game::GameTitle::s_Badges[b].m_uEarned = 0;
        for (uint32_t o = 0; o < 36; ++o) {
            Save().Set(D::kA4Completed, o, 0);
            Save().Set(D::kA4CompletedAtLevel2, o, 0);
        }
        // Marks `completedBefore` other objects done, never the horse (26) or the row's own
        // object.
        for (uint32_t o = 0, n = 0; o < 36 && n < r.completedBefore; ++o)
            if (o != 26 && o != r.object) {
                Save().Set(D::kA4Completed, o, 1);
                ++n;
            }
        for (uint32_t o : r.levelTwoBefore)
            Save().Set(D::kA4CompletedAtLevel2, o, 1);
        Answering(r.object, r.level);
        Finish(false);
        // The horse earns neither badge, even with 34 others done. Any other object earns badge 8,
        // and the 35th object done also earns badge 12.
        EXPECT_EQ(game::GameBadge::IsEarned(game::GameBadge::eBadgeDiagramsRound), r.badge8);
        EXPECT_EQ(game::GameBadge::IsEarned(game::GameBadge::eBadgeDiagramsRound2), r.badge12);
        // With the listed objects done at level 2, finishing object 27 at level 2 logs one
        // achievement. The same round played at level 1 logs none.
        EXPECT_EQ(Records("AchievementEarned"), r.achievement ? 1u : 0u);
        m_pScene.reset();
        Frames(200);
    }
}

TEST_F(A4RoundTest, IntroductionsGoByTheObjectsGroup)
{
    struct Row {
        uint32_t object, level;
        std::vector<std::string> clips;
    } const rows[] = {
        {0, 1, {"KVNAVS0139", "KVNA1012"}},
        {25, 2, {"KVNAVS0139", "KVNA0518"}},
        {26, 1, {"KVNA0058"}},
        {28, 1, {"KVNAVS0142", "KVNA0520", "KVNAVS0143"}},
        {32, 1, {"KVNAVS0139", "KVNA0523"}},
        {32, 2, {"KVNA0524", "KVNA0525"}},
        {33, 1, {"KVNAVS0139", "KVNA0526"}},
        {35, 2, {"KVNA0527", "KVNA0530", "KVNA0528"}},
    };
    for (Row const& r : rows) {
        Build(r.object, r.level);
        device::ClearAudioRecords();
        Qm().PlayQuestion();
        // The introduction queues one step per clip, chosen by the object and level.
        EXPECT_EQ(Qm().GetSequencer().HasSeqID(game::A4QuestionManager::kIntroStepId), r.clips.size());
        ASSERT_TRUE(RunUntil([&] { return Qm().GetSequencer().IsEmpty(); }));
        // The clips must also play in the listed order.
        EXPECT_EQ(Started(), r.clips) << r.object << "/" << r.level;
    }
}

} // namespace
