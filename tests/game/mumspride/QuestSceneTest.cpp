// The quest fixture itself: the level written in the test, the save prepared before the
// scene, the script listed as steps, the clips heard in order.
#include <gtest/gtest.h>

#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "tests/support/QuestScene.h"

namespace {

using questscene::Step;

// Fixture whose suite setup writes its own zone level, so every Start(1) in these tests loads a
// level whose characters the tests know.
class QuestSceneFixtureTest : public questscene::QuestScene {
protected:
    static void SetUpTestSuite()
    {
        QuestScene::SetUpTestSuite();
        // With no title loaded, the suite writes no level and keeps only the base setup.
        if (Title().empty())
            return;
        // FixtureBear goes into one area only and FixtureGlobal into the level as a whole; the
        // second test relies on the zone's base quest seeing only the global one.
        questscene::ZoneLevel level(2);
        level.Add(1, questscene::Character("FixtureBear", 300, 350));
        level.AddGlobal(questscene::Character("FixtureGlobal", 50, 50));
        WriteZoneLevel(1, level);
    }
};

TEST_F(QuestSceneFixtureTest, TheSaveIsPreparedBeforeTheSceneIsBuilt)
{
    // The conditions are set before Start, so the zone builds its quests from an already prepared
    // save; the word sets bits 0, 2 and 63, and both checks below show all 64 bits survive.
    SetCondition(4, 0x8000000000000005ull);
    SetCondition(7, 0x30);
    SetProgress(7, true, false);
    Start(1);
    // The base quest read its word from the prepared save when the zone started it.
    EXPECT_TRUE(Manager().GetQuestHasFlag(4, 0x5));
    EXPECT_TRUE(Manager().GetQuestHasFlag(4, 0x8000000000000000ull));
    EXPECT_EQ(Condition(7), 0x30u);
    // Quest 7's condition word sits at 1408 + 8 * 7 = 1464, and its first byte holds 0x30.
    EXPECT_EQ(SaveByte(1408 + 8 * 7), 0x30);
    // The two progress flags sit at 1568 + 2 * 7 = 1582 and 1583, written as 1 and 0 by
    // SetProgress(7, true, false).
    EXPECT_EQ(SaveByte(1568 + 2 * 7), 1);
    EXPECT_EQ(SaveByte(1569 + 2 * 7), 0);
}

TEST_F(QuestSceneFixtureTest, TheLevelOfTheTestIsTheZones)
{
    Start(1);
    game::AdventureQuest* base = Quest(4);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->GetAgentFromScene<game::AdventureCharacter>("FixtureGlobal"), nullptr);
    EXPECT_EQ(base->GetAgentFromScene<game::AdventureCharacter>("FixtureBear"), nullptr) << "area 2's, not the first's";
}

TEST_F(QuestSceneFixtureTest, TheScriptReadsAsStepsAndItsClipsAsPlayedInOrder)
{
    Start(1);
    ASSERT_TRUE(RunScript());
    game::AdventureQuest* base = Quest(4);
    // Later comparisons take only the steps appended after this length.
    size_t const before = ScriptLength();
    base->SeqNarratorVO("KVNAVS0011", false);
    base->GetSequencer().AppendItem(new hvfw::WaitSeqItem(100, 42));
    base->SeqSfx("SFX_BearDistressed", false, false);
    std::vector<Step> const want = {{"PlayStreamingSoundSeqItem", 0, "KVNAVS0011"},
                                    {"WaitSeqItem", 42, ""},
                                    {"PlayStreamingSoundSeqItem", 0, "SFX_BearDistressed"}};
    EXPECT_EQ(ScriptStepsFrom(before), want);
    EXPECT_EQ(questscene::Clips(want), (std::vector<std::string>{"KVNAVS0011", "SFX_BearDistressed"}));
    // Emptying the recorded clips means the second run's Played() list holds only these two.
    ClearClips();
    ASSERT_TRUE(RunScript());
    EXPECT_EQ(Played(), (std::vector<std::string>{"KVNAVS0011", "SFX_BearDistressed"}));
}

} // namespace
