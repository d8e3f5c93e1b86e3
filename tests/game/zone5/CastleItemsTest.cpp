// The castle's base quest with the items no story owns: the chair, the bone and the
// red book.
#include <gtest/gtest.h>

#include "src/common/activity/adventure/WorldItemManager.h"
#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/zone5/Zone5Fixture.h"

namespace zone5test {
namespace {

using game::Level5Quest;
using TR = game::OpenTheTrophyRoomQuest;
using TP = game::GetToTheTapestryRoomQuest;

class CastleItemsTest : public Zone5Test {
protected:
    // Finds the named item in the scene's satchel and casts it to an adventure item, so the result
    // is null whenever the entry found there is not of that type.
    static game::AdventureInventoryItem* Item(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        return dynamic_cast<game::AdventureInventoryItem*>(satchel.at(satchel.FindByName(name)));
    }
    // Adds through the castle's base quest, under the "InventoryItems" list with -1, then looks
    // the item up again so the test holds the satchel's own entry; callers assert it is not null
    // before dropping it.
    static game::AdventureInventoryItem* Add(char const* name)
    {
        Base().ManuallyAddItemToInventory(name, "InventoryItems", -1);
        return Item(name);
    }
};

// On entry the chair reappears in the satchel only while quest 16 has it taken but not placed:
// never taken, or taken and placed, both leave it out.
TEST_F(CastleItemsTest, TheChairComesBackIntoTheSatchelUntilItIsPlaced)
{
    // bits16 is quest 16's saved conditions; inSatchel is what entry into area 3 should give.
    struct Row {
        unsigned long long bits16;
        bool inSatchel;
    } const rows[] = {{0, false},
                      {Level5Quest::kChairTaken.Mask(), true},
                      {(Level5Quest::kChairTaken | Level5Quest::kChairPlaced).Mask(), false}};
    // Each row builds the castle afresh and leaves, so no row sees another's scene or satchel.
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits16);
        EnterCastle(3, row.bits16, 0, false);
        EXPECT_EQ(InSatchel("Chair"), row.inSatchel);
        Leave();
    }
}

// what names the row in the trace, on is the agent the chair is dropped on, bits19 is quest 19's
// saved conditions and placed says whether the drop should count.
struct ChairDropRow {
    char const* what;
    char const* on;
    unsigned long long bits19;
    bool placed;
};

// Two targets take the chair and the wardrobe does not; once quest 19 has the chest on the floor,
// even the chest refuses it.
TEST_F(CastleItemsTest, TheChairPlacedUnderTheShelfLeavesTheSatchelAndSetsBothQuestsBits)
{
    ChairDropRow const rows[] = {
        {"on the slot", "ChairSlot", 0, true},
        {"on the chest", "Chest", 0, true},
        {"on the wardrobe", "Wardrobe", 0, false},
        {"chest already on the ground", "Chest", TP::kChestOnFloor.Mask(), false},
    };
    for (ChairDropRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // The lambda writes quest 19's conditions into the save before the scene is built, so the
        // set-up reads them on entry.
        EnterCastle(0, 0, 0, false, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(row.bits19));
        });
        game::AdventureInventoryItem* chair = Add("Chair");
        ASSERT_NE(chair, nullptr);
        // Taking the chair into the satchel sets quest 16's kChairTaken, so every row starts the
        // drop from the same taken state.
        EXPECT_EQ(Bits(16) & Level5Quest::kChairTaken.Mask(), Level5Quest::kChairTaken.Mask());
        Manager().DroppedItemOnCharacter(*chair, *Agent(row.on));
        // The item sound plays exactly when the drop is accepted, so a refused drop is silent.
        EXPECT_EQ(Base().PlayedItemCASFX(), row.placed);
        // The satchel and both quests' bits are checked only after the queued script has run.
        RunScript();
        EXPECT_EQ(InSatchel("Chair"), !row.placed);
        EXPECT_EQ((Bits(16) & Level5Quest::kChairPlaced.Mask()) != 0, row.placed);
        EXPECT_EQ((Bits(19) & TP::kChairPlaced.Mask()) != 0, row.placed);
        // In the last row the slot stays visible although nothing is placed, because a nonzero
        // bits19 there means the chest lies on the floor.
        EXPECT_EQ(Visible("ChairSlot"), row.placed || row.bits19 != 0);
        Leave();
    }
}

