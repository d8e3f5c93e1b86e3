// The feed-the-mother quest: its start, taps, arrivals, drops, returns, rubs, the pond,
// the hints and the end.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "framework/app/AnimationListener.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone3/Zone3Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;
using FM = game::FeedMumQuest;

namespace zone3test {
namespace {

using game::FeedMumQuest;
// The walk tag that Reset stores with a null walk target and that WalkTag reports when no target
// is set. A row that expects it therefore expects the call under test to have set no walk target
// of its own.
uint32_t const kNoWalk = 0x12345u;

// Adds satchel lookups and a per-row reset on top of the zone 3 fixture, so one zone entry can
// serve many table rows.
class FeedMumQuestTest : public Zone3Test {
protected:
    // FindByName gives an index into the satchel list. Any index at or past the list size means
    // the name was not found, so the item is not carried.
    static bool Carried(char const* name)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        return s.FindByName(name) < s.GetListSize();
    }
    // Casts whatever entry sits at FindByName's index. Each caller first asserts the item is
    // carried, or has just added it.
    static game::AdventureInventoryItem* Item(char const* name)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        return static_cast<game::AdventureInventoryItem*>(s.at(s.FindByName(name)));
    }
    // The quest's bits replaced, the zone's script and walk target cleared.
    static void Reset(uint64_t bits)
    {
        // Clearing every bit before setting the row's bits replaces the quest word. Setting alone
        // would OR the row's bits into whatever the previous row left.
        Feed().setCondition(~0ull, false);
        Feed().setCondition(bits, true);
        // Emptying the script means the later IsEmpty and ScriptSize checks see only what the call
        // under test queued.
        ClearScript();
        // A null target tagged kNoWalk gives every row the same starting point for the WalkTag
        // check.
        Scene()->SetWalkTarget(nullptr, kNoWalk);
        // Clears the flag so the LeaveZone row's check reflects only its own touch.
        Manager().SetHandledBaseCase(false);
    }
    // Reads the target's ID only while a target exists. Otherwise it returns kNoWalk, so a cleared
    // target and one that was never set look the same.
    static uint32_t WalkTag() { return Scene()->GetWalkTarget() != nullptr ? Scene()->GetWalkTargetID() : kNoWalk; }
};

// A quest word of 0 in area 0 is a fresh start: quest 9 becomes active and its intro is queued on
// entry.
TEST_F(FeedMumQuestTest, AFreshStartPlaysTheIntroInOrder)
{
    EnterZone3({}, 0);
    ASSERT_TRUE(Manager().IsQuestActive(9));
    EXPECT_FALSE(Script().IsEmpty());
    device::ClearAudioRecords();
    // A fixed 400 frames, rather than running until the script is empty.
    for (int i = 0; i < 400; ++i)
        Frame();
    std::vector<std::string> heard = Started();
    std::vector<std::string> const intro = {"KVHR0076", "SFX_MumSad",      "KVHR0077", "SFX_MumHungry",
                                            "SFX_MumTumGrowl", "KVHR0078", "SFX_MumProtest", "KVHR0079"};
    // Keeps only the intro's own clips and sounds, in the order they started, so other sounds
    // heard in those frames don't matter. The equality check then needs every intro entry once, in
    // order. A missing, extra or swapped entry fails.
    heard.erase(std::remove_if(heard.begin(), heard.end(),
                               [&](std::string const& s) {
                                   return std::find(intro.begin(), intro.end(), s) == intro.end();
                               }),
                heard.end());
    EXPECT_EQ(heard, intro);
}

