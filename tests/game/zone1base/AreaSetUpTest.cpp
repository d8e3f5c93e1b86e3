// Zone 1's base quest dressing each area on entry from the bits of the zone's quests.
#include <functional>
#include <string>
#include <vector>

#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/WorldItemManager.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"
#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuest.h"
#include "src/common/activity/adventure/quests/MumsPrideQuest.h"
#include "tests/game/zone1base/Zone1Fixture.h"

using MP = game::MumsPrideQuest;
using BH = game::BackHallQuest;
using GQ = game::GetRidOfTheGuardsQuest;

namespace zone1base {
namespace {

class Zone1AreaSetUpTest : public Zone1Test {};

// One table row: the description that labels failures, the save the zone is entered with, the
// names of objects left out of the loaded area, and the checks run once the area is set up.
struct AreaRow {
    char const* name;
    Zone1Save save;
    // Empty for most rows; rows that name objects here check that their absence is reported or
    // tolerated rather than stopping the set-up.
    std::set<std::string> omit;
    // Runs between EnterZone1 and Leave, so every lookup inside sees the area just entered; the
    // lambdas capture mum and seq by reference.
    std::function<void()> check;
};

TEST_F(Zone1AreaSetUpTest, EachAreaFollowsTheZonesBits)
{
    // Hashes a sequence name so expectations on Showing can be written by name, e.g. seq("NoBook")
    // for the bed once its book is gone.
    auto seq = [](char const* s) { return hv::HashString(s); };
    // Looked up on every call rather than once, because each row enters the zone afresh and must
    // see the bear of its own entry.
    auto mum = [] { return Base()->GetAgentFromScene<game::MumBear>("MumBear"); };
    Zone1Save fresh;
    // Quest 1 complete with no bits set; it serves only as the base for the two saves below.
    fresh.complete = {1};
    Zone1Save mumDone = fresh;
    // Quest 1's bits as it leaves them when done: crown got and given to the bear, mouse out,
    // quest done. bits is indexed by quest number, so bits[1] is quest 1.
    mumDone.bits[1] = (MP::eGotCrown | MP::eCrownGivenToMum | MP::eMouseOut | MP::eQuestDone).Mask();
    Zone1Save mumDoneQ2 = mumDone;
    // Same bits, with quest 2 now running; this alone should keep the bear touchable.
    mumDoneQ2.inProgress = {2};
    AreaRow const rows[] = {
        {"bedroom, quest 1 not begun: the crown lies, the bear frets, the bed keeps its book",
         [] {
             Zone1Save s;
             // Emptied explicitly so quest 1 counts as not done, whatever Zone1Save starts with.
             s.complete = {};
             return s;
         }(),
         {},
         [&] {
             EXPECT_TRUE(Visible("Crown"));
             ASSERT_NE(mum(), nullptr);
             EXPECT_TRUE(mum()->IsAnxious());
             EXPECT_FALSE(mum()->IsCrownEnabled());
             EXPECT_EQ(Showing("Bed"), seq("Bed"));
             EXPECT_TRUE(mum()->IsInteractionEnabled());
             // Before quest 1 the torches can neither be touched nor highlighted.
             for (char const* torch : {"Torch0", "Torch1"}) {
                 EXPECT_FALSE(Agent(torch)->IsInteractionEnabled()) << torch;
                 EXPECT_TRUE(Agent(torch)->IsHighlightingDisabled()) << torch;
             }
         }},
        {"bedroom after quest 1: crown hidden and worn, bed without book, both left alone",
         mumDone,
         {},
         [&] {
             EXPECT_FALSE(Visible("Crown"));
             ASSERT_NE(mum(), nullptr);
             EXPECT_TRUE(mum()->IsCrownEnabled());
             EXPECT_FALSE(mum()->IsAnxious());
             EXPECT_EQ(Showing("Bed"), seq("NoBook"));
             EXPECT_FALSE(mum()->IsInteractionEnabled());
             // Once the book is gone the bed no longer highlights, and the bear is left alone.
             EXPECT_TRUE(Agent("Bed")->IsHighlightingDisabled());
         }},
        {"bedroom while quest 2 runs: the bear stays touchable",
         mumDoneQ2,
         {},
         [&] {
             ASSERT_NE(mum(), nullptr);
             EXPECT_TRUE(mum()->IsInteractionEnabled());
         }},
        {"bedroom without bed or bear: reported, nothing else breaks",
         mumDone,
         {"Bed", "MumBear"},
         [&] {
             // Each missing object is reported once, and the crown is still hidden, so the
             // remaining set-up carries on past the missing objects.
             EXPECT_EQ(Diagnostics("Level1Quest: area 0 has no Bed"), 1u);
             EXPECT_EQ(Diagnostics("Level1Quest: area 0 has no MumBear"), 1u);
             EXPECT_FALSE(Visible("Crown"));
         }},
        {"hall, key shot down: the scenery key gives way to an item made by the script",
         [] {
             Zone1Save s;
             // Area fields count from 0, so 1 is the hall.
             s.area = 1;
             s.complete = {1};
             // Key shot down but not yet taken: the scenery key must give way to a free-floating
             // item.
             s.bits[2] = BH::eKeyShotDown.Mask();
             return s;
         }(),
         {},
         [&] {
             EXPECT_FALSE(Visible("BackHallKey"));
             // The item exists only after the area's script has run; before that, the only visible
             // change is the hidden scenery key.
             RunScript();
             game::AdventureItem* key = Scene()->GetWorldItemManager().GetFreeFloatingItem("BackHallKey");
             ASSERT_NE(key, nullptr);
             // Where the scenery key's art says it falls: 20 right, 140 down of its frame's corner.
             game::AdventureCharacter* scenery = Agent("BackHallKey");
             hv::Vector3 const fall = scenery->GetTileAnimation()->GetPoint(
                 hv::HashString("Reposition"), 0, hv::TileAnimation::CurrentSequence);
             EXPECT_EQ(key->GetPosition().x, fall.x);
             EXPECT_EQ(key->GetPosition().y, fall.y);
             // In this state the fireplace is no longer interactive either.
             EXPECT_FALSE(Agent("FirePlace")->IsInteractionEnabled());
         }},
        {"hall, key taken: hidden, nothing made",
         [] {
             Zone1Save s;
             s.area = 1;
             s.complete = {1};
             // Taken as well as shot down: the script must not make a second key.
             s.bits[2] = (BH::eKeyShotDown | BH::eKeyTaken).Mask();
             return s;
         }(),
         {},
         [&] {
             EXPECT_FALSE(Visible("BackHallKey"));
             RunScript();
             EXPECT_EQ(Scene()->GetWorldItemManager().GetFreeFloatingItem("BackHallKey"), nullptr);
         }},
        {"hall, key up there: shown",
         [] {
             Zone1Save s;
             s.area = 1;
             s.complete = {1};
             return s;
         }(),
         {},
         [&] { EXPECT_TRUE(Visible("BackHallKey")); }},
        {"back room after quest 1: the door sound, then quest 2 starts",
         [] {
             Zone1Save s;
             s.area = 2;
             s.complete = {1};
             return s;
         }(),
         {},
         [&] {
             // Quest 2 is started by the entry script, not by entering; the door sound plays while
             // the door still shows closed.
             EXPECT_FALSE(Manager().IsQuestInProgress(2));
             RunScript();
             EXPECT_TRUE(Manager().IsQuestInProgress(2));
             EXPECT_EQ(Clips(), std::vector<std::string>{"SFX_DoorOpens"});
             EXPECT_EQ(Showing("BackDoor"), seq("Door0_Closed"));
         }},
        {"back room during quest 2, door unlocked: held open, quest 2 not restarted",
         [] {
             Zone1Save s;
             s.area = 2;
             s.complete = {1};
             s.inProgress = {2};
             s.bits[2] = BH::eBackDoorUnlocked.Mask();
             return s;
         }(),
         {},
         [&] {
             EXPECT_EQ(Showing("BackDoor"), seq("Door0_Opened"));
             // Zero steps means the entry queued no script, so quest 2 is neither restarted nor
             // the door sound replayed.
             EXPECT_EQ(ScriptSteps(), 0u);
         }},
        {"back room after quest 2: no restart",
         [] {
             Zone1Save s;
             s.area = 2;
             // Both quests done: the back room's script must stay silent.
             s.complete = {1, 2};
             return s;
         }(),
         {},
         [&] { EXPECT_EQ(ScriptSteps(), 0u); }},
        {"gate after the bell: guards off, gate guard hidden, back-gate sensor off",
         [] {
             Zone1Save s;
             s.area = 4;
             s.complete = {1, 2};
             s.inProgress = {3};
             // The bell bit alone switches off the guard, the gate guard and the back-gate sensor.
             s.bits[3] = GQ::eDinnerBellRung.Mask();
             return s;
         }(),
         {},
         [&] {
             std::vector<game::SneakPastEnemy*> enemies;
             // Fills the list with only the SneakPastEnemy agents of the current arena; this area
             // has exactly one.
             Scene()->GetCurrentArena()->GetAgentsByType(enemies);
             ASSERT_EQ(enemies.size(), 1u);
             EXPECT_FALSE(enemies[0]->IsEnabled());
             EXPECT_FALSE(enemies[0]->IsCollidable());
             EXPECT_FALSE(Visible("GateBackGuard"));
             game::SensorBox* box = Base()->GetAgentFromScene<game::SensorBox>("sensorboxBackGate");
             ASSERT_NE(box, nullptr);
             // The sensor is switched off through its hull's collidable flag, not by hiding or
             // removing it.
             EXPECT_FALSE(box->GetHull().m_bCollidable);
         }},
        {"gate before the bell: all on",
         [] {
             Zone1Save s;
             s.area = 4;
             s.complete = {1, 2};
             s.inProgress = {3};
             return s;
         }(),
         {},
         [&] {
             std::vector<game::SneakPastEnemy*> enemies;
             Scene()->GetCurrentArena()->GetAgentsByType(enemies);
             ASSERT_EQ(enemies.size(), 1u);
             EXPECT_TRUE(enemies[0]->IsEnabled());
             EXPECT_TRUE(Visible("GateBackGuard"));
             EXPECT_TRUE(Base()->GetAgentFromScene<game::SensorBox>("sensorboxBackGate")->GetHull().m_bCollidable);
         }},
        {"gate after the bell without its sensor box: reported",
         [] {
             Zone1Save s;
             s.area = 4;
             s.complete = {1, 2};
             s.inProgress = {3};
             s.bits[3] = GQ::eDinnerBellRung.Mask();
             return s;
         }(),
         {"sensorboxBackGate"},
         [&] { EXPECT_EQ(Diagnostics("no sensorboxBackGate"), 1u); }},
        {"target room after quest 2: target hidden",
         [] {
             Zone1Save s;
             s.area = 5;
             s.complete = {1, 2};
             return s;
         }(),
         {},
         [&] { EXPECT_FALSE(Visible("TargetH")); }},
        {"dining room, stew served and bell rung",
         [] {
             Zone1Save s;
             s.area = 6;
             s.complete = {1, 2};
             s.inProgress = {3};
             // Both bits set: the table shows the stew, the bell stops highlighting, and the
             // guards loop their eating animation.
             s.bits[3] = (GQ::eStewOnTable | GQ::eDinnerBellRung).Mask();
             return s;
         }(),
         {},
         [&] {
             EXPECT_EQ(Showing("DinnerTable"), seq("DinnerTableStew"));
             EXPECT_TRUE(Agent("DinnerBell")->IsHighlightingDisabled());
             EXPECT_EQ(Showing("GuardsAnim"), seq("GuardsEating"));
             EXPECT_TRUE(Agent("GuardsAnim")->GetTileAnimation()->GetLoop());
         }},
        {"dining room before: as the level has it",
         [] {
             Zone1Save s;
             s.area = 6;
             s.complete = {1, 2};
             s.inProgress = {3};
             return s;
         }(),
         {},
         [&] {
             // Without the bits the level's own Idle sequences stay.
             EXPECT_EQ(Showing("DinnerTable"), seq("Idle"));
             EXPECT_EQ(Showing("GuardsAnim"), seq("Idle"));
         }},
        {"store room after the path: its door opens",
         [] {
             Zone1Save s;
             s.area = 7;
             s.complete = {1, 2};
             s.inProgress = {3};
             // The path bit opens the store-room door by switching its sequence.
             s.bits[3] = GQ::eTripletsPathDone.Mask();
             return s;
         }(),
         {},
         [&] { EXPECT_EQ(Showing("SDor"), seq("StoreRoomDoor_Open")); }},
        {"store room after the path without its door: nothing",
         [] {
             Zone1Save s;
             s.area = 7;
             s.complete = {1, 2};
             s.inProgress = {3};
             s.bits[3] = GQ::eTripletsPathDone.Mask();
             return s;
         }(),
         {"SDor"},
         [&] { EXPECT_EQ(Agent("SDor"), nullptr); }},
    };
    // All rows run in one test, in order; each enters and leaves the zone, and SCOPED_TRACE names
    // the row in any failure.
    for (AreaRow const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone1(row.save, row.omit);
        // The scene counts areas from 1, so a save at area 4 (the gate) must report area 5.
        EXPECT_EQ(Scene()->GetCurrentArea(), static_cast<uint32_t>(row.save.area + 1));
        row.check();
        // An ASSERT failing inside a check returns only from the lambda, so Leave still runs and
        // the next row starts from a zone that has been left.
        Leave();
    }
}

} // namespace
} // namespace zone1base
