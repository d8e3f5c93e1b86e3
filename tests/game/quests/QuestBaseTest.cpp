// The quest base on its own: the condition bits and their save record, the developer's
// progress cheat, what a start replays, and the feedback of an item entering the satchel.
#include <algorithm>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/core/Settings.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

using Lines = std::vector<std::string>;

class QuestBaseTest : public QuestTest {
protected:
    // Frames until the quest's script is empty; the streams started meanwhile.
    Lines RunScript(game::AdventureQuest& q, int limit = 2000)
    {
        // Cleared first, so only streams started during this run are returned; earlier ones stay
        // out of the caller's combined list.
        device::ClearAudioRecords();
        for (int i = 0; i < limit && !q.GetSequencer().IsEmpty(); ++i)
            Frame();
        // One more frame after the script empties, before the started streams are collected.
        Frame();
        return Started();
    }
    // Exact name match against the list of started streams.
    static bool Heard(Lines const& lines, char const* name)
    {
        return std::find(lines.begin(), lines.end(), name) != lines.end();
    }
};

// Fields: whether the cheat is on, the "Activate first X conditions" value, the record before
// Load, and the bits Load should produce.
struct CheatRow {
    bool on;
    uint32_t first;
    uint64_t saved;
    uint64_t expected;
};

TEST_F(QuestBaseTest, LoadReadsTheRecordAndTheProgressCheatAddsTheFirstConditions)
{
    // With the cheat on, a value of N adds bits 0 through N. For example, 3 adds 0xF, so 0x100
    // loads as 0x10F, and 0 adds only bit 0. With the cheat off, the saved record loads as it is.
    CheatRow const rows[] = {
        {false, 3, 0x500000000ull, 0x500000000ull},
        {true, 0, 0, 0x1},
        {true, 3, 0x100, 0x10F},
        // 33 calls: the last shifts by 32 and sets nothing.
        {true, 32, 0x300000000ull, 0x3FFFFFFFFull},
    };
    EnterQuestZone();
    game::AdventureQuest* q = Quest(4);
    for (CheatRow const& row : rows) {
        SCOPED_TRACE(row.first);
        hv::Settings::s_pSettings->SetBoolValue("Activate Quest Progress Cheat", row.on);
        hv::Settings::s_pSettings->SetU32Value("Activate first X conditions", row.first);
        Save().Set(game::GameSaveData::kQuestConditions, 4, static_cast<int64_t>(row.saved));
        // setCondition writes the record at once. The record is restored right after, so Load must
        // read 0x80-free bits back from the record rather than keep the bits in memory.
        q->setCondition(0x80, true);
        Save().Set(game::GameSaveData::kQuestConditions, 4, static_cast<int64_t>(row.saved));
        q->Load();
        EXPECT_EQ(q->GetBitset(), row.expected);
        // When the cheat is on, the added bits are written back to the record; when it is off, the
        // record stays as saved.
        EXPECT_EQ(static_cast<uint64_t>(Save().Get(game::GameSaveData::kQuestConditions, 4)),
                  row.on ? row.expected : row.saved);
    }
    // Settings are global, so the cheat is switched off again for later tests.
    hv::Settings::s_pSettings->SetBoolValue("Activate Quest Progress Cheat", false);
}

TEST_F(QuestBaseTest, EveryConditionChangeReachesTheRecordAtOnce)
{
    EnterQuestZone();
    game::AdventureQuest* q = Quest(4);
    // Traced: setting 0x5 writes 5, and clearing 0x4 leaves 1. The manager's flag call then adds
    // the top bit, giving 0x8000000000000001.
    q->setCondition(0x5, true);
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestConditions, 4), 0x5);
    q->setCondition(0x4, false);
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestConditions, 4), 0x1);
    Manager().SetQuestFlag(4, 0x8000000000000000ull, true);
    EXPECT_EQ(static_cast<uint64_t>(Save().Get(game::GameSaveData::kQuestConditions, 4)), 0x8000000000000001ull);
    EXPECT_TRUE(Manager().GetQuestHasFlag(4, 0x8000000000000001ull));
    // Bit 1 is clear, so asking for 0x3 fails: a mask counts only if every one of its bits is set.
    EXPECT_FALSE(Manager().GetQuestHasFlag(4, 0x3));
}

