// The quest manager: the order in which events reach the active quests, the handled
// flag of a press, the hint counter, the developer's jump and the zone's last quests.
#include <functional>
#include <string>
#include <vector>

#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/app/ExitReason.h"
#include "src/common/activity/shell/GameBadge.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

using Lines = std::vector<std::string>;

// plan shapes Plans(), event drives the manager with the log character, and expected is the whole
// log afterwards.
struct DispatchRow {
    char const* name;
    std::function<void()> plan;
    std::function<void(game::AdventureQuestManager&, game::AdventureCharacter&)> event;
    Lines expected;
};

class QuestManagerTest : public QuestTest {};

TEST_F(QuestManagerTest, EventsReachTheActiveQuestsInOrder)
{
    hv::Vector2 const p(hv::Fixed(10), hv::Fixed(20));
    // Quests 4, 5 and 6 are active in every row. A press reaches the character once, right after
    // quest 4, unless 4 takes it; a release reaches it after every quest. A quest started by 5
    // gets the press last. A failed rub goes 6, 5, 4, and skips 5 when 6 ends it. LogQuest leaves
    // OnReachedCharacter to the base, which tells the character once per quest.
    DispatchRow const rows[] = {
        {"a press reaches the character once, through the first default",
         [] {}, [&](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnTouch(c, p); },
         {"4:touch", "char:touch", "5:touch", "6:touch"}},
        {"a quest that takes the press keeps it from the character",
         [] { Plans()[4].takesTouch = true; },
         [&](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnTouch(c, p); },
         {"4:touch", "5:touch", "6:touch"}},
        {"a later quest's own handling does not undo the first default",
         [] { Plans()[6].takesTouch = true; },
         [&](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnTouch(c, p); },
         {"4:touch", "char:touch", "5:touch", "6:touch"}},
        {"a hold reaches the character once",
         [] {}, [&](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnHeld(c, p); },
         {"4:held", "char:held", "5:held", "6:held"}},
        {"a release reaches the character once per default",
         [] {}, [&](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnRelease(c, p); },
         {"4:release", "char:release", "5:release", "char:release", "6:release", "char:release"}},
        {"a quest started during a press gets the same press",
         [] { Plans()[5].startsOnTouch = 7; },
         [&](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnTouch(c, p); },
         {"4:touch", "char:touch", "5:touch", "6:touch", "7:touch"}},
        {"a failed rub goes from the last quest to the first",
         [] {}, [](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnInteractableRubFail(c); },
         {"6:rubfail", "5:rubfail", "4:rubfail"}},
        {"a failed rub skips a quest ended during it",
         [] { Plans()[6].endsOnRubFail = 5; },
         [](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnInteractableRubFail(c); },
         {"6:rubfail", "4:rubfail"}},
        {"a completed multi-tap goes first to last",
         [] {}, [](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnMultiTap(c); },
         {"4:multitap", "5:multitap", "6:multitap"}},
        {"an area entered", [] {}, [](game::AdventureQuestManager& m, game::AdventureCharacter&) { m.OnTransitionToArena(1); },
         {"4:area1", "5:area1", "6:area1"}},
        {"the heroine arrived: the default tells the character each time",
         [] {}, [](game::AdventureQuestManager& m, game::AdventureCharacter& c) { m.OnReachedCharacter(c, 3); },
         {"char:reached", "char:reached", "char:reached"}},
    };
    // Every zone-2 id uses LogQuest, so quest 4 logs too, and 7 can be started from a plan.
    for (uint32_t id = 4; id < 8; ++id)
        UseLogQuest(id);
    EnterQuestZone();
    // The character is not placed in any arena, so events reach it only through the manager calls.
    LogCharacter character(*Scene()->GetContextPool());
    for (DispatchRow const& row : rows) {
        SCOPED_TRACE(row.name);
        // 4 and 5 run from the zone's entry; 6 is started here.
        while (Manager().GetActiveQuests().size() > 1)
            Manager().EndQuest(Manager().GetActiveQuests().back()->GetId(), false, false);
        // The loop above cut the list back to quest 4, whatever an earlier row started or ended. 5
        // and 6 are started again here.
        Manager().StartQuest(5, false);
        Manager().StartQuest(6, false);
        ASSERT_EQ(ActiveIds(), (std::vector<uint32_t>{4, 5, 6}));
        // Plans are reset after the starts and before the row's own plan, and the log is cleared
        // last, so only the event's lines are compared.
        for (QuestPlan& plan : Plans())
            plan = QuestPlan();
        row.plan();
        Log().clear();
        row.event(Manager(), character);
        EXPECT_EQ(Log(), row.expected);
    }
}

