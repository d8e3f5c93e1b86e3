// The sewing-kit quest: its start by bits, the touches by stage, the clover on the hole,
// the activity returns and the hint with the wisps.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone3/Zone3Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using GK = game::GetThatKitBackQuest;

namespace zone3test {
namespace {

using game::GetThatKitBackQuest;
uint32_t const kKitNoWalk = 0x54321u;

// Fixture over the zone 3 scene that reaches quest 10 as the kit quest. Its helpers let each table
// row reset the quest bits, the script and the walk target, then read back the satchel, the walk
// target and the heard clips.
class KitQuestTest : public Zone3Test {
protected:
    // Returns quest 10 from the manager, cast to the kit quest type. Every test relies on the
    // manager holding that type at ID 10, since the result is dereferenced without a check.
    static GetThatKitBackQuest& Kit()
    {
        return *dynamic_cast<GetThatKitBackQuest*>(Manager().GetAdventureQuest(10));
    }
    // Counts the satchel slots whose item has this name, skipping empty slots. It returns 0 when
    // the item is absent, which the clover test uses to decide whether to add one.
    static int CountOf(char const* name)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        int n = 0;
        for (unsigned short i = 0; i < s.GetListSize(); ++i)
            if (s.at(i) != nullptr && s.at(i)->GetName() == name)
                ++n;
        return n;
    }
    // Finds the slot by name and hands back its item. The item must already be in the satchel,
    // because callers dereference the result at once.
    static game::AdventureInventoryItem* KitItem(char const* name)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        return static_cast<game::AdventureInventoryItem*>(s.at(s.FindByName(name)));
    }
    // Leaves the bitset equal to exactly `bits`. Clearing with the all-ones mask must come before
    // setting, or the clear would wipe the new bits. It also drops queued steps, the walk target
    // and the handled flag, so one row's touch cannot leak into the next.
    static void KitReset(uint64_t bits)
    {
        Kit().setCondition(~0ull, false);
        Kit().setCondition(bits, true);
        ClearScript();
        Scene()->SetWalkTarget(nullptr, kKitNoWalk);
        Manager().SetHandledBaseCase(false);
    }
    // Reports the walk target's ID, or kKitNoWalk when there is no target. Because KitReset stores
    // kKitNoWalk with a null target, a row expecting kKitNoWalk passes only if the touch under
    // test set no walk target.
    static uint32_t KitWalk() { return Scene()->GetWalkTarget() != nullptr ? Scene()->GetWalkTargetID() : kKitNoWalk; }
    // Counts exact matches of the clip name, so a row can demand a line was queued once and not
    // twice.
    static size_t Count(std::vector<std::string> const& heard, char const* clip)
    {
        return static_cast<size_t>(std::count(heard.begin(), heard.end(), clip));
    }
};