TEST_F(QuestBaseTest, AStartReadsTheRecordBackAndReplaysTheJournalSparkleAndTheDiagramsLineOnce)
{
    UsePlainQuest(5);
    // The record is prepared before the quests start: quest 5 holds conditions 0x30, a journal
    // sparkle is pending, and a diagrams launch is recorded with result 1.
    EnterQuestZone([](game::GameSaveData& s) {
        s.Set(game::GameSaveData::kQuestConditions, 5, 0x30);
        s.SetQuest(5, game::QuestData(true, false));
        s.Set(game::GameSaveData::kJournalSparklePending, 1);
        s.Set(game::GameSaveData::kLaunchGame, game::eMiniGameDiagrams);
        s.Set(game::GameSaveData::kLaunchResult, 1);
    });
    // Quest 5 resumed with its bits; the record was cleared after the quests started.
    game::AdventureQuest* q = Quest(5);
    ASSERT_TRUE(Manager().IsQuestActive(5));
    EXPECT_EQ(q->GetBitset(), 0x30u);
    EXPECT_FALSE(Save().IsSet(game::GameSaveData::kJournalSparklePending));
    EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchGame), 0);
    // Played since the scene was made (its first frames ran the script's front).
    Lines heard = Started();
    Lines const rest = RunScript(*Quest(4));
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_TRUE(Heard(heard, "SFX_InventorySparkle"));
    // The line must be heard exactly once over both lists.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVNAVS0029b"), 1);

    // A fresh start resets the bits but reads the record back; the line is not said again.
    Save().Set(game::GameSaveData::kLaunchGame, game::eMiniGameDiagrams);
    Save().Set(game::GameSaveData::kLaunchResult, 1);
    // The launch record is set again before the restart. Quest 4's script being empty afterwards
    // shows the line is not queued a second time.
    Manager().EndQuest(5, false, false);
    Manager().StartQuest(5, true);
    EXPECT_EQ(q->GetBitset(), 0x30u);
    EXPECT_TRUE(Quest(4)->GetSequencer().IsEmpty());
}

struct AddedRow {
    char const* name;
    bool tutorialFlag;
    bool tutorialExpected;
};

TEST_F(QuestBaseTest, AnItemEnteringTheSatchelOpensItAndTeachesTheDragOncePerRun)
{
    // The tutorial plays only when the flag is set, and only once per run: the third row sets the
    // flag again and hears nothing.
    AddedRow const rows[] = {
        {"first item, tutorial flag cleared", false, false},
        {"next item: the tutorial", true, true},
        {"a later item never again", true, false},
    };
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
    int n = 0;
    for (AddedRow const& row : rows) {
        SCOPED_TRACE(row.name);
        base->PlayTutorialOnItemPickup(row.tutorialFlag);
        base->PlayVOOnItemPickup(true);
        // A step already waiting in the zone's script runs after the feedback.
        base->GetSequencer().AppendItem(new hvfw::WaitSeqItem(10, 4242));
        std::string const name = std::string("Item") + std::to_string(n++);
        unsigned short slot = satchel.AddItem(name, Scene()->GetAnimDataMap().GetAnimData("InventoryItems"), 0);
        // The add must land in one of slots 0 to 4.
        ASSERT_LT(slot, 5);
        EXPECT_EQ(base->GetSequencer().HasSeqID(4242), 1u);
        EXPECT_NE((*base->GetSequencer().begin())->GetID(), 4242u) << "the feedback goes first";
        // All three pickup flags read true after the add.
        EXPECT_TRUE(base->GetPlayVOOnItemPickup());
        EXPECT_TRUE(base->GetPlayTutorialOnItemPickup());
        EXPECT_TRUE(base->GetPlayPlacementOnItemPickup());
        Lines const heard = RunScript(*base);
        EXPECT_EQ(Heard(heard, "KVNAVS0009"), row.tutorialExpected);
        EXPECT_EQ(Heard(heard, "KVNAVS0010"), row.tutorialExpected);
        if (row.tutorialExpected) {
            // KVNAVS0009 must start before KVNAVS0010.
            EXPECT_LT(std::find(heard.begin(), heard.end(), "KVNAVS0009") - heard.begin(),
                      std::find(heard.begin(), heard.end(), "KVNAVS0010") - heard.begin());
        }
        EXPECT_EQ(satchel.GetState(), game::AbstractAdventureInventory::kVisible);
        EXPECT_FALSE(Scene()->IsQuestInputLocked());
        EXPECT_FALSE(Scene()->IsInputLocked());
        // Hidden again, so the next row's add has to open the satchel itself.
        satchel.SwitchToState(game::AbstractAdventureInventory::kHidden);
        Frames(2);
    }
}

