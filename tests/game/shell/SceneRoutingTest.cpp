// Where each exit leads: the scene records, overridden by the menus' choices and the
// story's state, and what the routing writes into the save on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/shell/GameSceneFixture.h"

namespace {

using game::GameSceneManager;
using game::QuestData;
// Short name for the save data, used all through the route table below.
typedef game::GameSaveData Data;

// Two digits, in progress then complete: a quest in progress and not done reads "10", a done quest
// "01", and an untouched one "00".
std::string Quest(Data const& d, uint32_t q)
{
    QuestData const quest = d.GetQuest(q);
    return std::to_string(quest.inProgress) + std::to_string(quest.complete);
}

// Gives the integer part of a value stored scaled by 65536, truncated toward zero; for example
// 0x12345 (74565) gives 1.
int32_t Whole(Data const& d, hvfw::SaveField const& field, uint32_t zone)
{
    return static_cast<int32_t>(d.Get(field, zone)) / 65536;
}

// "area x y" of zone z.
std::string Place(Data const& d, uint32_t z)
{
    // For example, area 5 with X 2030 and Y 870 reads "5 2030 870", and a fresh zone reads "0 0
    // 0".
    return std::to_string(d.Get(Data::kZoneAreaIndex, z)) + " " + std::to_string(Whole(d, Data::kHeroineX, z)) + " " +
           std::to_string(Whole(d, Data::kHeroineY, z));
}

class SceneRoutingTest : public GameSceneTest {};

// One exit to route: the scene being left, the exit reason and game mode as ints cast to their
// enums, the menu button reported as selected, a setup applied to the save, the scene id expected
// next, and an optional check.
struct Route {
    char const* what;
    uint32_t current;
    int reason;
    int mode;
    uint32_t button;
    std::function<void(Data&)> setup;
    uint32_t next;
    // Null: the routing must not change the save.
    std::function<void(Data const&, TestGameSceneManager&)> check;
};

// Setup that leaves the fresh save as it is.
void Nothing(Data&)
{
}

TEST_F(SceneRoutingTest, EachExitLeadsToItsScene)
{
    // Each route runs on a fresh save and manager, so no route depends on the ones before it.
    Route const routes[] = {
        // Main menu.
        {"menu back", 28, 0, 0, 2, Nothing, 28, nullptr},
        {"menu quit", 28, 1, 0, 2, Nothing, 28, nullptr},
        {"menu: activities", 28, 2, 0, 1, Nothing, 29,
         [](Data const&, TestGameSceneManager& m) {
             // Choosing activities from the main menu switches to activity mode and opens the game
             // context.
             EXPECT_EQ(m.GetGameMode(), GameSceneManager::eActivityMode);
             EXPECT_TRUE(m.IsGameContextOpen());
         }},
        {"menu: adventure on a fresh save", 28, 2, 0, 2, Nothing, 39,
         [](Data const&, TestGameSceneManager& m) {
             EXPECT_EQ(m.GetGameMode(), GameSceneManager::eStoryMode);
             EXPECT_TRUE(m.IsGameContextOpen());
         }},
        {"menu: adventure once the story has begun", 28, 2, 0, 2, [](Data& d) { d.Set(Data::kStoryNotBegun, 0); },
         33, nullptr},
        {"menu: extras", 28, 2, 0, 3, Nothing, 31,
         [](Data const&, TestGameSceneManager& m) { EXPECT_FALSE(m.IsGameContextOpen()); }},
        {"menu: badges", 28, 2, 0, 4, Nothing, 30, nullptr},
        {"menu: badges, left as a menu", 28, 5, 0, 4, Nothing, 30, nullptr},
        {"menu: journal", 28, 2, 0, 5, Nothing, 14,
         [](Data const&, TestGameSceneManager& m) {
             EXPECT_EQ(m.GetGameMode(), GameSceneManager::eActivityMode);
             EXPECT_TRUE(m.IsGameContextOpen());
         }},
        {"menu: no such button", 28, 2, 0, 9, Nothing, 28,
         [](Data const&, TestGameSceneManager& m) { EXPECT_FALSE(m.IsGameContextOpen()); }},

        // Activity picker.
        {"picker back", 29, 0, 1, 1, Nothing, 28, nullptr},
        {"picker: archery", 29, 2, 1, 1, Nothing, 22, nullptr},
        {"picker: riding", 29, 2, 1, 2, Nothing, 20, nullptr},
        {"picker: paths", 29, 2, 1, 3, Nothing, 24, nullptr},
        {"picker: diagrams", 29, 2, 1, 4, Nothing, 26, nullptr},
        {"picker: main menu", 29, 2, 1, 5, Nothing, 28, nullptr},
        {"picker: no such button", 29, 2, 1, 0, Nothing, 28, nullptr},
        {"picker quit with a choice", 29, 1, 1, 2, Nothing, 20, nullptr},

        // Extras menu: its record alone.
        {"extras: diagrams", 31, 2, 2, 1, Nothing, 19, nullptr},
        {"extras: music player", 31, 6, 2, 1, Nothing, 38, nullptr},
        {"extras back", 31, 0, 2, 1, Nothing, 28, nullptr},

        // Zone picker.
        {"zones back", 33, 0, 0, 1, [](Data& d) { d.SetQuest(0, QuestData(false, true)); }, 28,
         [](Data const&, TestGameSceneManager& m) { EXPECT_EQ(m.zoneAccessLogs, 0); }},
        {"zones quit routes as back", 33, 1, 0, 1, [](Data& d) { d.SetQuest(0, QuestData(false, true)); }, 28,
         [](Data const&, TestGameSceneManager& m) { EXPECT_EQ(m.zoneAccessLogs, 0); }},
        {"zones: zone 0 never started", 33, 2, 0, 1,
         [](Data& d) {
             // Quest 2 in progress with its conditions set, and the save pointing at zone 3, area
             // 3: picking zone 0 clears zone 0's four quests and their conditions, moves back to
             // zone 0, area 0, at its spawn, and leads to cut scene 39.
             d.SetQuest(0, QuestData(false, true));
             d.SetQuest(2, QuestData(true, false));
             d.Set(Data::kQuestConditions, 2, 0xFF);
             d.Set(Data::kCurrentZone, 3);
             d.Set(Data::kZoneAreaIndex, 0, 3);
         },
         39,
         [](Data const& d, TestGameSceneManager& m) {
             // Quests 0 to 3 are zone 0's four quests, the same grouping the zone-clearing test
             // checks for zone 1.
             for (uint32_t q = 0; q < 4; ++q)
                 EXPECT_EQ(Quest(d, q), "00") << q;
             EXPECT_EQ(d.Get(Data::kQuestConditions, 2), 0);
             EXPECT_EQ(d.Get(Data::kCurrentZone), 0);
             EXPECT_EQ(d.Get(Data::kZoneAreaIndex, 0), 0);
             EXPECT_TRUE(d.IsSet(Data::kPlaceAtSpawn, 0));
             // The zone access is logged once per zone pick; going back or quitting logs nothing.
             EXPECT_EQ(m.zoneAccessLogs, 1);
         }},
        {"zones: zone 0 under way", 33, 2, 0, 1,
         [](Data& d) {
             // Quest 1 still in progress counts as under way, so the adventure (13) starts
             // directly, the quests are left as they were, and nothing is placed at the spawn.
             d.SetQuest(0, QuestData(false, true));
             d.SetQuest(1, QuestData(true, false));
             d.Set(Data::kCurrentZone, 3);
         },
         13,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_EQ(Quest(d, 0), "01");
             EXPECT_EQ(Quest(d, 1), "10");
             EXPECT_EQ(d.Get(Data::kCurrentZone), 0);
             EXPECT_FALSE(d.IsSet(Data::kPlaceAtSpawn, 0));
         }},
        {"zones: zone 2 complete replays its last quest", 33, 2, 0, 3,
         [](Data& d) {
             // With zone 2 complete, its last quest (11) is reopened as in progress while quest 9
             // keeps its state and the completion flag stays set.
             d.Set(Data::kZoneComplete, 2, 1);
             d.SetQuest(9, QuestData(true, false));
             d.SetQuest(11, QuestData(false, true));
         },
         13,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_EQ(Quest(d, 11), "10");
             EXPECT_EQ(Quest(d, 9), "10");
             EXPECT_TRUE(d.IsSet(Data::kZoneComplete, 2));
             EXPECT_EQ(d.Get(Data::kCurrentZone), 2);
         }},
        {"zones: zone 1 whose last quest is done restarts", 33, 2, 0, 2,
         [](Data& d) {
             // Zone 1's last quest (7) done means the zone restarts: quests 5 and 7 are cleared,
             // area 1 is reset to 0, and the route goes to cut scene 40.
             d.SetQuest(5, QuestData(false, true));
             d.SetQuest(7, QuestData(false, true));
             d.Set(Data::kZoneAreaIndex, 1, 6);
         },
         40,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_EQ(Quest(d, 5), "00");
             EXPECT_EQ(Quest(d, 7), "00");
             EXPECT_EQ(d.Get(Data::kZoneAreaIndex, 1), 0);
             EXPECT_EQ(d.Get(Data::kCurrentZone), 1);
         }},
        {"zones: the last zone starts in its area 4", 33, 2, 0, 5, Nothing, 43,
         [](Data const& d, TestGameSceneManager&) {
             // Button 5 picks zone 4, which starts in area 4 rather than area 0, at its spawn.
             EXPECT_EQ(d.Get(Data::kZoneAreaIndex, 4), 4);
             EXPECT_EQ(d.Get(Data::kCurrentZone), 4);
             EXPECT_TRUE(d.IsSet(Data::kPlaceAtSpawn, 4));
         }},
        {"zones: no such button", 33, 2, 0, 0, [](Data& d) { d.Set(Data::kCurrentZone, 3); }, 13,
         [](Data const& d, TestGameSceneManager& m) {
             // Button 0 matches no zone, so the current zone stays 3, yet the access is still
             // logged once and the adventure opens.
             EXPECT_EQ(d.Get(Data::kCurrentZone), 3);
             EXPECT_EQ(m.zoneAccessLogs, 1);
         }},

        // Adventure, in any mode.
        {"adventure side trip", 13, 6, 0, 0, Nothing, 19, nullptr},
        {"adventure back", 13, 0, 0, 0, Nothing, 28, nullptr},
        {"adventure quit keeps a zone's completion", 13, 1, 0, 0, [](Data& d) { d.Set(Data::kZoneComplete, 0, 1); },
         28, nullptr},
        {"adventure without a correct answer", 13, 3, 0, 0, Nothing, 28, nullptr},
        {"adventure finished, nothing complete", 13, 2, 0, 0, Nothing, 13, nullptr},
        {"adventure: zone 0 complete unlocks zone 1", 13, 2, 0, 0,
         [](Data& d) {
             // Zone 0 complete with zone 1 still locked: zone 1 is unlocked and made current at
             // its spawn, zone 0's completion is cleared, quest 5 is reset, and cut scene 40
             // plays.
             d.Set(Data::kZoneComplete, 0, 1);
             d.SetQuest(5, QuestData(true, false));
         },
         40,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 1));
             EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 0));
             EXPECT_EQ(Quest(d, 5), "00");
             EXPECT_EQ(d.Get(Data::kCurrentZone), 1);
             EXPECT_TRUE(d.IsSet(Data::kPlaceAtSpawn, 1));
         }},
        {"adventure: zone 0 complete, zone 1 already open", 13, 2, 0, 0,
         [](Data& d) {
             // With zone 1 already unlocked there is no cut scene; only zone 0's completion is
             // cleared, quest 5 keeps its state, and the route goes to the main menu.
             d.Set(Data::kZoneComplete, 0, 1);
             d.Set(Data::kZoneUnlocked, 1, 1);
             d.SetQuest(5, QuestData(true, false));
         },
         28,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 0));
             EXPECT_EQ(Quest(d, 5), "10");
             EXPECT_FALSE(d.IsSet(Data::kPlaceAtSpawn, 1));
         }},
        {"adventure: zone 4 complete comes first", 13, 2, 0, 0,
         [](Data& d) {
             // Zone 4's completion is handled before zone 0's: only zone 4's flag is cleared, zone
             // 0's stays set for later, and zone 1 stays locked.
             d.Set(Data::kZoneComplete, 4, 1);
             d.Set(Data::kZoneComplete, 0, 1);
         },
         44,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 4));
             EXPECT_TRUE(d.IsSet(Data::kZoneComplete, 0));
             EXPECT_FALSE(d.IsSet(Data::kZoneUnlocked, 1));
         }},
        {"adventure: zones 0 and 1 complete", 13, 2, 0, 0,
         [](Data& d) {
             // Two completed zones unlock zones 1 and 2 together, make zone 2 current, and pick
             // cut scene 41 rather than 40.
             d.Set(Data::kZoneComplete, 0, 1);
             d.Set(Data::kZoneComplete, 1, 1);
         },
         41,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 1));
             EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 2));
             EXPECT_EQ(d.Get(Data::kCurrentZone), 2);
         }},
        {"adventure in activity mode", 13, 2, 1, 0, [](Data& d) { d.Set(Data::kZoneComplete, 0, 1); }, 40,
         [](Data const& d, TestGameSceneManager&) { EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 1)); }},

        // Other scenes outside the story: their records.
        {"activity-mode archery finished", 17, 2, 1, 0, [](Data& d) { d.Set(Data::kZoneComplete, 2, 1); }, 35,
         nullptr},
        {"activity-mode ride declined", 34, 5, 1, 0, [](Data& d) { d.Set(Data::kZoneComplete, 2, 1); }, 29,
         nullptr},

        // Story activities.
        {"archery closes zone 2", 17, 2, 0, 0, [](Data& d) { d.Set(Data::kZoneComplete, 2, 1); }, 42,
         [](Data const& d, TestGameSceneManager&) {
             // Finishing archery with zone 2 complete unlocks zone 3 and also sets the launch
             // result.
             EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 3));
             EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 2));
             EXPECT_TRUE(d.IsSet(Data::kLaunchResult));
         }},
        {"archery closes zone 2, zone 3 already open", 17, 3, 0, 0,
         [](Data& d) {
             // Reason 3 with zone 3 already open gives no cut scene, but zone 2's completion is
             // still cleared.
             d.Set(Data::kZoneComplete, 2, 1);
             d.Set(Data::kZoneUnlocked, 3, 1);
         },
         28, [](Data const& d, TestGameSceneManager&) { EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 2)); }},
        {"paths close zones 2 and 3", 18, 2, 0, 0,
         [](Data& d) {
             // Finishing paths with zones 2 and 3 complete unlocks zones 3 and 4, makes zone 4
             // current, and leads to cut scene 43.
             d.Set(Data::kZoneComplete, 2, 1);
             d.Set(Data::kZoneComplete, 3, 1);
         },
         43,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 3));
             EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 4));
             EXPECT_EQ(d.Get(Data::kCurrentZone), 4);
         }},
        {"archery finished", 17, 2, 0, 0, Nothing, 35,
         [](Data const& d, TestGameSceneManager&) { EXPECT_TRUE(d.IsSet(Data::kLaunchResult)); }},
        {"riding given up in zone 2", 16, 0, 0, 0, [](Data& d) { d.Set(Data::kZoneComplete, 2, 1); }, 13,
         [](Data const& d, TestGameSceneManager&) {
             // Giving up riding undoes zone 2's completion by reopening its last quest (11) and
             // leaves no launch result.
             EXPECT_EQ(Quest(d, 11), "10");
             EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 2));
             EXPECT_FALSE(d.IsSet(Data::kLaunchResult));
         }},
        {"riding skipped in zone 3", 16, 5, 0, 0, [](Data& d) { d.Set(Data::kZoneComplete, 3, 1); }, 13,
         [](Data const& d, TestGameSceneManager&) {
             // Zone 3's last quest is 15, which follows the four-quests-per-zone grouping.
             EXPECT_EQ(Quest(d, 15), "10");
             EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 3));
         }},
        {"zone 1's closing ride won, then left", 16, 0, 0, 0,
         [](Data& d) {
             // Leaving after a won closing ride of zone 1 clears the launch flag and places the
             // heroine at area 5, (2030, 870), with Z set to 0.
             d.SetQuest(7, QuestData(true, false));
             d.Set(Data::kClosingRideLaunched, 1);
             d.Set(Data::kLaunchResult, 1);
         },
         13,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_FALSE(d.IsSet(Data::kClosingRideLaunched));
             EXPECT_EQ(Place(d, 1), "5 2030 870");
             EXPECT_EQ(d.Get(Data::kHeroineZ, 1), 0);
         }},
        {"zone 1's closing ride lost, then left", 16, 0, 0, 0,
         [](Data& d) {
             // Without a launch result the ride counts as lost, so the flag is cleared but zone
             // 1's place is left at the fresh save's "0 0 0".
             d.SetQuest(7, QuestData(true, false));
             d.Set(Data::kClosingRideLaunched, 1);
         },
         13,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_FALSE(d.IsSet(Data::kClosingRideLaunched));
             EXPECT_EQ(Place(d, 1), "0 0 0");
         }},
        {"riding left with the auto-complete setting", 16, 0, 0, 0,
         [](Data& d) {
             // With auto-complete on, giving up riding routes like a win and closes zone 2.
             d.Set(Data::kZoneComplete, 2, 1);
             Set("Automatically Complete Minigames", true);
         },
         42, [](Data const& d, TestGameSceneManager&) { EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 3)); }},
        {"the title shutting down in an activity", 16, 1, 0, 0,
         [](Data& d) {
             // Reason 1 with every pending state set goes to the adventure, and the save must not
             // change at all.
             d.Set(Data::kZoneComplete, 2, 1);
             d.SetQuest(7, QuestData(true, false));
             d.Set(Data::kClosingRideLaunched, 1);
             Set("Automatically Complete Minigames", true);
         },
         13, nullptr},
        {"diagram finished for the first time", 19, 2, 0, 0, [](Data& d) { d.Set(Data::kLaunchExtra, 5); }, 13,
         [](Data const& d, TestGameSceneManager& m) {
             // A diagram done for the first time is recorded and sets both journal flags; badges
             // 20 and 22 are checked with diagramZonesDone set to {1, 3} in the loop below.
             EXPECT_TRUE(d.IsSet(Data::kDiagramDone, 5));
             EXPECT_TRUE(d.IsSet(Data::kJournalSparklePending));
             EXPECT_TRUE(d.IsSet(Data::kNewJournalContent));
             EXPECT_EQ(m.badges, (std::vector<uint32_t>{20, 22}));
         }},
        {"diagram finished again", 19, 2, 0, 0,
         [](Data& d) {
             // A diagram that is already done sets neither journal flag again.
             d.Set(Data::kLaunchExtra, 5);
             d.Set(Data::kDiagramDone, 5, 1);
         },
         13,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_FALSE(d.IsSet(Data::kJournalSparklePending));
             EXPECT_FALSE(d.IsSet(Data::kNewJournalContent));
         }},
        {"diagram past the last is not recorded", 19, 2, 0, 0, [](Data& d) { d.Set(Data::kLaunchExtra, 41); }, 13,
         [](Data const& d, TestGameSceneManager& m) {
             // 40 is the last diagram index that gets recorded, so 41 is not stored, yet the
             // badges are still checked.
             EXPECT_FALSE(d.IsSet(Data::kDiagramDone, 41));
             EXPECT_FALSE(d.IsSet(Data::kJournalSparklePending));
             EXPECT_EQ(m.badges, (std::vector<uint32_t>{20, 22})) << "the zone badges are still looked at";
         }},
        {"the last diagram, without a correct answer", 19, 3, 0, 0, [](Data& d) { d.Set(Data::kLaunchExtra, 40); },
         13,
         [](Data const& d, TestGameSceneManager& m) {
             EXPECT_TRUE(d.IsSet(Data::kDiagramDone, 40));
             EXPECT_EQ(m.badges, (std::vector<uint32_t>{20, 22}));
         }},
        {"diagram given up records nothing", 19, 0, 0, 0, [](Data& d) { d.Set(Data::kLaunchExtra, 5); }, 13,
         [](Data const& d, TestGameSceneManager& m) {
             // Reason 0 (giving up) records no diagram and checks no badge.
             EXPECT_FALSE(d.IsSet(Data::kDiagramDone, 5));
             EXPECT_TRUE(m.badges.empty());
         }},

        // Riding's play-again prompt declined.
        {"ride declined after zone 1's closing ride", 34, 5, 0, 0,
         [](Data& d) {
             // Declining the play-again prompt after zone 1's won closing ride places the heroine
             // exactly as leaving the ride does.
             d.SetQuest(7, QuestData(true, false));
             d.Set(Data::kClosingRideLaunched, 1);
             d.Set(Data::kLaunchResult, 1);
         },
         13,
         [](Data const& d, TestGameSceneManager&) {
             EXPECT_FALSE(d.IsSet(Data::kClosingRideLaunched));
             EXPECT_EQ(Place(d, 1), "5 2030 870");
         }},
        {"ride won and declined closes zone 2", 34, 5, 0, 0,
         [](Data& d) {
             // A won ride declined at the prompt closes zone 2 in the same way as finishing
             // archery.
             d.Set(Data::kZoneComplete, 2, 1);
             d.Set(Data::kLaunchResult, 1);
         },
         42, [](Data const& d, TestGameSceneManager&) { EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 3)); }},
        {"ride lost and declined in zone 2", 34, 5, 0, 0, [](Data& d) { d.Set(Data::kZoneComplete, 2, 1); }, 13,
         [](Data const& d, TestGameSceneManager&) {
             // A lost ride declined at the prompt clears zone 2's completion and unlocks nothing.
             EXPECT_FALSE(d.IsSet(Data::kZoneComplete, 2));
             EXPECT_FALSE(d.IsSet(Data::kZoneUnlocked, 3));
         }},
        {"ride won and declined closes zone 3", 34, 5, 0, 0,
         [](Data& d) {
             // With zone 3 complete the same decline unlocks zone 4 and goes to cut scene 43.
             d.Set(Data::kZoneComplete, 3, 1);
             d.Set(Data::kLaunchResult, 1);
         },
         43, [](Data const& d, TestGameSceneManager&) { EXPECT_TRUE(d.IsSet(Data::kZoneUnlocked, 4)); }},
        {"ride declined, nothing pending", 34, 5, 0, 0, Nothing, 13, nullptr},
        {"ride prompt backed out of", 34, 0, 0, 0, [](Data& d) { d.Set(Data::kZoneComplete, 2, 1); }, 13, nullptr},

        // The journal opened from the adventure returns to it.
        {"journal left as a menu", 14, 5, 0, 0, Nothing, 13, nullptr},
        {"journal back", 14, 0, 0, 0, Nothing, 13, nullptr},
        {"journal in activity mode", 14, 5, 1, 0, Nothing, 28, nullptr},

        // Everything else: the record.
        {"riding intro finished", 20, 2, 0, 0, Nothing, 16, nullptr},
        {"first logo finished", 9, 2, 0, 0, Nothing, 10, nullptr},
        {"zone 2's intro finished", 40, 2, 0, 0, Nothing, 13, nullptr},
    };
    // The auto-complete setting is put back to false for every route because some routes turn it
    // on; side trips always go to scene 19.
    for (Route const& r : routes) {
        SCOPED_TRACE(r.what);
        Fresh();
        NewManager();
        Set("Automatically Complete Minigames", false);
        M().SetGameMode(static_cast<GameSceneManager::GameMode>(r.mode));
        M().selected = r.button;
        M().diagramZonesDone = {1, 3};
        M().SetSideTripScene(19);
        At(r.current, 28);
        r.setup(D());
        // The save's bytes before routing, compared afterwards when a route has no check.
        std::string const before = RecordBytes();

        // GetNextScene both picks the scene and makes any save changes, so the checks run after
        // it.
        EXPECT_EQ(M().GetNextScene(static_cast<ExitReason::eExitReason>(r.reason)).m_uId, r.next);
        if (r.check)
            r.check(D(), M());
        else
            EXPECT_EQ(RecordBytes(), before) << "the save changed";
    }
}