// Each saved stage of quest 9 is paired with the one satchel item entry should restore.
TEST_F(FeedMumQuestTest, AResumedStartGivesBackTheOneCarriedItem)
{
    struct Row {
        uint64_t bits;
        // An empty name equals none of the four item names, so every check in that row expects the
        // item to be absent.
        char const* item;  // "" none
    } const rows[] = {
        {FM::kIntroDone.Mask(), ""},
        {(FM::kIntroDone | FM::kFrogDone).Mask(), "Frog"},
        {(FM::kIntroDone | FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken).Mask(), "Stick"},
        {(FM::kIntroDone | FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask(), ""},
        {(FM::kIntroDone | FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown |
             FM::kVinesTaken).Mask(),
         "Vines"},
        {(FM::kIntroDone | FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown |
             FM::kVinesTaken | FM::kFishCaught).Mask(),
         "Fish"},
        {(FM::kIntroDone | FM::kFrogDone | FM::kStickTaken).Mask(), "Frog"},
        {(FM::kIntroDone | FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown |
             FM::kVinesTaken | FM::kFishCaught | FM::kFishGiven).Mask(),
         ""}};
    // Several rows are worth noting. The frog row that has kStickTaken but no kFrogOnStick still
    // expects the frog back. The vines-down row before kVinesTaken, the intro-only row and the
    // kFishGiven row all expect an empty satchel.
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        // Each row enters the zone afresh in area 0, with quest 9 set to the row's bits.
        EnterZone3({{9, r.bits, true, false}}, 0);
        int carried = 0;
        for (char const* name : {"Frog", "Stick", "Vines", "Fish"}) {
            bool const has = Carried(name);
            carried += has ? 1 : 0;
            // Builds a std::string so the names are compared by content; comparing two char
            // pointers would compare addresses.
            EXPECT_EQ(has, std::string(name) == r.item) << name;
        }
        // Checks the one-item rule directly, as well as item by item.
        EXPECT_LE(carried, 1);
        // Leaving before the next row means the next entry restores items from its own bits alone.
        Leave();
    }
}

// With the done word, entry neither gives the fish back nor skips the end. The replayed script
// opens with the mother eating, and the quest ends complete.
TEST_F(FeedMumQuestTest, BitThirteenReplaysTheEndAndTheFishIsNotGivenBack)
{
    EnterZone3({{9, kFeedMumDone, true, false}}, 0);
    EXPECT_FALSE(Carried("Fish"));
    std::vector<std::string> const heard = RunScript();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "SFX_MumEats");
    EXPECT_TRUE(Manager().IsQuestComplete(9));
}

// One touch case. The row fields are: held, meaning a long press; busy, meaning a Z3Busy item is
// queued ahead of the touch; atLily, meaning the tap lands on the centre of the lily-pad fact's
// hotspot; steps, meaning the touch should queue script items; walk, the expected walk tag; and
// after, the expected quest word.
struct TouchRow {
    char const* name;
    uint64_t bits;
    bool held, busy;
    bool atLily;  // the tap point over the lily-pad fact
    bool steps;
    uint32_t walk;
    uint64_t after;
};