TEST_F(QuestManagerTest, NoActiveQuestMeansNoDispatchAndNotBusy)
{
    EnterQuestZone();
    // This is a fresh manager with no quest started. The scene is entered only to supply a context
    // pool.
    game::AdventureQuestManager manager;
    LogCharacter character(*Scene()->GetContextPool());
    manager.OnTouch(character, hv::Vector2());
    manager.OnReachedCharacter(character, 1);
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(manager.IsAnyQuestBusy());
    EXPECT_EQ(manager.GetGlobalQuest(), nullptr);
}

// Only quest 4 has a class. Starting, flagging or reading 5 does nothing and writes no condition
// bits, and id 20 is past the table. The refusals must leave the diagnostic texts checked below.
TEST_F(QuestManagerTest, MissingQuestsAreRefusedAndSkipped)
{
    EnterQuestZone();
    // Zone 2's story quests have no class here: the base quest runs alone.
    EXPECT_EQ(ActiveIds(), (std::vector<uint32_t>{4}));
    EXPECT_EQ(Manager().GetAdventureQuest(5), nullptr);
    Manager().StartQuest(5, true);
    Manager().SetQuestFlag(5, 1, true);
    EXPECT_FALSE(Manager().GetQuestHasFlag(5, 0));
    Manager().StartQuest(20, true);
    EXPECT_EQ(ActiveIds(), (std::vector<uint32_t>{4}));
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestConditions, 5), 0);
    EXPECT_GT(Diagnostics("quest 5 has no class yet"), 0u);
    EXPECT_GT(Diagnostics("Constructing quest 19"), 0u);
}

struct HintRow {
    uint32_t before;
    bool achievement;
};

TEST_F(QuestManagerTest, HintPressesCountAndTheFifteenthEarnsTheAchievement)
{
    // The rows sit around the threshold: 13 becomes 14 with no achievement, 14 becomes 15 and
    // reports it, and 40 still reports it because the flag was cleared.
    HintRow const rows[] = {{0, false}, {13, false}, {14, true}, {40, true}};
    UseLogQuest(5);
    for (HintRow const& row : rows) {
        SCOPED_TRACE(row.before);
        EnterQuestZone([&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kHintPresses, row.before);
            s.Set(game::GameSaveData::kAchievementReported, game::GameBadge::eAchievementHints, 0);
        });
        ASSERT_FALSE(Save().IsSet(game::GameSaveData::kAchievementReported, game::GameBadge::eAchievementHints));
        Log().clear();
        device::ClearAudioRecords();
        // Quest 4 is plain, so only LogQuest 5 logs the hint.
        Manager().OnPressedHintButton();
        Frame();
        EXPECT_EQ(Log(), (Lines{"5:hint"}));
        EXPECT_EQ(Save().Get(game::GameSaveData::kHintPresses), row.before + 1);
        EXPECT_EQ(Save().IsSet(game::GameSaveData::kAchievementReported, game::GameBadge::eAchievementHints),
                  row.achievement);
        Lines const started = Started();
        EXPECT_NE(std::find(started.begin(), started.end(), "h_QUIL_HintButtonSfx_6"), started.end());
        // Leaves the scene so the next row enters with its own prepared save.
        Leave();
    }
}

// SetQuest(6) jumps ahead. Quest 0 keeps its seed, 1 to 3 and 5 end complete with all 32 bits set,
// base 4 restarts with its bits 0x104, 6 restarts at 0, and 7 to 19 are cleared.
TEST_F(QuestManagerTest, SetQuestCompletesTheEarlierQuestsAndStartsTheTarget)
{
    // These plain classes make Quest(5) and Quest(7) exist so their bitsets can be read.
    for (uint32_t id : {1u, 2u, 3u, 5u, 7u, 9u})
        UsePlainQuest(id);
    UseLogQuest(6);
    EnterQuestZone([](game::GameSaveData& s) {
        for (uint32_t k = 0; k < 20; ++k) {
            // Each quest is seeded with bits 0x100 + k and progress (k % 3 == 0, k % 2 == 0), so
            // every rewrite shows. For example, 6 starts both in progress and complete.
            s.Set(game::GameSaveData::kQuestConditions, k, 0x100 + k);
            s.SetQuest(k, game::QuestData(k % 3 == 0, k % 2 == 0));
        }
    });
    Manager().SetQuest(6);
    game::GameSaveData const& s = Save();
    for (uint32_t k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        uint64_t const bits = static_cast<uint64_t>(s.Get(game::GameSaveData::kQuestConditions, k));
        game::QuestData const progress = s.GetQuest(k);
        if (k == 0) {
            EXPECT_EQ(bits, 0x100u);
            EXPECT_EQ(progress.inProgress, 1);
            EXPECT_EQ(progress.complete, 1);
        } else if (k == 4 || k == 6) {
            // Started fresh: in progress, its bits read back (4's kept, 6's reset).
            EXPECT_EQ(progress.inProgress, 1);
            EXPECT_EQ(progress.complete, 0);
            EXPECT_EQ(bits, k == 4 ? 0x104u : 0u);
        } else if (k < 6) {
            EXPECT_EQ(bits, 0xFFFFFFFFu);
            EXPECT_EQ(progress.inProgress, 0);
            EXPECT_EQ(progress.complete, 1);
            EXPECT_TRUE(Manager().IsQuestComplete(k));
        } else {
            EXPECT_EQ(bits, 0u);
            EXPECT_EQ(progress.inProgress, 0);
            EXPECT_EQ(progress.complete, 0);
        }
    }
    EXPECT_EQ(Quest(5)->GetBitset(), 0xFFFFFFFFu);
    EXPECT_EQ(Quest(7)->GetBitset(), 0u);
    EXPECT_EQ(ActiveIds(), (std::vector<uint32_t>{4, 6}));
    EXPECT_FALSE(hv::Settings::s_pSettings->GetBoolValue("Activate Quest Cheats"));
}