// The developer settings that bend the adventure button of the main menu.
TEST_F(SceneRoutingTest, AdventureButtonFollowsTheDeveloperSettings)
{
    // Button 2 of the main menu is the adventure; with every zone unlocked it goes to the zone
    // picker even on a fresh save, which would otherwise play cut scene 39.
    M().selected = 2;
    At(28);
    Set("Unlock All Adventure Zones", true);
    EXPECT_EQ(M().GetNextScene(ExitReason::eFinished).m_uId, 33u);

    // Zone 3, story quest 2: quest 10, in zone 2.
    Set("Activate Quest Cheats", true);
    // The quest cheats take priority over the unlock setting and jump straight into the adventure.
    SetNumber("Zone Index", 3);
    SetNumber("Quest Index", 2);
    D().Set(Data::kDiagramDone, 7, 1);
    EXPECT_EQ(M().GetNextScene(ExitReason::eFinished).m_uId, 13u);
    EXPECT_FALSE(D().IsSet(Data::kStoryNotBegun));
    // The jump starts from a new game, so the diagram recorded just before is gone, quest 9 is
    // done, quest 10 is untouched, and zone 2's place matches the start of quest 10 in the
    // placement test.
    EXPECT_FALSE(D().IsSet(Data::kDiagramDone, 7)) << "the jump starts from a new game";
    EXPECT_EQ(Quest(D(), 9), "01");
    EXPECT_EQ(Quest(D(), 10), "00");
    EXPECT_EQ(D().Get(Data::kCurrentZone), 2);
    EXPECT_EQ(Place(D(), 2), "0 280 1090");
    EXPECT_EQ(M().GetGameMode(), GameSceneManager::eStoryMode);
}