TEST_F(FeedMumQuestTest, TheTouchTableStageByStage)
{
    // The tag WalkTag is expected to report when a touch falls through to the character's own
    // default walk.
    uint32_t const plain = 0xFFFFFFFFu;
    struct Area {
        uint32_t area;
        std::vector<TouchRow> rows;
    } const areas[] = {
        {5,
         {{"Salmon", FM::kIntroDone.Mask(), false, false, false, false, plain, FM::kIntroDone.Mask()},
          {"Stream", FM::kIntroDone.Mask(), false, false, false, false, plain, FM::kIntroDone.Mask()},
          {"Salmon", FM::kIntroDone.Mask(), true, false, false, false, kNoWalk, FM::kIntroDone.Mask()},
          {"Salmon", FM::kIntroDone.Mask(), false, true, false, false, kNoWalk, FM::kIntroDone.Mask()},
          {"Salmon", (FM::kIntroDone | FM::kSalmonDone).Mask(), false, false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kSalmonDone).Mask()},
          {"Stream", (FM::kIntroDone | FM::kSalmonDone | FM::kVinesTaken).Mask(), false, false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kSalmonDone | FM::kVinesTaken).Mask()},
          {"Stream", (FM::kIntroDone | FM::kSalmonDone | FM::kVinesTaken | FM::kFishCaught).Mask(), false, false, false, true,
           kNoWalk, (FM::kIntroDone | FM::kSalmonDone | FM::kVinesTaken | FM::kFishCaught).Mask()}}},
        {2,
         {{"Vines", FM::kIntroDone.Mask(), false, false, false, true, kNoWalk, FM::kIntroDone.Mask()},
          {"Vines", (FM::kIntroDone | FM::kSalmonDone).Mask(), false, false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed).Mask()},
          {"Vines", (FM::kIntroDone | FM::kSalmonDone).Mask(), true, false, false, false, kNoWalk,
           (FM::kIntroDone | FM::kSalmonDone).Mask()},
          {"Vines", (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed).Mask(), false, false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed).Mask()},
          {"Vines", (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kVinesDown).Mask(), false,
           false, false, false, hv::HashString("Vines"),
           (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kVinesDown).Mask()},
          {"Vines", (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask(), false, false, false, false,
           kNoWalk, (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask()},
          {"Creek", (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask(), false, false, false, false,
           kNoWalk, (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask()}}},
        {1,
         {{"Stick", FM::kIntroDone.Mask(), false, false, false, true, kNoWalk, FM::kIntroDone.Mask()},
          {"Stick", (FM::kIntroDone | FM::kVinesNoticed).Mask(), false, false, false, false, hv::HashString("FoundStick"),
           (FM::kIntroDone | FM::kVinesNoticed).Mask()},
          {"Stick", (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask(), false, false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask()},
          {"Stick", (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound | FM::kFrogOnStick).Mask(), false, false, false, false,
           hv::HashString("PickUpStick"), (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound | FM::kFrogOnStick).Mask()},
          {"Stick", (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound | FM::kFrogOnStick | FM::kStickTaken).Mask(), false,
           false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound | FM::kFrogOnStick | FM::kStickTaken).Mask()},
          {"Stick", (FM::kIntroDone | FM::kVinesNoticed).Mask(), false, false, true, true, kNoWalk,
           (FM::kIntroDone | FM::kVinesNoticed).Mask()},
          {"Stick", (FM::kIntroDone | FM::kVinesNoticed).Mask(), false, true, true, false, kNoWalk,
           (FM::kIntroDone | FM::kVinesNoticed).Mask()}}},
        {6,
         {{"Frog", (FM::kIntroDone | FM::kVinesNoticed).Mask(), false, false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kVinesNoticed).Mask()},
          {"Frog", (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask(), false, false, false, false, plain,
           (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask()},
          {"Frog", (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask(), true, false, false, false, kNoWalk,
           (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask()}}},
        {7,
         {{"MumBear", FM::kIntroDone.Mask(), false, false, false, true, kNoWalk, FM::kIntroDone.Mask()},
          {"MumBear", (FM::kIntroDone | FM::kFishCaught).Mask(), false, false, false, true, kNoWalk,
           (FM::kIntroDone | FM::kFishCaught).Mask()},
          {"MumBear", (FM::kIntroDone | FM::kFishCaught).Mask(), true, false, false, false, kNoWalk,
           (FM::kIntroDone | FM::kFishCaught).Mask()},
          {"LeaveZone", FM::kIntroDone.Mask(), false, false, false, false, kNoWalk, FM::kIntroDone.Mask()}}},
    };
    // Each area is entered once, and its rows run back to back with Reset between them.
    for (Area const& a : areas) {
        // Entry uses only kIntroDone, so no intro plays. Each row then replaces the word with its
        // own bits.
        EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, a.area);
        for (TouchRow const& r : a.rows) {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.bits) + (r.held ? " held" : "") +
                         (r.busy ? " busy" : "") + (r.atLily ? " lily" : ""));
            Reset(r.bits);
            game::AdventureInteractable* c = Agent(static_cast<int>(a.area), r.name);
            ASSERT_NE(c, nullptr);
            // The busy item makes the script's baseline size 1, which the steps check allows for.
            if (r.busy)
                Script().AppendItem(new Z3Busy());
            // A point far off the screen, which misses every hotspot unless the row asks for the
            // lily pad.
            hv::Vector2 point(-1000, -1000);
            if (r.atLily) {
                // The lily pad is looked up in area 1 whatever area the row is in. Its Hotspot0
                // rectangle in the current sequence gives the tap point.
                hv::Rectangle const box = Agent(1, "LilyPadFact")
                                              ->GetTileAnimation()
                                              ->GetRect(hv::HashString("Hotspot0"), -1, hv::TileAnimation::CurrentSequence);
                point = box.GetCenter();
            }
            Feed().OnTouch(*c, point, r.held);
            // The touch counts as having queued steps only if the script grew past its baseline: 0
            // items normally, 1 when busy.
            EXPECT_EQ(ScriptSize() > (r.busy ? 1u : 0u), r.steps);
            // A row that goes on to the default leaves the character's own walk to it.
            bool const stopped = r.held || r.busy || r.atLily || std::string(r.name) == "LeaveZone";
            // Worked case: Vines with kIntroDone, not held, expects kNoWalk. Nothing stops it, so
            // plain is expected. A held Salmon row also expects kNoWalk, but it is stopped, so
            // kNoWalk itself is expected. Rows naming FoundStick, PickUpStick or Vines expect that
            // hash.
            EXPECT_EQ(WalkTag(), r.walk == kNoWalk && !stopped ? plain : r.walk);
            EXPECT_EQ(Feed().GetBitset(), r.after);
            // The zone's exit never gets its default while the quest runs.
            if (std::string(r.name) == "LeaveZone") {
                EXPECT_FALSE(Manager().HasHandledBaseCase());
            }
        }
        // Leaving before the next area means each area's rows start from their own entry.
        Leave();
    }
}