TEST_F(QuestManagerTest, ProgressComesFromTheSaveAtConstruction)
{
    EnterQuestZone([](game::GameSaveData& s) { s.SetQuest(9, game::QuestData(true, false)); });
    // The manager is built after the save was prepared, so it reports quest 9 as seeded and 10 as
    // untouched.
    game::AdventureQuestManager manager;
    EXPECT_TRUE(manager.IsQuestInProgress(9));
    EXPECT_FALSE(manager.IsQuestComplete(9));
    EXPECT_FALSE(manager.IsQuestInProgress(10));
}

struct ExitRow {
    uint32_t id;
    bool completed;
    bool popup;
    bool zoneEnds;    // the complete bytes written
    bool doneScene;   // the scene ends as finished
    bool levelEnd;    // the closing ride is launched
};

// Every id of the form 4n + 3 writes its complete byte and the zone byte, while 2 and 6 write
// neither. Ids 11 and 15 launch the closing ride, and 3, 7 and 19 end the scene as finished.
TEST_F(QuestManagerTest, OnExitByQuestId)
{
    ExitRow const rows[] = {
        {2, true, false, false, false, false}, {3, true, false, true, true, false},
        {7, true, false, true, true, false},   {11, false, true, true, false, true},
        {15, true, false, true, false, true},  {19, false, false, true, true, false},
        {6, false, true, false, false, false},
    };
    for (ExitRow const& row : rows) {
        SCOPED_TRACE(row.id);
        UsePlainQuest(row.id);
        EnterQuestZone();
        game::AdventureQuest* quest = Quest(row.id);
        ASSERT_NE(quest, nullptr);
        // The steps go to the script of the quest's own zone; that base quest runs too.
        uint32_t const base = row.id & ~3u;
        Manager().StartQuest(base, false);
        hvfw::Sequencer& script = Quest(base)->GetSequencer();
        ASSERT_TRUE(script.IsEmpty());
        quest->OnExit(row.completed, row.popup);
        EXPECT_EQ(Save().IsSet(game::GameSaveData::kQuestComplete, row.id), row.zoneEnds);
        EXPECT_EQ(Save().IsSet(game::GameSaveData::kZoneComplete, kZone), row.zoneEnds);
        // Any queued item of this ExitReason class-function kind counts as the scene being ended.
        typedef hvfw::ClassFuncSeqItemWithParam<hvfw::ExitReason::eExitReason> Done;
        bool queuedDone = false;
        for (hvfw::SequencerItem* item : script)
            queuedDone = queuedDone || dynamic_cast<Done*>(item) != nullptr;
        EXPECT_EQ(queuedDone, row.doneScene);
        EXPECT_EQ(script.IsEmpty(), !row.doneScene && !row.levelEnd);
        // Runs up to ten frames to drain the queued steps before the scene change is checked.
        for (int i = 0; i < 10 && !script.IsEmpty(); ++i)
            Frame();
        EXPECT_EQ(Scenes()->IsChangingScene(), row.doneScene || row.levelEnd);
        EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchHash) == hv::HashString("LevelEnd"), row.levelEnd);
        if (row.levelEnd) {
            EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchObject), 36);
        }
        Leave();
        // Leaves the row's id without a class for the next row; TearDown restores the table at the
        // end.
        game::AdventureQuestManager::SetConstructor(row.id, nullptr);
    }
}

} // namespace
} // namespace questtest
