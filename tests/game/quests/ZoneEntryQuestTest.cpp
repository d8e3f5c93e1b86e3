// Which quests a zone entry starts, the journal's hooks from the adventure, and a tap
// on a journal-fact object.
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/shell/JournalProgress.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SceneIds.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

// One case of the entry table: the quest ids saved as in progress and as complete, whether the
// quest cheat setting is on, and the ids expected to be active after entry, in the order ActiveIds
// returns them.
struct EntryRow {
    char const* name;
    std::vector<uint32_t> inProgress;
    std::vector<uint32_t> complete;
    bool cheats;
    std::vector<uint32_t> active;
};

class ZoneEntryQuestTest : public QuestTest {};

TEST_F(ZoneEntryQuestTest, TheBaseQuestThenTheStoryQuestsInProgressOrTheFirstOne)
{
    // Quest 4 is expected active in every row. The cheat row saves quest 5 as in progress, yet
    // expects {4, 7}, because the zone and quest index settings choose the quest. Only that row
    // keeps the launch hash of 99.
    EntryRow const rows[] = {
        {"a new zone: the first story quest, fresh", {}, {}, false, {4, 5}},
        {"the second in progress: resumed alone", {6}, {5}, false, {4, 6}},
        {"two in progress, resumed in id order", {7, 6}, {}, false, {4, 6, 7}},
        {"the first complete and none running: the base quest only", {}, {5}, false, {4}},
        {"the developer's jump: zone 2, quest 3", {5}, {}, true, {4, 7}},
    };
    // Ids 4 to 7 are registered as log quests once, before any row enters the zone, so every row
    // works with the same four quests.
    for (uint32_t id = 4; id < 8; ++id)
        UseLogQuest(id);
    for (EntryRow const& row : rows) {
        SCOPED_TRACE(row.name);
        // The lambda prepares the save before entry. Every quest from 4 to 7 is first reset to
        // neither in progress nor complete, so flags from an earlier row cannot leak into this
        // one. Then the row's own flags are applied.
        EnterQuestZone([&](game::GameSaveData& s) {
            for (uint32_t q = 4; q < 8; ++q)
                s.SetQuest(q, game::QuestData(false, false));
            for (uint32_t q : row.inProgress)
                s.SetQuest(q, game::QuestData(true, false));
            for (uint32_t q : row.complete)
                s.SetQuest(q, game::QuestData(false, true));
            s.Set(game::GameSaveData::kLaunchHash, 99);
            hv::Settings::s_pSettings->SetBoolValue("Activate Quest Cheats", row.cheats);
            hv::Settings::s_pSettings->SetU32Value("Zone Index", 2);
            hv::Settings::s_pSettings->SetU32Value("Quest Index", 3);
        });
        EXPECT_EQ(ActiveIds(), row.active);
        EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchHash), row.cheats ? 99 : 0);
        // Entry turns the cheat setting off in every row, including the row that switched it on.
        EXPECT_FALSE(hv::Settings::s_pSettings->GetBoolValue("Activate Quest Cheats"));
        // Leaving the zone after each row lets the next row enter a fresh zone.
        Leave();
    }
}

TEST_F(ZoneEntryQuestTest, TheJournalButtonLeavesForTheJournalUnlessAQuestIsBusy)
{
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    // Busy does nothing but return true from Update. The test uses it to keep the base quest's
    // sequencer from being empty.
    struct Busy : hvfw::SequencerItem {
        bool Update(uint32_t) override { return true; }
    };
    base->GetSequencer().AppendItem(new Busy());
    Scene()->GetInventory().EmitJournalClicked();
    Frame();
    // With the item queued, the journal click has started no scene change after one frame.
    EXPECT_FALSE(Scenes()->IsChangingScene());
    base->GetSequencer().Empty();
    Scene()->GetInventory().EmitJournalClicked();
    // Settle is used here rather than a single Frame, so the scene change has time to finish
    // before the scene id is checked.
    Settle();
    EXPECT_EQ(Scenes()->GetSceneId(), static_cast<uint32_t>(game::SceneIds::eJournalModes));
}

TEST_F(ZoneEntryQuestTest, TheDiagramBadgeAsksTheJournalWhetherAZonesDiagramsAreDone)
{
    Enter();
    // Zone 0 only counts as complete once every one of the kDiagrams done flags is set. Zone 7 and
    // the index -1 still report false.
    EXPECT_FALSE(game::JournalPicturePartsCompletedInZone(0));
    for (uint32_t k = 0; k < game::GameSaveData::kDiagrams; ++k)
        Save().Set(game::GameSaveData::kDiagramDone, k, 1);
    EXPECT_TRUE(game::JournalPicturePartsCompletedInZone(0));
    EXPECT_FALSE(game::JournalPicturePartsCompletedInZone(7));
    EXPECT_FALSE(game::JournalPicturePartsCompletedInZone(-1));
}

TEST_F(ZoneEntryQuestTest, AFactObjectSpeaksItsLineUnderTheZonesLock)
{
    // Fact 9 is marked as not found before entry, so the tap below has something to clear.
    EnterQuestZone([](game::GameSaveData& s) { s.Set(game::GameSaveData::kFactNotFound, 9, 1); });
    game::AdventureQuest* base = Quest(4);
    // One tap clears the not-found flag, raises the new-journal-content flag, and queues exactly
    // one item with sequence id 77 on the base quest's sequencer.
    base->TouchFactObject(9);
    EXPECT_EQ(base->GetSequencer().HasSeqID(77), 1u);
    EXPECT_FALSE(Save().IsSet(game::GameSaveData::kFactNotFound, 9));
    EXPECT_TRUE(Save().IsSet(game::GameSaveData::kNewJournalContent));
    // A second tap before the line ran replaces it.
    base->TouchFactObject(9);
    EXPECT_EQ(base->GetSequencer().HasSeqID(77), 1u);
    Frame();
    // One frame after the tap, the scene's input is locked while the line plays.
    EXPECT_TRUE(Scene()->IsInputLocked());
    // The wait is capped at 2000 frames, so a line that never ends fails the checks below instead
    // of hanging the test.
    for (int i = 0; i < 2000 && !base->GetSequencer().IsEmpty(); ++i)
        Frame();
    EXPECT_FALSE(Scene()->IsInputLocked());
    // The lock stack is back to zero, so every lock the line took was released.
    EXPECT_EQ(base->GetInputLockStackSize(), 0);
}

} // namespace
} // namespace questtest