// Enters zone 3 with quest 10 at each stage and checks what the start does. For example, the row
// with kArcheryWon queues KVHR0113 and adds kArcheryAcknowledged. The row with kCloverDiagramWon
// but no kCloverHeld puts one clover in the satchel and sets kCloverHeld, while the next row,
// already holding it, still counts one clover, not two. Once kRabbitDiagramWon is set, the kit is
// given, kKitObtained is set and the quest is handed on to quest 11.
TEST_F(KitQuestTest, TheStartByBits)
{
    struct Row {
        uint64_t bits;
        char const* line;     // a line the start queues ("" none)
        int clovers, kits;    // in the satchel after the start
        uint64_t after;       // bits after the script ran
        bool handedOn;        // quest 11 started, this one complete, the pop-up once
    } const rows[] = {
        {0, "KVHR0104", 0, 0, 0, false},
        {(GK::kAreaReached | GK::kHoleInspected | GK::kArcheryWon).Mask(), "KVHR0113", 0, 0,
         (GK::kAreaReached | GK::kHoleInspected | GK::kArcheryWon | GK::kArcheryAcknowledged).Mask(), false},
        {(GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon).Mask(), "", 1, 0,
         (GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld).Mask(),
         false},
        {(GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld).Mask(), "",
         1, 0,
         (GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld).Mask(),
         false},
        {(GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld |
             GK::kCloverGiven).Mask(),
         "", 0, 0,
         (GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld |
             GK::kCloverGiven).Mask(),
         false},
        {(GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld |
             GK::kCloverGiven | GK::kRabbitDiagramWon).Mask(),
         "KVHR0118", 0, 1,
         (GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld |
             GK::kCloverGiven | GK::kRabbitDiagramWon | GK::kKitObtained).Mask(),
         true},
        {(GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld |
             GK::kCloverGiven | GK::kRabbitDiagramWon | GK::kKitObtained).Mask(),
         "", 0, 1,
         (GK::kAreaReached | GK::kHoleInspected | GK::kArcheryAcknowledged | GK::kCloverDiagramWon | GK::kCloverHeld |
             GK::kCloverGiven | GK::kRabbitDiagramWon | GK::kKitObtained).Mask(),
         true},
    };
    // Each row enters and leaves the zone by itself, so the start runs afresh with that row's
    // bits.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        EnterZone3({{9, 0, false, true}, {10, r.bits, true, false}}, 0);
        EXPECT_EQ(CountOf("Clover"), r.clovers);
        EXPECT_EQ(CountOf("SewingKit"), r.kits);
        // The start queues some clips at once and the script plays the rest. Merging both lists
        // lets a row find its line wherever it fires.
        std::vector<std::string> heard = Started();
        std::vector<std::string> const rest = RunScript();
        heard.insert(heard.end(), rest.begin(), rest.end());
        // An empty line in a row means that row checks no particular line.
        if (*r.line != '\0') {
            EXPECT_EQ(Count(heard, r.line), 1u);
        }
        // The saved conditions for quest 10 must equal the expected bits after the script has run,
        // so any bits the script sets must reach the save data too.
        EXPECT_EQ(Save().Get(game::GameSaveData::kQuestConditions, 10), static_cast<int64_t>(r.after));
        EXPECT_EQ(Manager().IsQuestComplete(10), r.handedOn);
        EXPECT_EQ(Manager().IsQuestActive(11), r.handedOn);
        // The hand-on pop-up must be heard exactly once across both lists when the quest is handed
        // on, and never otherwise.
        EXPECT_EQ(Count(heard, "KVNA0942b"), r.handedOn ? 1u : 0u);
        if (r.handedOn) {
            EXPECT_EQ(CountOf("SewingKit"), 1);
        }
        if (r.bits == 0) {
            // The opening: the mother bear hidden, the wisps appear on the private script.
            EXPECT_FALSE(Shown(Agent(0, "MumBear")));
        }
        // Leaving here makes the next row's EnterZone3 start the quest again from its own bits.
        Leave();
    }
}

// With quest 10 at zero bits, the opening queues steps on the quest's private sequencer. After 200
// frames those steps are done: the first wisp is no longer invisible and the second is idle.
TEST_F(KitQuestTest, TheOpeningShowsTheWispsAfterASecond)
{
    EnterZone3({{9, 0, false, true}, {10, 0, true, false}}, 0);
    // Collects the wisps of the current arena, skipping null agents and agents of any other type.
    std::vector<game::Wisp*> wisps;
    for (hv::Agent* a : Scene()->GetCurrentArena()->GetAgents())
        if (a != nullptr && a->IsA(game::Wisp::typeInfo))
            wisps.push_back(static_cast<game::Wisp*>(a));
    ASSERT_EQ(wisps.size(), 2u);
    EXPECT_FALSE(Kit().GetPrivateSequencer().IsEmpty());
    Frames(200);
    EXPECT_TRUE(Kit().GetPrivateSequencer().IsEmpty());
    EXPECT_NE(wisps[0]->GetState(), game::Wisp::kInvisible);
    EXPECT_EQ(wisps[1]->GetState(), game::Wisp::kIdle);
}