// Arrivals are told apart by the walk tag the character reached with, not only by the character.
TEST_F(FeedMumQuestTest, ArrivalsByTag)
{
    EnterZone3({{9, (FM::kIntroDone | FM::kVinesNoticed).Mask(), true, false}}, 1);
    game::AdventureInteractable* stick = Agent(1, "Stick");
    Reset((FM::kIntroDone | FM::kVinesNoticed).Mask());
    // The FoundStick arrival sets both kPondReached and kStickFound at once, and queues script.
    Feed().OnReachedCharacter(*stick, hv::HashString("FoundStick"));
    EXPECT_EQ(Feed().GetBitset(), (FM::kIntroDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound).Mask());
    EXPECT_FALSE(Script().IsEmpty());
    // Another tag on the stick does nothing of the quest's.
    Reset((FM::kIntroDone | FM::kVinesNoticed).Mask());
    // An arrival with any other tag leaves the word unchanged.
    Feed().OnReachedCharacter(*stick, 0xFFFFFFFFu);
    EXPECT_EQ(Feed().GetBitset(), (FM::kIntroDone | FM::kVinesNoticed).Mask());
    Reset((FM::kIntroDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogOnStick).Mask());
    // PickUpStick sets kStickTaken, hides the stick and puts it in the satchel, all before any
    // frame runs.
    Feed().OnReachedCharacter(*stick, hv::HashString("PickUpStick"));
    EXPECT_EQ(Feed().GetBitset(), (FM::kIntroDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound |
                                      FM::kFrogOnStick | FM::kStickTaken).Mask());
    EXPECT_FALSE(Shown(stick));
    EXPECT_TRUE(Carried("Stick"));
    Leave();

    // The entry word includes kFrogDiagram with kVinesTaken masked out. The Reset below replaces
    // that word without kFrogDiagram.
    EnterZone3(
        {{9,
          ((FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound |
           FM::kFrogDiagram | FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask()) &
              ~FM::kVinesTaken.Mask(),
          true, false}},
        2);
    Reset((FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
          FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask());
    game::AdventureInteractable* vines = Agent(2, "Vines");
    // The Vines tag sets kVinesTaken, hides the vines and shows the creek at once. The Vines item
    // only reaches the satchel once the script has run.
    Feed().OnReachedCharacter(*vines, hv::HashString("Vines"));
    EXPECT_TRUE(QuestHas(FM::kVinesTaken));
    EXPECT_FALSE(Shown(vines));
    EXPECT_TRUE(Shown(Agent(2, "Creek")));
    RunScript();
    EXPECT_TRUE(Carried("Vines"));
    Leave();

    EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, 5);
    Reset(FM::kIntroDone.Mask());
    // A salmon arrival with an unmatched tag still sets kSalmonDiagram and queues script.
    Feed().OnReachedCharacter(*Agent(5, "Salmon"), 0xFFFFFFFFu);
    EXPECT_EQ(Feed().GetBitset(), (FM::kIntroDone | FM::kSalmonDiagram).Mask());
    EXPECT_FALSE(Script().IsEmpty());
}

// The fish passes to the mother only through a drop followed by an arrival tagged with the fish.
TEST_F(FeedMumQuestTest, TheMotherTakesTheFishOnArrivalOnly)
{
    EnterZone3({{9,
                 (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound |
                     FM::kFrogDiagram | FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines |
                     FM::kVinesDown | FM::kVinesTaken | FM::kFishCaught).Mask(),
                 true, false}},
               7);
    ASSERT_TRUE(Carried("Fish"));
    game::AdventureInteractable* mum = Agent(7, "MumBear");
    ClearScript();
    // A plain arrival at the mother takes nothing and queues nothing.
    Feed().OnReachedCharacter(*mum, 0xFFFFFFFFu);
    EXPECT_TRUE(Carried("Fish"));
    EXPECT_TRUE(Script().IsEmpty());
    // The drop sends her over with the fish's tag; the arrival gives it and ends the quest.
    Feed().DroppedItemOnCharacter(*Item("Fish"), *mum);
    EXPECT_EQ(Scene()->GetWalkTargetID(), hv::HashString("Fish"));
    // Arriving with the fish tag removes the fish at once, before the script runs.
    Feed().OnReachedCharacter(*mum, hv::HashString("Fish"));
    EXPECT_FALSE(Carried("Fish"));
    std::vector<std::string> const heard = RunScript();
    std::vector<std::string> const end = {"SFX_MumEats", "KVHR0102", "SFX_MumYeah", "KVHR0103", "SFX_MumSplit"};
    ASSERT_GE(heard.size(), end.size());
    // The first five sounds must match the end in order. KVNA0936c only has to appear somewhere in
    // what was heard.
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 5), end);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "KVNA0936c"), heard.end());
    EXPECT_TRUE(Manager().IsQuestComplete(9));
    // Completion is written to the save as well as to the manager.
    EXPECT_EQ(Save().Get(game::GameSaveData::kQuestComplete, 9), 1);
    EXPECT_FALSE(Shown(mum));
}