// The settings shortcut replaces the next scene of reason 1 with the settings scene
// (3); no rule of the game overrides it.
TEST_F(SceneRoutingTest, SettingsSceneIsNeverOverridden)
{
    // Button 1 with zone 2 complete would trigger a zone-closing route from the adventure or
    // archery, but the settings exit still leads to 3 and leaves the save as it was.
    for (uint32_t scene : {13u, 28u, 33u, 17u}) {
        hvfw::SceneData record = T(scene);
        record.m_auNext[1] = 3;
        M().SetSceneData(record);
        M().selected = 1;
        D().Set(Data::kZoneComplete, 2, 1);
        std::string const before = RecordBytes();
        EXPECT_EQ(M().GetNextScene(ExitReason::eLeave).m_uId, 3u) << scene;
        EXPECT_EQ(RecordBytes(), before) << scene;
    }
}

TEST_F(SceneRoutingTest, PickQuestStartsANewGameWithTheEarlierQuestsDone)
{
    // A completed zone 1 before the pick must be cleared by the new game that PickQuest starts.
    D().Set(Data::kZoneComplete, 1, 1);
    M().PickQuest(9);
    std::string quests;
    for (uint32_t q = 0; q < Data::kQuests; ++q)
        quests += Quest(D(), q) + " ";
    // Quest 2 stays open: each quest is compared with the zone's number (2), not with
    // the zone's own quest (8).
    EXPECT_EQ(quests, "01 01 00 01 01 01 01 01 01 00 00 00 00 00 00 00 00 00 00 00 ");
    // Picking quest 9 unlocks the journal, the bow and zones 0 to 2, makes zone 2 current, and
    // places the heroine at area 0, (280, 1090).
    EXPECT_TRUE(D().IsSet(Data::kJournalUnlocked));
    EXPECT_TRUE(D().IsSet(Data::kBowUnlocked));
    for (uint32_t z = 0; z < Data::kZones; ++z)
        EXPECT_EQ(D().IsSet(Data::kZoneUnlocked, z), z <= 2) << z;
    EXPECT_FALSE(D().IsSet(Data::kZoneComplete, 1));
    EXPECT_EQ(D().Get(Data::kCurrentZone), 2);
    EXPECT_EQ(Place(D(), 2), "0 280 1090");

    // Quest 2 already unlocks the journal but not the bow; quest 1 is done, while quest 0 stays
    // open because 0 is zone 0's number.
    M().PickQuest(2);
    EXPECT_TRUE(D().IsSet(Data::kJournalUnlocked));
    EXPECT_FALSE(D().IsSet(Data::kBowUnlocked));
    EXPECT_EQ(Quest(D(), 0), "00") << "quest 0 is zone 0's number";
    EXPECT_EQ(Quest(D(), 1), "01");

    // Quest 1 comes before the journal unlock.
    M().PickQuest(1);
    EXPECT_FALSE(D().IsSet(Data::kJournalUnlocked));
}