// Touches each character of an area at a range of stages and checks three things: whether steps
// were queued, the walk target ID and the bits afterwards. `plain` is the walk ID the rows expect
// when a touch sets a walk target. Rows with `held` set expect nothing queued and no walk. Busy
// rows mostly expect nothing, but the Witch still acts while busy. Only two rows change bits: the
// Hole touch after kCloverGiven adds kRabbitDiagramPending, and the Clover touch after
// kArcheryAcknowledged adds kCloverDiagramPending.
TEST_F(KitQuestTest, TouchesByStage)
{
    uint32_t const plain = 0xFFFFFFFFu;
    struct Row {
        char const* name;
        uint64_t bits;
        bool held, busy;
        bool steps;      // the quest appended steps
        uint32_t walk;   // kKitNoWalk: none
        uint64_t after;
    };
    struct Area {
        uint32_t area;
        std::vector<Row> rows;
    } const areas[] = {
        {1,
         {{"Witch", (GK::kAreaReached | GK::kTrailOver).Mask(), false, false, false, plain, (GK::kAreaReached | GK::kTrailOver).Mask()},
          {"Witch", (GK::kAreaReached | GK::kTrailOver).Mask(), true, false, false, kKitNoWalk,
           (GK::kAreaReached | GK::kTrailOver).Mask()},
          {"Witch", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask(), false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask()}, // the hint
          {"Witch", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask(), false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask()}, // "KVWI0035b"
          {"Witch", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask(), false, true, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask()}, // acts while busy
          {"Witch", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kCloverHeld).Mask(), false,
           false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kCloverHeld).Mask()}}},
        {4,
         {{"Hole", (GK::kAreaReached | GK::kTrailOver).Mask(), false, false, false, plain, (GK::kAreaReached | GK::kTrailOver).Mask()},
          {"Hole", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask(), false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask()}, // the prediction; bit 3 on its step
          {"Hole", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask(), true, false, false, kKitNoWalk,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask()},
          {"Hole",
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverHeld | GK::kCloverGiven).Mask(),
           false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramPending).Mask()}, // the kit and the rabbit's diagram
          {"Hole", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask(), false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask()},
          {"Hole",
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverHeld).Mask(),
           false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverHeld).Mask()},
          {"Hole",
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramWon).Mask(),
           false, false, false, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramWon).Mask()}}},
        {0,
         {{"Clover", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask(), false, false, false, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask()},
          {"Clover", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged).Mask(),
           false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverDiagramPending).Mask()},
          {"Clover", (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged).Mask(),
           true, false, false, kKitNoWalk,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged).Mask()},
          {"Clover",
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverDiagramWon | GK::kCloverHeld).Mask(),
           false, false, true, plain,
           (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
               GK::kCloverDiagramWon | GK::kCloverHeld).Mask()}}}, // fact 20
        {7,
         {{"MumBear", (GK::kAreaReached | GK::kTrailOver).Mask(), false, false, true, plain, (GK::kAreaReached | GK::kTrailOver).Mask()},
          {"MumBear", (GK::kAreaReached | GK::kTrailOver).Mask(), false, true, false, kKitNoWalk,
           (GK::kAreaReached | GK::kTrailOver).Mask()},
          {"LeaveZone", (GK::kAreaReached | GK::kTrailOver).Mask(), false, false, false, kKitNoWalk,
           (GK::kAreaReached | GK::kTrailOver).Mask()}}},
        {5,
         {{"Stream", (GK::kAreaReached | GK::kTrailOver).Mask(), false, false, true, plain, (GK::kAreaReached | GK::kTrailOver).Mask()},
          {"Stream", (GK::kAreaReached | GK::kTrailOver).Mask(), false, true, false, kKitNoWalk,
           (GK::kAreaReached | GK::kTrailOver).Mask()}}},
    };
    for (Area const& a : areas) {
        // The zone is entered once per area with a fixed stage. KitReset then overrides the bits
        // for each row, so the entry bits only decide how the area is first set up.
        EnterZone3({{9, 0, false, true}, {10, (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask(), true, false}}, a.area);
        for (Row const& r : a.rows) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits) + (r.held ? " held" : "") +
                         (r.busy ? " busy" : ""));
            KitReset(r.bits);
            game::AdventureInteractable* c = Agent(static_cast<int>(a.area), r.name);
            ASSERT_NE(c, nullptr);
            // The busy item is queued before the touch, so it sits first in the script.
            if (r.busy)
                Script().AppendItem(new Z3Busy());
            Kit().OnTouch(*c, hv::Vector2(-1000, -1000), r.held);
            // The busy item already accounts for one script entry. "Steps" therefore means the
            // size went beyond it: above 1 when busy, above 0 otherwise.
            EXPECT_EQ(ScriptSize() > (r.busy ? 1u : 0u), r.steps);
            EXPECT_EQ(KitWalk(), r.walk);
            // Most rows expect the touch to leave the bits as KitReset set them. Only the
            // pending-diagram rows gain a bit.
            EXPECT_EQ(Kit().GetBitset(), r.after);
        }
        Leave();
    }
}

