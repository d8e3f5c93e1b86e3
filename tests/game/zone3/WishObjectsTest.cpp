// The witch's-wishes objects: their names, the berry bushes' two flags and how each area
// entry brings the objects into line with quest 11's bits.
#include <gtest/gtest.h>

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "tests/game/zone3/Zone3Fixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestSet;
using W = game::TheWitchesWishesQuest;

namespace zone3test {
namespace {

using game::TheWitchesWishesQuest;
namespace BS = game::BerryState;

// The fixture adds nothing to Zone3Test; it gives the wish-object cases their own suite under the
// shared zone 3 set-up.
class WishObjectsTest : public Zone3Test {};

// Names outside the tables give index 3 for nests, geodes and rocks, and 4 from WhichInSet. For
// example, RedBerries3 gives 3 and so counts as part of the set, while RedBerries4 gives 4 and
// does not.
TEST_F(WishObjectsTest, NameTables)
{
    struct Row {
        char const* name;
        bool nest, geode, rock;
        unsigned which;  // in its own table (3: none)
        unsigned red;    // WhichInSet(name, "RedBerries")
    } const rows[] = {
        {"NestTree", true, false, false, 0, 4},   {"NestOnGround", true, false, false, 1, 4},
        {"NestInGrass", true, false, false, 2, 4}, {"NestInTree", false, false, false, 3, 4},
        {"Ge0", false, true, false, 0, 4},        {"Ge2", false, true, false, 2, 4},
        {"Ge3", false, false, false, 3, 4},       {"Ro1", false, false, true, 1, 4},
        {"Ro3", false, false, false, 3, 4},       {"RedBerries0", false, false, false, 3, 0},
        {"RedBerries3", false, false, false, 3, 3}, {"RedBerries4", false, false, false, 3, 4},
        {"BlueBerries1", false, false, false, 3, 4}, {"Creek", false, false, false, 3, 4},
    };
    // Quest 9 complete and quest 11 running with the kit given, in the default area; the checks
    // below need no agent to be shown.
    EnterZone3({{9, 0, false, true}, {11, W::kKitGiven.Mask(), true, false}});
    TheWitchesWishesQuest& q = Wishes();
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        uint32_t const h = hv::HashString(r.name);
        EXPECT_EQ(TheWitchesWishesQuest::IsNest(h), r.nest);
        EXPECT_EQ(TheWitchesWishesQuest::IsGeode(h), r.geode);
        EXPECT_EQ(TheWitchesWishesQuest::IsRock(h), r.rock);
        // The table is picked from the row's own kind. A name of none of the three kinds is asked
        // of WhichRock, which must then give 3.
        unsigned const which = r.nest ? q.WhichNest(h) : r.geode ? q.WhichGeode(h) : q.WhichRock(h);
        EXPECT_EQ(which, r.which);
        EXPECT_EQ(q.WhichInSet(h, "RedBerries"), r.red);
        // IsPartOfSet must agree with WhichInSet: true exactly when the index is below 4.
        EXPECT_EQ(TheWitchesWishesQuest::IsPartOfSet(h, "RedBerries"), r.red < 4);
    }
    // The same lookup works for another prefix: BlueBerries2 within BlueBerries gives 2.
    EXPECT_EQ(q.WhichInSet(hv::HashString("BlueBerries2"), "BlueBerries"), 2u);
}

// Each bush's state is read from two quest bits, its first and second flag, with kSecondWish
// overriding both. Writing a state sets or clears those two bits and mirrors the bitset into the
// save.
TEST_F(WishObjectsTest, BerryStatesReadAndWriteTwoFlags)
{
    EnterZone3({{9, 0, false, true}, {11, W::kKitGiven.Mask(), true, false}});
    TheWitchesWishesQuest& q = Wishes();
    // (first, second, bit 11) -> state, for red bush 1 (bits 9 and 27).
    struct Read {
        bool first, second, granted;
        BS::BerryStateEnum state;
    } const reads[] = {{false, false, false, BS::eOnBush}, {false, true, false, BS::eShaken},
                       {true, true, false, BS::ePicked},   {true, false, false, BS::ePicked},
                       {false, false, true, BS::eGranted}, {true, true, true, BS::eGranted}};
    for (Read const& r : reads) {
        // Clearing all bits before each read keeps one row's flags out of the next.
        q.setCondition(~0ull, false);
        W::Bit bits = W::kKitGiven;
        if (r.first)
            bits = bits | W::kRed1First;
        if (r.second)
            bits = bits | W::kRed1Second;
        if (r.granted)
            bits = bits | W::kSecondWish;
        QuestSet(bits);
        // A second flag alone reads as shaken, and any first flag reads as picked. With
        // kSecondWish set, the read is granted whatever the flags.
        EXPECT_EQ(q.GetRedBerryState(1), r.state);
    }
    // Blue bush 2's second flag is bits 31 to 63, set and cleared together.
    struct Write {
        // One write: the state written, the full bitset expected after it, and the state read
        // back.
        BS::BerryStateEnum state;
        uint64_t bits;
        BS::BerryStateEnum readBack;
    } const writes[] = {{BS::eShaken, (W::kBlue2Second | W::kKitGiven).Mask(), BS::eShaken},
                        {BS::ePicked, (W::kBlue2Second | W::kKitGiven | W::kBlue2First).Mask(), BS::ePicked},
                        {BS::eGranted, (W::kKitGiven | W::kBlue2First).Mask(), BS::ePicked},
                        {BS::eOnBush, W::kKitGiven.Mask(), BS::eOnBush}};
    q.setCondition(~0ull, false);
    QuestSet(W::kKitGiven);
    for (Write const& w : writes) {
        q.SetBlueBerryState(2, w.state);
        EXPECT_EQ(q.GetBitset(), w.bits);
        // The save's quest-conditions entry for quest 11 must hold the same 64 bits after every
        // write.
        EXPECT_EQ(static_cast<uint64_t>(Save().Get(game::GameSaveData::kQuestConditions, 11)), w.bits);
        EXPECT_EQ(q.GetBlueBerryState(2), w.readBack);
    }
    // A bush outside 0..2 reads full and writes nothing.
    q.SetRedBerryState(3, BS::ePicked);
    q.SetBlueBerryState(-1, BS::eShaken);
    EXPECT_EQ(q.GetBitset(), W::kKitGiven.Mask());
    EXPECT_EQ(q.GetBlueBerryState(3), BS::eOnBush);
}

// One area 3 entry must dress every rock, geode and bush from the bits alone. Re-syncing the rocks
// and berries, and turning off inactive objects, must follow the satchel and each later wish.
TEST_F(WishObjectsTest, AnAreaEntryShowsEachObjectsState)
{
    // Geode 1 taken (bit 3), rock 2 cracked (bit 25), red bush 0 shaken (bit 26), blue
    // bush 1 picked (bits 13 and 30).
    uint64_t const bits =
        (W::kKitGiven | W::kGeode1Taken | W::kRock2Cracked | W::kRed0Second | W::kBlue1First | W::kBlue1Second).Mask();
    EnterZone3({{9, 0, false, true}, {11, bits, true, false}}, 3);
    EXPECT_FALSE(Shown(Agent(3, "Ge1")));
    EXPECT_TRUE(Shown(Agent(3, "Ge0")));
    // A geode not taken, and a rock not cracked, both show Geode0_Crack0; a cracked rock shows
    // Geode0_Break0 and can still be touched.
    EXPECT_EQ(Seq(Agent(3, "Ge0")), hv::HashString("Geode0_Crack0"));
    game::AdventureInteractable* rock = Agent(3, "Ro2");
    EXPECT_TRUE(Shown(rock));
    EXPECT_EQ(Seq(rock), hv::HashString("Geode0_Break0"));
    EXPECT_TRUE(rock->IsInteractionEnabled());
    EXPECT_EQ(Seq(Agent(3, "Ro0")), hv::HashString("Geode0_Crack0"));
    game::AdventureInteractable* shaken = Agent(3, "RedBerries0");
    // The shaken bush rests on frame 3 of Bush0_Shake and stays touchable so that it can be
    // picked. The picked bush shows Bush_Empty and takes no touch.
    EXPECT_EQ(Seq(shaken), hv::HashString("Bush0_Shake"));
    EXPECT_EQ(shaken->GetTileAnimation()->GetCurrentFrame(), 3);
    EXPECT_TRUE(shaken->IsInteractionEnabled());
    game::AdventureInteractable* picked = Agent(3, "BlueBerries1");
    EXPECT_EQ(Seq(picked), hv::HashString("Bush_Empty"));
    EXPECT_FALSE(picked->IsInteractionEnabled());
    EXPECT_EQ(Seq(Agent(3, "BlueBerries0")), hv::HashString("Bush1_Idle"));

    // A rock carried in the satchel is hidden; the first wish makes every rock untouchable.
    TheWitchesWishesQuest& q = Wishes();
    // After a Rock with tag 2 is in the satchel, re-syncing the rocks hides Ro2 in its place.
    q.ManuallyAddItemToInventory("Rock", "InventoryItems", 2);
    q.UpdateRocksToQuestState();
    EXPECT_FALSE(Shown(rock));
    // With kFirstWish set, DisableInactiveObjects turns off both touch and highlighting even on
    // the uncracked Ro0.
    QuestSet(W::kFirstWish);
    q.DisableInactiveObjects();
    EXPECT_FALSE(Agent(3, "Ro0")->IsInteractionEnabled());
    EXPECT_TRUE(Agent(3, "Ro0")->IsHighlightingDisabled());
    // The second wish: every bush bare and untouchable.
    QuestSet(W::kSecondWish);
    q.UpdateBerriesToQuestState();
    q.DisableInactiveObjects();
    for (char const* bush : {"RedBerries0", "RedBerries2", "BlueBerries0"}) {
        EXPECT_EQ(Seq(Agent(3, bush)), hv::HashString("Bush_Empty")) << bush;
        EXPECT_FALSE(Agent(3, bush)->IsInteractionEnabled()) << bush;
    }
}

// All three nests stay shown until taken. The tree nest shows BirdsNest_Fallen only once
// kTreeNestDown is set and it is not yet taken.
TEST_F(WishObjectsTest, NestsShowWhetherTheyFellAndWereTaken)
{
    struct Row {
        uint64_t bits;
        bool tree, ground, grass;
        bool fallen;
    } const rows[] = {{W::kKitGiven.Mask(), true, true, true, false},
                      {(W::kKitGiven | W::kTreeNestDown).Mask(), true, true, true, true},
                      {(W::kKitGiven | W::kTreeNestDown | W::kTreeNestTaken | W::kGroundNestTaken | W::kGrassNestTaken).Mask(),
                       false, false, false, false}};
    for (Row const& r : rows) {
        // Each row enters area 2 afresh, so the nests are dressed only from that row's bits.
        EnterZone3({{9, 0, false, true}, {11, r.bits, true, false}}, 2);
        EXPECT_EQ(Shown(Agent(2, "NestTree")), r.tree);
        EXPECT_EQ(Shown(Agent(2, "NestOnGround")), r.ground);
        EXPECT_EQ(Shown(Agent(2, "NestInGrass")), r.grass);
        EXPECT_EQ(Seq(Agent(2, "NestTree")) == hv::HashString("BirdsNest_Fallen"), r.fallen);
        Leave();
    }
}

} // namespace
} // namespace zone3test