// What a drop does depends on the item, the character and the stage.
TEST_F(FeedMumQuestTest, DropsPerPairAndStage)
{
    // The frog on the stick: it leaves the satchel at once, the rest is scripted.
    EnterZone3(
        {{9, (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone).Mask(),
          true, false}},
        1);
    ASSERT_TRUE(Carried("Frog"));
    ClearScript();
    // The frog dropped on a character that isn't its target changes nothing.
    Feed().DroppedItemOnCharacter(*Item("Frog"), *Agent(1, "Witch"));
    EXPECT_TRUE(Carried("Frog"));
    EXPECT_TRUE(Script().IsEmpty());
    // The frog leaves the satchel at once, but kFrogOnStick is not set yet. The queued script is
    // left to do that.
    Feed().DroppedItemOnCharacter(*Item("Frog"), *Agent(1, "Stick"));
    EXPECT_FALSE(Carried("Frog"));
    EXPECT_FALSE(QuestHas(FM::kFrogOnStick));
    EXPECT_FALSE(Script().IsEmpty());
    Leave();

    // The stick on the vines; the vines on the creek stay in the satchel.
    EnterZone3({{9,
                 (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound |
                     FM::kFrogDone | FM::kFrogOnStick | FM::kStickTaken).Mask(),
                 true, false}},
               2);
    ASSERT_TRUE(Carried("Stick"));
    ClearScript();
    // The stick leaves the satchel and kStickOnVines is set at once.
    Feed().DroppedItemOnCharacter(*Item("Stick"), *Agent(2, "Vines"));
    EXPECT_FALSE(Carried("Stick"));
    EXPECT_TRUE(QuestHas(FM::kStickOnVines));
    // Adds the vines by hand so the creek drop can be tried at this stage.
    Feed().ManuallyAddItemToInventory("Vines", "InventoryItems", -1);
    ClearScript();
    // The vines stay carried, and the only sound the script plays is KVNA0936b.
    Feed().DroppedItemOnCharacter(*Item("Vines"), *Agent(2, "Creek"));
    EXPECT_TRUE(Carried("Vines"));
    EXPECT_EQ(RunScript(), std::vector<std::string>{"KVNA0936b"});
    Leave();

    // The fishing: the vines go at once, bit 12 at once, the fish comes by script.
    EnterZone3(
        {{9,
          (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
              FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown | FM::kVinesTaken).Mask(),
          true, false}},
        5);
    ASSERT_TRUE(Carried("Vines"));
    ClearScript();
    // The vines go and kFishCaught is set at once. The splash, the fish in the satchel and the
    // hidden salmon follow from the script.
    Feed().DroppedItemOnCharacter(*Item("Vines"), *Agent(5, "Stream"));
    EXPECT_FALSE(Carried("Vines"));
    EXPECT_TRUE(QuestHas(FM::kFishCaught));
    std::vector<std::string> const heard = RunScript();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "SFX_StreamSplash"), heard.end());
    EXPECT_TRUE(Carried("Fish"));
    EXPECT_FALSE(Shown(Agent(5, "Salmon")));
}