// From kAreaReached alone, reaching the Witch sets kTrailOver and kTaskSet straight away, before
// any script step runs.
TEST_F(KitQuestTest, TheWitchSetsTheTaskOnArrival)
{
    EnterZone3({{9, 0, false, true}, {10, GK::kAreaReached.Mask(), true, false}}, 1);
    KitReset(GK::kAreaReached.Mask());
    Kit().OnReachedCharacter(*Agent(1, "Witch"), 0xFFFFFFFFu);
    EXPECT_EQ(Kit().GetBitset(), (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask());
    std::vector<std::string> heard = RunScript();
    std::vector<std::string> const talk = {"KVWI0034", "KVHR0077b", "KVWI0035", "KVHR0107"};
    // Drops every clip that does not start with "KV", such as sound effects. What remains must be
    // exactly these four lines, in this order.
    heard.erase(std::remove_if(heard.begin(), heard.end(),
                               [](std::string const& s) { return s.compare(0, 2, "KV") != 0; }),
                heard.end());
    EXPECT_EQ(heard, talk);
    // Once set, the private script no longer runs.
    Kit().GetPrivateSequencer().AppendItem(new Z3Busy());
    Frames(3);
    EXPECT_FALSE(Kit().GetPrivateSequencer().IsEmpty());
    Kit().GetPrivateSequencer().Empty();
}

// Dropping the clover on the Hole must work at an early stage and at a late stage. Each time it
// takes the clover from the satchel, sets kCloverGiven, and queues SFX_RabbitHole and KVHR0116
// once each.
TEST_F(KitQuestTest, TheCloverOnTheHoleAtAnyStage)
{
    for (uint64_t bits :
         {(GK::kAreaReached | GK::kTrailOver).Mask(), (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected |
                                                 GK::kArcheryAcknowledged | GK::kCloverHeld).Mask()}) {
        SCOPED_TRACE(bits);
        EnterZone3({{9, 0, false, true}, {10, bits, true, false}}, 4);
        KitReset(bits);
        // At some stages entering the zone leaves no clover in the satchel, so one is added to
        // make the drop possible.
        if (CountOf("Clover") == 0)
            Kit().ManuallyAddItemToInventory("Clover", "InventoryItems", -1);
        ASSERT_EQ(CountOf("Clover"), 1);
        // Another character leaves it.
        Kit().DroppedItemOnCharacter(*KitItem("Clover"), *Agent(4, "Hole"));
        EXPECT_EQ(CountOf("Clover"), 0);
        EXPECT_TRUE(QuestHas(GK::kCloverGiven));
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(Count(heard, "SFX_RabbitHole"), 1u);
        EXPECT_EQ(Count(heard, "KVHR0116"), 1u);
        Leave();
    }
    // Any other drop is not claimed.
    EnterZone3({{9, 0, false, true},
                {10,
                 (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
                     GK::kCloverHeld).Mask(),
                 true, false}},
               4);
    // A geode dropped on the Hole must stay in the satchel, set no bit and queue nothing. The
    // script is cleared first so steps queued on entry do not count against the empty-script
    // check.
    Kit().ManuallyAddItemToInventory("Geode", "InventoryItems", -1);
    ClearScript();
    Kit().DroppedItemOnCharacter(*KitItem("Geode"), *Agent(4, "Hole"));
    EXPECT_EQ(CountOf("Geode"), 1);
    EXPECT_FALSE(QuestHas(GK::kCloverGiven));
    EXPECT_TRUE(Script().IsEmpty());
}

// Feeds minigame results to the quest and checks which pending bit resolves. A win on the matching
// hash replaces the pending bit with its won bit. A loss clears the pending bit. A matching result
// with nothing pending, or a result under a hash other than the pending one, changes nothing. For
// example, the Clover hash while kRabbitDiagramPending is set leaves the bits as they were. Losing
// the archery game also sends the heroine to area 2.
TEST_F(KitQuestTest, ReturnsByGameAndHash)
{
    using game::MiniGameID;
    struct Row {
        MiniGameID game;
        char const* hash;
        bool success;
        uint64_t before, after;
        uint32_t area;  // where the heroine is sent (0: nowhere)
    } const rows[] = {
        {game::eMiniGameDiagrams, "Clover", true,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverDiagramPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverDiagramWon).Mask(),
         0},
        {game::eMiniGameDiagrams, "Clover", false,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverDiagramPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged).Mask(), 0},
        {game::eMiniGameDiagrams, "Clover", true,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged).Mask(),
         0}, // nothing pending
        {game::eMiniGameDiagrams, "Hole", true,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramWon).Mask(),
         0},
        {game::eMiniGameDiagrams, "Hole", false,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven).Mask(),
         0},
        {game::eMiniGameDiagrams, "Clover", true,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramPending).Mask(),
         0}, // the wrong hash
        {game::eMiniGameArchery, "CloverAlcove", true,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryWon).Mask(), 0},
        {game::eMiniGameArchery, "CloverAlcove", false,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask(), 2},
        {game::eMiniGameArchery, "Hole", false,
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryPending).Mask(),
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryPending).Mask(), 0},
    };
    EnterZone3({{9, 0, false, true}, {10, (GK::kAreaReached | GK::kTrailOver).Mask(), true, false}}, 0);
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.hash) + " " + std::to_string(r.before) + (r.success ? " won" : " lost"));
        KitReset(r.before);
        // The result is keyed by the hashed name and the minigame kind. The same remaining
        // arguments are passed for every row.
        Kit().OnReturnedFromMinigame(hv::HashString(r.hash), r.game, r.success, 36, 0, true);
        EXPECT_EQ(Kit().GetBitset(), r.after);
        // For the row that moves the heroine, the test waits for the move and checks the area. It
        // then moves back to arena 1 so the following row starts from the same place as the
        // others.
        if (r.area != 0) {
            Frames(60);
            EXPECT_EQ(Scene()->GetCurrentArea(), r.area);
            Scene()->TransitionToArena(1, hv::HashString("Tamsra_0"), hv::Vector2(), 0);
            Frames(60);
        }
    }
}