// Adds an item while the manager starts it and counts what its own default queues.
class StartingQuest : public game::AdventureQuest {
public:
    StartingQuest(uint32_t id, game::AdventureQuestManager* manager) : game::AdventureQuest(1, id, manager) {}
    // The base start runs first, then "Ring" is added while the quest is still starting. This
    // happens only if the quest has an inventory.
    void OnStart(bool fresh) override
    {
        game::AdventureQuest::OnStart(fresh);
        if (game::AbstractAdventureInventory* satchel = GetInventory())
            satchel->AddItem("Ring", GetScene()->GetAnimDataMap().GetAnimData("InventoryItems"), 0);
    }
    // The VO flag is switched off before the base handler runs. The number of steps the handler
    // adds to the global script is recorded for the test.
    void OnItemAddedToInventory(game::AdventureInventoryItem& item, unsigned short slot, uint32_t word) override
    {
        PlayVOOnItemPickup(false);
        size_t const before = Count();
        game::AdventureQuest::OnItemAddedToInventory(item, slot, word);
        queued.push_back(Count() - before);
    }
    // The number of steps in the global script, counted by walking its iterators.
    size_t Count() { return static_cast<size_t>(std::distance(GetGlobalSeq().begin(), GetGlobalSeq().end())); }
    // Shared across instances; the test clears it after entering the zone, so only the add made
    // during StartQuest(6) is recorded.
    static std::vector<size_t> queued;
};
std::vector<size_t> StartingQuest::queued;

TEST_F(QuestBaseTest, AnItemAddedWhileTheQuestStartsOnlyOpensTheSatchel)
{
    // Registered before the zone is entered, so quest 6 is built as StartingQuest when it is
    // started below.
    game::AdventureQuestManager::SetConstructor(6, &game::AdventureQuestManager::Construct<StartingQuest>);
    EnterQuestZone();
    StartingQuest::queued.clear();
    Manager().StartQuest(6, true);
    game::AdventureQuest* starting = Quest(6);
    ASSERT_NE(starting, nullptr);
    // The push, the satchel's opening and the pop; the flags set again.
    EXPECT_EQ(StartingQuest::queued, (std::vector<size_t>{3}));
    // The handler turned the VO flag off, yet it reads true again after the start.
    EXPECT_TRUE(starting->GetPlayVOOnItemPickup());
    // Running quest 4's script carries out the queued push, opening and pop: the satchel ends
    // visible and input open.
    RunScript(*Quest(4));
    EXPECT_EQ(Scene()->GetInventory().GetState(), game::AbstractAdventureInventory::kVisible);
    EXPECT_FALSE(Scene()->IsInputLocked());
}

} // namespace
} // namespace questtest