TEST_F(SceneRoutingTest, QuestsStartFromTheirPlaces)
{
    // Each entry is "quest: zone area x y"; quest 20 has no place of its own and reads as all
    // zeros.
    char const* const want[] = {
        "0: 0 0 0 0",       "1: 0 0 450 250",   "2: 0 2 700 200",   "3: 0 4 1170 430",  "4: 1 0 400 900",
        "5: 1 0 400 900",   "6: 1 1 850 540",   "7: 1 1 850 540",   "8: 2 0 280 1090",  "9: 2 0 280 1090",
        "10: 2 0 280 1090", "11: 2 1 830 680",  "12: 3 0 100 1095", "13: 3 0 100 1095", "14: 3 5 1110 1010",
        "15: 3 7 1760 575", "16: 4 4 1780 640", "17: 4 4 1780 640", "18: 4 0 514 997",  "19: 4 6 845 239",
        "20: 4 0 0 0",
    };
    for (uint32_t q = 0; q <= 20; ++q) {
        // Quests 0 to 15 fall four to a zone, and every later quest is in zone 4; for example,
        // quest 11 gives 11 / 4 = zone 2.
        uint32_t const zone = q <= 15 ? q / 4 : 4;
        // Stale values go in first (area 9, X with integer part 1, a nonzero Z), so each match
        // shows that every one of them was overwritten, Z always to 0.
        D().Set(Data::kZoneAreaIndex, zone, 9);
        D().Set(Data::kHeroineX, zone, 0x12345);
        D().Set(Data::kHeroineZ, zone, 0x777);
        M().SetTamsraPositionByQuest(q);
        EXPECT_EQ(std::to_string(q) + ": " + std::to_string(zone) + " " + Place(D(), zone), want[q]);
        EXPECT_EQ(D().Get(Data::kHeroineZ, zone), 0);
    }
}

TEST_F(SceneRoutingTest, ClearingAZoneTouchesOnlyItsFourQuests)
{
    // Every quest is set both in progress and complete with conditions 5, so any quest that gets
    // touched shows up.
    for (uint32_t q = 0; q < Data::kQuests; ++q) {
        D().SetQuest(q, QuestData(true, true));
        D().Set(Data::kQuestConditions, q, 5);
    }
    M().ClearQuestsInZone(1);
    // The call for zone 7 must touch no quest; only quests 4 to 7 (zone 1) end up cleared,
    // including their conditions.
    M().ClearQuestsInZone(7);
    for (uint32_t q = 0; q < Data::kQuests; ++q) {
        bool const cleared = q >= 4 && q <= 7;
        EXPECT_EQ(Quest(D(), q), cleared ? "00" : "11") << q;
        EXPECT_EQ(D().Get(Data::kQuestConditions, q), cleared ? 0 : 5) << q;
    }
}

} // namespace