// Entering area 3 once the hole is inspected starts the archery scene: it sets kArcheryPending,
// plays the hover loop and locks input. Entering with the archery already won and acknowledged
// does none of this.
TEST_F(KitQuestTest, TheArcheryScenePlaysOnEnteringAreaThree)
{
    EnterZone3(
        {{9, 0, false, true}, {10, (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask(), true, false}},
        3);
    EXPECT_TRUE(QuestHas(GK::kArcheryPending));
    EXPECT_TRUE(Kit().GetHoverLoop().IsPlaying());
    EXPECT_TRUE(Scene()->IsInputLocked());
    Leave();
    // Acknowledged: nothing more on entry.
    EnterZone3({{9, 0, false, true},
                {10,
                 (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryWon |
                     GK::kArcheryAcknowledged).Mask(),
                 true, false}},
               3);
    EXPECT_FALSE(QuestHas(GK::kArcheryPending));
    EXPECT_FALSE(Kit().GetHoverLoop().IsPlaying());
}

// The hint depends on the stage and, before the task is set, on the wisps. With kAreaReached and
// idle wisps it gives KVNA0914 and keeps the bits. Vanishing or invisible wisps give KVNA0938 and
// add kTrailOver. At zero bits with invisible wisps it still gives KVNA0914, yet the bits become
// kTrailOver alone. Each later stage gets its own line and leaves the bits as they were.
TEST_F(KitQuestTest, TheHintChecksTheWispsFirst)
{
    struct Row {
        uint64_t bits;
        uint32_t wispState;  // both wisps of area 0; 0: leave them
        char const* line;
        uint64_t after;
    } const rows[] = {
        {GK::kAreaReached.Mask(), game::Wisp::kIdle, "KVNA0914", GK::kAreaReached.Mask()},
        {GK::kAreaReached.Mask(), game::Wisp::kVanishing, "KVNA0938", (GK::kAreaReached | GK::kTrailOver).Mask()},
        {GK::kAreaReached.Mask(), game::Wisp::kInvisible, "KVNA0938", (GK::kAreaReached | GK::kTrailOver).Mask()},
        {0, game::Wisp::kInvisible, "KVNA0914", GK::kTrailOver.Mask()},
        {(GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask(), 0, "KVNA0939",
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet).Mask()},
        {(GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask(), 0, "KVNA0940",
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected).Mask()},
        {(GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld).Mask(),
         0, "KVNA0941",
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld).Mask()},
        {(GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven).Mask(),
         0, "KVNA0942",
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven).Mask()},
        {(GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramWon | GK::kKitObtained).Mask(),
         0, "KVNA0916",
         (GK::kAreaReached | GK::kTrailOver | GK::kTaskSet | GK::kHoleInspected | GK::kArcheryAcknowledged |
             GK::kCloverHeld | GK::kCloverGiven | GK::kRabbitDiagramWon | GK::kKitObtained).Mask()},
    };
    // The wisps are gathered once. Rows that leave the wisps alone keep the states set by earlier
    // rows, so the row order matters.
    EnterZone3({{9, 0, false, true}, {10, (GK::kAreaReached | GK::kTrailOver).Mask(), true, false}}, 0);
    std::vector<game::Wisp*> wisps;
    for (hv::Agent* a : Scene()->GetCurrentArena()->GetAgents())
        if (a != nullptr && a->IsA(game::Wisp::typeInfo))
            wisps.push_back(static_cast<game::Wisp*>(a));
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        KitReset(r.bits);
        if (r.wispState != 0)
            for (game::Wisp* w : wisps)
                w->SetState(r.wispState);
        Kit().OnPressedHintButton();
        EXPECT_EQ(Kit().GetBitset(), r.after);
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(Count(heard, r.line), 1u);
    }
    // Busy: nothing.
    KitReset(GK::kAreaReached.Mask());
    Script().AppendItem(new Z3Busy());
    Kit().OnPressedHintButton();
    EXPECT_EQ(ScriptSize(), 1u);
    ClearScript();
}

} // namespace
} // namespace zone3test