// Diagram results are matched to a quest step by the hash of the character's name.
TEST_F(FeedMumQuestTest, DiagramReturnsByHash)
{
    struct Row {
        char const* name;
        uint64_t bits;
        bool success;
        uint64_t after;
        bool line;
    } const rows[] = {
        {"Frog",
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDiagram).Mask(),
         true,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone).Mask(),
         true},
        {"Frog",
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDiagram).Mask(),
         false, (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound).Mask(), false},
        {"Frog", (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound).Mask(), true,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound).Mask(), false},
        {"Salmon", (FM::kIntroDone | FM::kSalmonDiagram).Mask(), true, (FM::kIntroDone | FM::kSalmonDone).Mask(), true},
        {"Salmon", (FM::kIntroDone | FM::kSalmonDiagram).Mask(), false, FM::kIntroDone.Mask(), false},
        {"Salmon", FM::kIntroDone.Mask(), true, FM::kIntroDone.Mask(), false},
        {"Creek", (FM::kIntroDone | FM::kFrogDiagram | FM::kSalmonDiagram).Mask(), true,
         (FM::kIntroDone | FM::kFrogDiagram | FM::kSalmonDiagram).Mask(), false},
    };
    EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, 0);
    for (Row const& r : rows) {
        SCOPED_TRACE(std::string(r.name) + (r.success ? " won" : " lost"));
        Reset(r.bits);
        // The trailing arguments are held fixed; only the name and the win flag vary.
        Feed().OnReturnedFromMinigame(hv::HashString(r.name), game::eMiniGameDiagrams, r.success, 0, 0, false);
        // The row outcomes work like this. A win with the diagram bit set swaps it for the done
        // bit. A loss clears the diagram bit. Without the diagram bit, nothing changes. Creek
        // matches no step, even with both diagram bits set.
        EXPECT_EQ(Feed().GetBitset(), r.after);
        EXPECT_EQ(!Script().IsEmpty(), r.line);
    }
}

