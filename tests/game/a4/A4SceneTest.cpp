// The labelled-diagram scene: its level, its tails, places and highlights.
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/game/a4/A4Fixture.h"
#include "tests/game/a4/A4SceneTestAccess.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using game::A4Scene;
using game::PTTObjects::PTTObject;

// Adds nothing to A4SceneTest; it only files these cases under their own suite name, with Build
// and Qm coming from the fixture and Inside from the access header.
class A4SceneViewTest : public A4SceneTest {};

TEST_F(A4SceneViewTest, TheLevelComesFromTheSettingTheSaveAndThePicture)
{
    // Each row saves a level, builds the scene with an object and a setting, and lists what the
    // scene should end with. A nonzero setting wins over the save, so setting 1 with a saved 2
    // gives level 1. Object 7 asked for level 2 still ends at level 1, with logging id 40.
    struct Row {
        char const* name;
        uint32_t setting, saved, object;
        int level;
        char const* nameClip;
        uint32_t loggingId;
    } const rows[] = {
        {"the save's level 1", 0, 1, 0, 1, "KVNA1012", 33},
        {"the save's level 2", 0, 2, 0, 2, "KVNA1012", 65},
        {"the setting over the save", 1, 2, 0, 1, "KVNA1012", 33},
        {"the setting's level 2", 2, 1, 3, 2, "KVNA0985", 68},
        {"no second picture", 2, 2, 7, 1, "KVNAVS0044", 40},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        // Written before Build so the scene built next finds it. With setting 0, this saved value
        // alone decides the level, as the first two rows show.
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(3, static_cast<uint8_t>(r.saved));
        A4Scene& s = Build(r.object, r.setting);
        EXPECT_EQ(Inside(s).m_object, r.object);
        EXPECT_EQ(Inside(s).m_level, r.level);
        EXPECT_EQ(s.GetObjectVo(), r.nameClip);
        EXPECT_EQ(s.GetObjectLoggingId(), r.loggingId);
        // The object's animation plays the sequence named after the level, "Level2" for the second
        // row.
        EXPECT_EQ(Inside(s).m_pObject->GetCurrentSequenceHash(), hv::HashString("Level" + std::to_string(r.level)));
        EXPECT_EQ(Inside(s).m_tailCount, 3u);
    }
}

TEST_F(A4SceneViewTest, TheTailCountEndsAtTheFirstMissingHudSpot)
{
    // A picture of its own for the rat: HUD spots 1, 2 and 4.
    content::PlaceholderAnimDesc d;
    d.name = "A4_Rat";
    d.sequences = {{"Level1", 1}};
    d.width = 480;
    d.height = 272;
    d.placedPoints.push_back({"Origin", 240, 136});
    // Tail1_Hud and Tail2_Hud are present and Tail3_Hud is absent, so the count is expected to
    // stop at 2 and never reach Tail4_Hud. The three place spots run one further than the counted
    // tails.
    for (char const* spot : {"Tail1_Hud", "Tail2_Hud", "Tail4_Hud", "Tail1_Place", "Tail2_Place", "Tail3_Place"})
        d.placedPoints.push_back({spot, 100, 100});
    // Asserted, so a failed write stops the test before Build(22) builds the rat from this
    // picture.
    ASSERT_TRUE(content::PlaceholderAnim::Write(device::TitleFolder() + "/AnimData", d));
    A4Scene& s = Build(22);
    EXPECT_EQ(Inside(s).m_tailCount, 2u);
    // With a count of 2, eTail1 is the last tail with a slot, and eTail2 has neither a slot nor a
    // tail.
    EXPECT_NE(s.GetSlot(game::A4Tails::eTail1), nullptr);
    EXPECT_EQ(s.GetSlot(game::A4Tails::eTail2), nullptr);
    EXPECT_EQ(s.GetTail(game::A4Tails::eTail2), nullptr);
    // The place one past the count is still read; only above it is (0, 0, 0).
    EXPECT_EQ(s.GetTailPlace(game::A4Tails::eTail2).x, hv::Fixed(100));
    EXPECT_EQ(s.GetTailPlace(game::A4Tails::eTail3), hv::Vector3());
    EXPECT_EQ(s.GetTailHud(game::A4Tails::eTail4), hv::Vector3());
}

TEST_F(A4SceneViewTest, LabelSequencesTakeTheBritishOnesOnlyWhereTheArtHasThem)
{
    // Only the exact lowercase en-gb gives _UK sequences, and among these rows only for object 0
    // at level 1 and object 31 at level 2. "EN-GB" falls back to the plain sequence, so the match
    // is case-sensitive.
    struct Row {
        char const* locale;
        uint32_t object, level;
        char const* sequence;
    } const rows[] = {
        {"en-gb", 0, 1, "Level1_UK"}, {"en-gb", 0, 2, "Level2"},    {"en-gb", 31, 2, "Level2_UK"},
        {"en-gb", 1, 1, "Level1"},    {"en-us", 0, 1, "Level1"},    {"EN-GB", 31, 1, "Level1"},
    };
    for (Row const& r : rows) {
        device::SetLocale(r.locale);
        A4Scene& s = Build(r.object, r.level);
        for (uint32_t k = 0; k < Inside(s).m_tailCount; ++k) {
            EXPECT_EQ(Inside(s).m_pTails[k]->GetCurrentSequenceHash(), hv::HashString(r.sequence))
                << r.locale << r.object;
            // Each tail shows frame k of the shared sequence, so tail 2 shows frame 2.
            EXPECT_EQ(Inside(s).m_pTails[k]->GetCurrentFrame(), k);
        }
        // Highlighting appends _Highlight to whichever sequence the tail had, British or not.
        s.HighlightLabel(game::A4Tails::eTail0, true);
        EXPECT_EQ(Inside(s).m_pTails[0]->GetCurrentSequenceHash(),
                  hv::HashString(std::string(r.sequence) + "_Highlight"));
    }
    // Sets en-us again so tests that run after this one do not keep the last row's locale.
    device::SetLocale("en-us");
}