// Whether the bone lands on the floor or on the dog, it leaves the satchel and becomes a
// free-floating world item, and the dirt pile stops taking taps.
TEST_F(CastleItemsTest, TheBoneDroppedAnywhereGoesBackToTheDirtPile)
{
    struct Row {
        char const* what;
        char const* on;   // null: the floor
    } const rows[] = {{"on the floor", nullptr}, {"on the dog", "Dog"}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        // Quest 17 done: the dirt pile stays in area 5.
        EnterCastle(5, 0, 0, false, [](game::GameSaveData& s) {
            // Quest 18 starts with kGamePending and kBoneTaken; after the drop only kGamePending
            // is expected, so the return clears kBoneTaken and keeps the game pending.
            s.Set(game::GameSaveData::kQuestConditions, 18, (TR::kGamePending | TR::kBoneTaken).Mask());
        });
        game::AdventureInventoryItem* bone = Add("Bone");
        ASSERT_NE(bone, nullptr);
        // A null target means a floor drop at (300, 400); otherwise the bone is dropped on the
        // named agent.
        if (row.on == nullptr)
            Manager().DroppedItemOnFloor(*bone, Pt(300, 400));
        else
            Manager().DroppedItemOnCharacter(*bone, *Agent(row.on));
        EXPECT_TRUE(Base().PlayedItemCASFX());
        RunScript();
        EXPECT_FALSE(InSatchel("Bone"));
        EXPECT_NE(Scene()->GetWorldItemManager().GetFreeFloatingItem("Bone"), nullptr);
        EXPECT_EQ(Bits(18), TR::kGamePending.Mask());
        EXPECT_FALSE(Agent("Dirtpile")->IsInteractionEnabled());
        Leave();
    }
}

// Area 3 has no dirt pile, so the same floor drop changes nothing: the bone stays, quest 18 keeps
// kBoneTaken, and the failure shows up as a diagnostic.
TEST_F(CastleItemsTest, WithoutADirtPileTheBoneStaysInTheSatchel)
{
    EnterCastle(3, 0, 0, false,
                [](game::GameSaveData& s) { s.Set(game::GameSaveData::kQuestConditions, 18, TR::kBoneTaken.Mask()); });
    game::AdventureInventoryItem* bone = Add("Bone");
    ASSERT_NE(bone, nullptr);
    Manager().DroppedItemOnFloor(*bone, Pt(300, 400));
    RunScript();
    EXPECT_TRUE(InSatchel("Bone"));
    EXPECT_EQ(Bits(18), TR::kBoneTaken.Mask());
    // At least one diagnostic matching "no Dirtpile" must be recorded for the refused drop.
    EXPECT_GE(Diagnostics("no Dirtpile"), 1u);
    Leave();
}

// Without quest 19's kHasRedBook the book is shown in area 5 and adding it queues a script; with
// the bit it is hidden and adding it queues nothing.
TEST_F(CastleItemsTest, TheRedBookAsksItsPredictionOnce)
{
    struct Row {
        unsigned long long bits19;
        bool asks;
    } const rows[] = {{0, true}, {TP::kHasRedBook.Mask(), false}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits19);
        EnterCastle(5, 0, 0, false, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(row.bits19));
        });
        EXPECT_EQ(Visible("BookRed"), row.asks);
        // Running the entry script first empties the sequencer, so the check below sees only what
        // adding the book queued.
        RunScript();
        Add("BookRed");
        EXPECT_EQ(!Base().GetSequencer().IsEmpty(), row.asks);
        Leave();
    }
}

// Reaching the step-up chair in the slot plays the lock click and no other sound, and any input
// lock it takes is released by the end of its script.
TEST_F(CastleItemsTest, StandingOnAChairClicksTheLock)
{
    EnterCastle(0, 0, 0, false);
    game::StepUpChair* chair = Base().GetAgentFromScene<game::StepUpChair>("ChairSlot");
    ASSERT_NE(chair, nullptr);
    RunScript();
    // Audio records are cleared after the entry script so that Started lists only the reach's
    // sounds.
    device::ClearAudioRecords();
    Manager().OnTamsraChairReach(*chair);
    EXPECT_EQ(Started(), Lines{"SFX_LockClicks"});
    RunScript();
    // An empty lock stack shows that every input lock pushed during the reach was popped again.
    EXPECT_EQ(Base().GetInputLockStackSize(), 0);
    Leave();
}

} // namespace
} // namespace zone5test