// Rubbing the vines.
TEST_F(FeedMumQuestTest, RubbingTheVines)
{
    EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, 2);
    game::AdventureInteractable* vines = Agent(2, "Vines");
    struct Row {
        uint64_t bits;
        bool rubbed;  // else a failed rub
        uint64_t after;
        char const* line;  // "" none
    } const rows[] = {
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask(), true,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask(), ""},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines).Mask(), true,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask(),
         "SFX_BushRustling"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask(),
         true,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask(),
         "SFX_BushRustling"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask(), false,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken).Mask(), "KVNA0935"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines).Mask(), false,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines).Mask(), "KVNA0345"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask(),
         false,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask(),
         ""},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed).Mask(), false,
         (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed).Mask(), ""},
    };
    // A successful rub only counts once the stick is on the vines: it adds kVinesDown and rustles.
    // A repeat rub after that rustles again without a change. A failed rub speaks KVNA0935 before
    // the stick is on the vines, KVNA0345 after, and nothing once the vines are down or before
    // kStickTaken.
    for (Row const& r : rows) {
        SCOPED_TRACE(std::to_string(r.bits) + (r.rubbed ? " rubbed" : " failed"));
        Reset(r.bits);
        if (r.rubbed)
            Feed().OnInteractableRubbed(*vines);
        else
            Feed().OnInteractableRubFail(*vines);
        EXPECT_EQ(Feed().GetBitset(), r.after);
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(heard.empty() ? std::string() : heard.front(), r.line);
    }
    // Checked after all the rows: the successful rubs left the vines on Vine_Falling, played
    // through to its end.
    EXPECT_EQ(Seq(vines), hv::HashString("Vine_Falling"));
    EXPECT_TRUE(vines->GetTileAnimation()->IsAnimEnded());
}

// The pond trigger box.
TEST_F(FeedMumQuestTest, ThePondBoxSpeaksOnceBetweenTheVinesAndTheStick)
{
    EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, 1);
    game::SensorBox* box = Agent<game::SensorBox>(1, "pondTriggerBox");
    ASSERT_NE(box, nullptr);
    // A zeroed collision record is enough here; what matters is the collider passed in.
    hv::CollisionInfo info{};
    struct Row {
        uint64_t bits, after;
    } const rows[] = {
        {FM::kIntroDone.Mask(), FM::kIntroDone.Mask()},
        {(FM::kIntroDone | FM::kVinesNoticed).Mask(), (FM::kIntroDone | FM::kVinesNoticed | FM::kPondReached).Mask()},
        {(FM::kIntroDone | FM::kVinesNoticed | FM::kPondReached).Mask(), (FM::kIntroDone | FM::kVinesNoticed | FM::kPondReached).Mask()},
        {(FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask(), (FM::kIntroDone | FM::kVinesNoticed | FM::kStickFound).Mask()}};
    for (Row const& r : rows) {
        Reset(r.bits);
        // A walk target, tag 7, is set for every row, so the check below shows whether the
        // collision cleared it.
        Scene()->SetWalkTarget(Agent(1, "Stick"), 7);
        Feed().OnWalkerCollision(*box, info);
        // Only kVinesNoticed without kPondReached or kStickFound triggers the box. It adds
        // kPondReached, stops the walk and queues a line. Once kPondReached or kStickFound is set,
        // the box stays silent.
        EXPECT_EQ(Feed().GetBitset(), r.after);
        EXPECT_EQ(Scene()->GetWalkTarget() == nullptr, r.after != r.bits);
        EXPECT_EQ(!Script().IsEmpty(), r.after != r.bits);
    }
    // Another collider is not the pond.
    Reset((FM::kIntroDone | FM::kVinesNoticed).Mask());
    // The same call with the stick as the collider changes nothing.
    Feed().OnWalkerCollision(*Agent(1, "Stick"), info);
    EXPECT_EQ(Feed().GetBitset(), (FM::kIntroDone | FM::kVinesNoticed).Mask());
}