TEST_F(A4SceneViewTest, SlotTypesAndCategoriesGroupTheObjects)
{
    // Each category is the first object of its group: object 13 still gives 0, objects 14 and 25
    // give 14, 27 and 31 give 27, 32 and 33 give 32, and 34 and 35 give 34. Slot type can change
    // with level, as object 32 gives 0 at level 1 and 1 at level 2.
    struct Row {
        uint32_t object;
        int level, slotType;
        uint32_t category;
    } const rows[] = {
        {0, 1, 0, 0},    {13, 2, 0, 0},   {14, 1, 0, 14},  {25, 2, 0, 14},  {26, 1, 0, 26},  {27, 1, 1, 27},
        {31, 2, 1, 27},  {32, 1, 0, 32},  {32, 2, 1, 32},  {33, 2, 0, 32},  {34, 1, 1, 34},  {35, 2, 1, 34},
        {36, 1, 0, 36},
    };
    A4Scene& s = Build(0);
    for (Row const& r : rows) {
        EXPECT_EQ(A4Scene::GetObjectSlotType(static_cast<PTTObject>(r.object), r.level), r.slotType) << r.object;
        // GetObjectCategory reads the member, so the object is swapped in place on one built scene
        // instead of rebuilding for each row.
        Inside(s).m_object = static_cast<PTTObject>(r.object);
        EXPECT_EQ(s.GetObjectCategory(), r.category) << r.object;
    }
}

TEST_F(A4SceneViewTest, MovingATailSetsItsDepthAndTailFiveIsNone)
{
    A4Scene& s = Build(0);
    hv::Vector2 const p(hv::Fixed(100), hv::Fixed(50));
    // A true flag puts the tail at depth 201 and false at 202; x and y are taken as given.
    s.MoveTail(game::A4Tails::eTail1, p, true);
    EXPECT_EQ(Inside(s).m_pTails[1]->GetPosition(), hv::Vector3(p, hv::Fixed(201)));
    s.MoveTail(game::A4Tails::eTail1, p, false);
    EXPECT_EQ(Inside(s).m_pTails[1]->GetPosition().z, hv::Fixed(202));
    hv::Vector3 before[5];
    for (int k = 0; k < 5; ++k)
        before[k] = Inside(s).m_pTails[k]->GetPosition();
    // eNoTail must leave all five tails where they were, which the snapshot above checks.
    s.MoveTail(game::A4Tails::eNoTail, hv::Vector2(), true);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Inside(s).m_pTails[k]->GetPosition(), before[k]);
}

TEST_F(A4SceneViewTest, HighlightingAllLabelsLeavesPlacedTailsAlone)
{
    A4Scene& s = Build(0);
    // Tails 0 and 2 are marked placed directly, without playing a round.
    Inside(s).m_questionManager.m_placedTails = {game::A4Tails::eTail0, game::A4Tails::eTail2};
    s.HighlightAllLabels(true);
    EXPECT_EQ(Inside(s).m_pTails[0]->GetCurrentSequenceHash(), hv::HashString("Level1"));
    EXPECT_EQ(Inside(s).m_pTails[1]->GetCurrentSequenceHash(), hv::HashString("Level1_Highlight"));
    // Tail 1 keeps frame 1 while its sequence switches to the highlight.
    EXPECT_EQ(Inside(s).m_pTails[1]->GetCurrentFrame(), 1u);
    EXPECT_EQ(Inside(s).m_pTails[2]->GetCurrentSequenceHash(), hv::HashString("Level1"));
    s.HighlightAllSlots(true);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Inside(s).m_pSlots[k]->GetCurrentSequenceHash(), hv::HashString("Label_Highlight"));
    // Slot 3 lies past object 0's three tails and stays unhighlighted. Slots 0 and 2 are
    // highlighted even though their tails are placed.
    EXPECT_NE(Inside(s).m_pSlots[3]->GetCurrentSequenceHash(), hv::HashString("Label_Highlight"));
}

TEST_F(A4SceneViewTest, APausedSceneLeavesItsRoundAlone)
{
    A4Scene& s = Build(0);
    s.Enter();
    // Enter should leave a step queued; this check only tells an empty sequencer from a non-empty
    // one.
    size_t const steps = Qm().GetSequencer().IsEmpty() ? 0 : 1;
    ASSERT_EQ(steps, 1u);
    s.Pause();
    // Twenty updates of 100 each while paused must not move the round out of eSetup.
    for (int i = 0; i < 20; ++i)
        s.Update(100);
    EXPECT_EQ(Qm().GetState(), QuestionManager::eSetup);
}

} // namespace