// The hint line is chosen from the quest bits.
TEST_F(FeedMumQuestTest, TheHintFollowsTheBits)
{
    struct Row {
        // A few rows are worth noting. kPondReached doesn't change the line from the kVinesNoticed
        // one. The done word gives no line. kStickFound alone, without kIntroDone, gives the same
        // line as the first stage.
        uint64_t bits;
        char const* line;
    } const rows[] = {
        {FM::kIntroDone.Mask(), "KVNA0930"},
        {(FM::kIntroDone | FM::kSalmonDone).Mask(), "KVNA0931"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed).Mask(), "KVNA0932"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached).Mask(), "KVNA0932"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound).Mask(), "KVNA0933"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone).Mask(),
         "KVNA0934"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
             FM::kFrogOnStick).Mask(),
         "KVNA0934b"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
             FM::kFrogOnStick | FM::kStickTaken).Mask(),
         "KVNA0935"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
             FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines).Mask(),
         "KVNA0345"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
             FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown).Mask(),
         "KVNA0345b"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
             FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown | FM::kVinesTaken).Mask(),
         "KVNA0936"},
        {(FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound | FM::kFrogDone |
             FM::kFrogOnStick | FM::kStickTaken | FM::kStickOnVines | FM::kVinesDown | FM::kVinesTaken |
             FM::kFishCaught).Mask(),
         "KVNA0937"},
        {kFeedMumDone, ""},
        {FM::kStickFound.Mask(), "KVNA0930"},
    };
    EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, 0);
    for (Row const& r : rows) {
        SCOPED_TRACE(r.bits);
        Reset(r.bits);
        Feed().OnPressedHintButton();
        std::vector<std::string> const heard = RunScript();
        EXPECT_EQ(heard.empty() ? std::string() : heard.front(), r.line);
    }
    Reset(FM::kIntroDone.Mask());
    // With an item already queued, the hint adds nothing, and the script keeps its single item.
    Script().AppendItem(new Z3Busy());
    Feed().OnPressedHintButton();
    EXPECT_EQ(ScriptSize(), 1u);
}

// The end fade's length is taken from the mother's animation rate.
TEST_F(FeedMumQuestTest, TheEndFadeLastsTheMothersWalk)
{
    EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, 0);
    hv::TileAnimation* mum = Agent(0, "MumBear")->GetTileAnimation();
    struct Row {
        int32_t fpsRaw;
        uint32_t ms;
    } const rows[] = {{12 << 16, 1000}, {1 << 16, 12000}, {(12 << 16) + 0x8000, 1000}, {0, 500}, {0x8000, 500}};
    for (Row const& r : rows) {
        mum->SetFramesPerSecond(hv::Fixed::FromRaw(r.fpsRaw));
        EXPECT_EQ(FeedMumQuest::EndFadeMs(mum), r.ms) << r.fpsRaw;
    }
    // A null animation also falls back to 500.
    EXPECT_EQ(FeedMumQuest::EndFadeMs(nullptr), 500u);
    // The two zero-rate rows and the null call make three fallbacks, so at least three matching
    // diagnostics are expected.
    EXPECT_GE(Diagnostics("end fade takes 500 ms"), 3u);
}

// The quest's animation listener and its marker sounds.
TEST_F(FeedMumQuestTest, TheStickCarriesTheMarkerListenerAndItsSounds)
{
    EnterZone3({{9, FM::kIntroDone.Mask(), true, false}}, 1);
    FeedMumQuest& q = Feed();
    ASSERT_NE(q.GetListener(), nullptr);
    // The listener is bound to the stick's own animation.
    EXPECT_EQ(q.GetListener()->GetAnimation(), Agent(1, "Stick")->GetTileAnimation());
    EXPECT_EQ(q.GetMarkerSounds().size(), 3u);
    device::ClearAudioRecords();
    // Only the SoundFX event with a listed marker sound plays. SFX_MumSad under SoundFX and
    // SFX_FrogPlop under another event name are both ignored.
    q.AnimationListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_StickShore"));
    q.AnimationListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_MumSad"));
    q.AnimationListenerCallback(nullptr, hv::HashString("Other"), hv::HashString("SFX_FrogPlop"));
    // One frame lets the started sound register before it is read.
    Frame();
    EXPECT_EQ(Started(), std::vector<std::string>{"SFX_StickShore"});
    q.DestroyListener();
    EXPECT_EQ(q.GetListener(), nullptr);
    Leave();
    // After the frog's leap the stick waits on its floating picture.
    EnterZone3({{9,
                 (FM::kIntroDone | FM::kSalmonDone | FM::kVinesNoticed | FM::kPondReached | FM::kStickFound |
                     FM::kFrogDone | FM::kFrogOnStick).Mask(),
                 true, false}},
               1);
    // After the frog's leap, a fresh entry leaves the stick on its floating sequence with a
    // listener again.
    EXPECT_EQ(Seq(Agent(1, "Stick")), hv::HashString("Stick_Available"));
    EXPECT_NE(Feed().GetListener(), nullptr);
}

} // namespace
} // namespace zone3test
