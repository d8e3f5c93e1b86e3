/*
 * Tests the life of AdventureItem. Four items are placed in area 1: Stick, Quiet with gotit 0,
 * Loud with gotit 1, and Odd, which names an item missing from the item table. A tap makes the
 * item the walk target. On arrival the item goes into the five-slot satchel and the placed object
 * hides. A full satchel leaves the item lying where it was. FreeItemTest adds free-floating items
 * made through WorldItemManager: they join the current area, and once taken they are deleted one
 * at a time, each a second after its pickup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/Device.h"
#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/WorldItemManager.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/adventure/satchel/ItemNames.h"
#include "tests/game/interactables/InteractablesFixture.h"

namespace {

using game::AdventureItem;
using interacttest::Attr;
using interacttest::AttrName;
using interacttest::Placed;

class ItemLifeTest : public interacttest::InteractablesTest {
protected:
    void SetUp() override
    {
        InteractablesTest::SetUp();
        std::vector<content::LevelEntry> area1 = {
            Placed("AdventureItem", 250, 400, {AttrName("id", "Stick"), AttrName("name", "Stick")}),
            Placed("AdventureItem", 330, 420, {AttrName("id", "Quiet"), AttrName("name", "Flower"), Attr("gotit", 0)}),
            Placed("AdventureItem", 400, 420, {AttrName("id", "Loud"), AttrName("name", "Seed"), Attr("gotit", 1)}),
            Placed("AdventureItem", 300, 300, {AttrName("id", "Odd"), AttrName("name", "NoSuchItem")}),
        };
        WriteZone5(interacttest::PlacedLevel(area1));
        // The debug lines are cleared before entering, so the missing-item report checked later
        // comes from this load.
        device::ClearDebugLines();
        EnterZone(4);
    }

    // Frames until every script of the scene is done (at most n).
    void Settle(int n = 600)
    {
        // Unlike the door suite's Settle, an arena change does not count as busy here.
        for (int i = 0; i < n; ++i) {
            if (Scene()->GetSceneSequencer().IsEmpty() && !Scene()->IsAnyQuestBusy() &&
                Walker().GetSequencer().IsEmpty() && !Walker().IsWalking())
                return;
            Frame();
        }
    }
    void TapWorld(int x, int y)
    {
        // The press and the release are split over two frames at the screen position of the world
        // point.
        hv::Vector3 const s = Scene()->GetCamera().WorldToScreen(hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed()));
        device::PushTouch(s.x.ToInt(), s.y.ToInt(), true);
        Frame();
        device::PushTouch(s.x.ToInt(), s.y.ToInt(), false);
        Frame();
    }
    static game::InventoryItem* InSatchel(char const* name)
    {
        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        // All five satchel slots are scanned; an empty slot is null.
        for (unsigned k = 0; k < 5; ++k) {
            game::InventoryItem* item = satchel.at(k);
            if (item != nullptr && item->GetName() == name)
                return item;
        }
        return nullptr;
    }
    static bool Heard(char const* name)
    {
        std::vector<std::string> const s = Started();
        return std::find(s.begin(), s.end(), name) != s.end();
    }
    static bool HeardPickupLine()
    {
        // Any one of the six cue names counts as the pickup line.
        for (char const* line : {"KVHRVS0001", "KVHRVS0002", "KVHRVS0003", "KVHRVS0004", "KVHRVS0005", "KVHRVS0006"})
            if (Heard(line))
                return true;
        return false;
    }
    static bool Lies(AdventureItem const& item)
    {
        // Lies reads the object only, but needs non-const getters, hence the const_cast. An item
        // lies when it is idle, visible, collidable and not queued for deletion.
        AdventureItem& i = const_cast<AdventureItem&>(item);
        return i.GetStateId() == AdventureItem::kIdle && i.GetTileAnimation()->m_bVisible && i.IsCollidable() &&
               !i.IsQueuedDeletion();
    }
    static game::WorldItemManager& Manager() { return Scene()->GetWorldItemManager(); }
};

TEST_F(ItemLifeTest, ATappedItemIsWalkedToTakenAndPutIntoTheSatchel)
{
    AdventureItem* stick = Named<AdventureItem>("Stick");
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->GetItemName(), "Stick");
    // The level's "name" is the item, never a sequence of its own.
    EXPECT_EQ(stick->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Stick_Level"));
    EXPECT_TRUE(Lies(*stick));
    PlaceAt(100, 400);
    Frame();
    device::ClearAudioRecords();
    // The tap lands at (250, 395), just above the item's (250, 400), and must still pick it.
    TapWorld(250, 395);
    EXPECT_TRUE(Heard("SFX_TouchPositive"));
    EXPECT_EQ(Scene()->GetWalkTarget(), stick);
    Settle();
    EXPECT_GT(At().x.ToInt(), 150); // she went there
    game::InventoryItem* taken = InSatchel("Stick");
    ASSERT_NE(taken, nullptr);
    // Property 1 is not set because Stick has no gotit attribute.
    EXPECT_FALSE(taken->HasProperty(1));
    EXPECT_EQ(stick->GetStateId(), AdventureItem::kPickup);
    EXPECT_FALSE(stick->GetTileAnimation()->m_bVisible);
    EXPECT_FALSE(stick->IsCollidable());
    // A placed item only hides.
    EXPECT_FALSE(stick->IsQueuedDeletion());
    EXPECT_EQ(Named<AdventureItem>("Stick"), stick);
    EXPECT_TRUE(Heard("SFX_Placement"));
    EXPECT_TRUE(HeardPickupLine());
    // Tapped again (hidden, but a quest may pass a touch on): only the touch sound.
    stick->OnTouch(hv::Vector2(hv::Fixed(250), hv::Fixed(395)));
    Settle();
    EXPECT_EQ(stick->GetStateId(), AdventureItem::kPickup);
}

TEST_F(ItemLifeTest, GotItZeroPutsTheItemInWithoutThePickupLine)
{
    struct Case {
        char const* id;
        char const* item;
        bool quiet;
    } const cases[] = {{"Stick", "Stick", false}, {"Quiet", "Flower", true}, {"Loud", "Seed", false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        AdventureItem* item = Named<AdventureItem>(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsGotItDisabled(), c.quiet);
        // Earlier cases may still be running scripts. Settling before the audio is cleared keeps
        // their sounds out of this case.
        Settle();
        device::ClearAudioRecords();
        item->OnReached();
        Settle();
        game::InventoryItem* taken = InSatchel(c.item);
        ASSERT_NE(taken, nullptr);
        // Property 1 is set exactly when gotit is disabled, and the pickup line plays only
        // otherwise.
        EXPECT_EQ(taken->HasProperty(1), c.quiet);
        EXPECT_EQ(HeardPickupLine(), !c.quiet);
    }
}

TEST_F(ItemLifeTest, AFullSatchelLeavesTheItemLyingAsItWas)
{
    game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
    hv::TileAnimData* art = Scene()->GetAnimDataMap().GetAnimData("ItemsZone2");
    for (char const* name : {"Ring", "Crown", "Orb", "Rod", "Fish"})
        ASSERT_LT(satchel.AddItem(name, art, 0), game::AbstractAdventureInventory::kFull);
    Settle();
    AdventureItem* stick = Named<AdventureItem>("Stick");
    ASSERT_NE(stick, nullptr);
    stick->OnReached();
    Settle();
    EXPECT_EQ(InSatchel("Stick"), nullptr);
    EXPECT_TRUE(Lies(*stick));

    // A free-floating one is not deleted either.
    Manager().CreateFreeFloatingItem(art, "Frog", hv::Vector2(hv::Fixed(200), hv::Fixed(450)), 0);
    AdventureItem* frog = Manager().GetFreeFloatingItem("Frog");
    ASSERT_NE(frog, nullptr);
    // Even forced into kPickup with the satchel full, the free item stays registered and lying 60
    // frames later.
    frog->SetState(AdventureItem::kPickup);
    Frames(60);
    EXPECT_EQ(Manager().GetFreeFloatingItem("Frog"), frog);
    EXPECT_TRUE(Lies(*frog));
}

TEST_F(ItemLifeTest, AnItemTheTableLacksKeepsNoNameAndStaysInTheWorld)
{
    bool reported = false;
    // The report only has to start one of the debug lines, with the item's name hash written in
    // decimal.
    for (std::string const& line : device::DebugLines())
        reported = reported || line.find("Fatal error: Could not find item with namehash " +
                                         std::to_string(hv::HashString("NoSuchItem"))) == 0;
    EXPECT_TRUE(reported);
    AdventureItem* odd = Named<AdventureItem>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetItemName(), "");
    odd->OnReached();
    Settle();
    EXPECT_TRUE(Lies(*odd));
    // The failed OnReached put nothing into any slot.
    for (unsigned k = 0; k < 5; ++k)
        EXPECT_EQ(Scene()->GetInventory().at(k), nullptr);
}

TEST_F(ItemLifeTest, ItemNamesComeBackFromTheirHashes)
{
    EXPECT_EQ(AdventureItem::GetNameFromHash(hv::HashString("Dinner_Meat")), "Dinner_Meat");
    // Every row of the item table must come back from its hash. A hash of 0 gives the empty name.
    for (game::ItemNameRow const& row : game::ItemNames::kRows)
        EXPECT_EQ(AdventureItem::GetNameFromHash(hv::HashString(row.name)), row.name);
    EXPECT_EQ(AdventureItem::GetNameFromHash(0), "");
}

TEST_F(ItemLifeTest, HoldingAnItemDoesNothing)
{
    AdventureItem* stick = Named<AdventureItem>("Stick");
    ASSERT_NE(stick, nullptr);
    // OnHeld neither starts a touch nor counts held time.
    stick->OnHeld(hv::Vector2(hv::Fixed(250), hv::Fixed(395)));
    EXPECT_FALSE(stick->IsTouching());
    EXPECT_EQ(stick->GetTimeHeld(), 0u);
}

// Free-floating items under the manual clock.
class FreeItemTest : public ItemLifeTest {
protected:
    AdventureItem* Make(char const* name, uint32_t flags = 0)
    {
        // Each item is made at (200, 450) with the flags given and then looked up by name. If the
        // name is already registered, the lookup returns the earlier item.
        Manager().CreateFreeFloatingItem(Scene()->GetAnimDataMap().GetAnimData("ItemsZone2"), name,
                                         hv::Vector2(hv::Fixed(200), hv::Fixed(450)), flags);
        return Manager().GetFreeFloatingItem(name);
    }
    static bool InArea(AdventureItem* item)
    {
        // Membership is checked by pointer in the current area's agent list.
        std::vector<hv::Agent*> const& agents = Scene()->GetCurrentArena()->GetAgents();
        return std::find(agents.begin(), agents.end(), item) != agents.end();
    }
};

TEST_F(FreeItemTest, AFreeItemJoinsTheAreaAndIsFoundByName)
{
    // Flag 1 disables gotit; flag 2 does not.
    AdventureItem* seed = Make("Seed", 1);
    ASSERT_NE(seed, nullptr);
    EXPECT_TRUE(seed->IsFreeFloating());
    EXPECT_TRUE(seed->IsGotItDisabled());
    EXPECT_TRUE(InArea(seed));
    EXPECT_TRUE(Lies(*seed));
    EXPECT_EQ(seed->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Seed_Level"));
    AdventureItem* loud = Make("Ring", 2);
    ASSERT_NE(loud, nullptr);
    EXPECT_FALSE(loud->IsGotItDisabled());
    // Two of one name: the first registered.
    Make("Seed");
    EXPECT_EQ(Manager().GetFreeFloatingItem("Seed"), seed);
    // The duplicate name still adds an item, so the count is 3.
    EXPECT_EQ(Manager().GetCount(), 3u);
}

TEST_F(FreeItemTest, ATakenFreeItemIsDeletedOneAtATimeASecondAfterItsPickup)
{
    AdventureItem* a = Make("Seed");
    AdventureItem* b = Make("Ring");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->SetState(AdventureItem::kPickup);
    b->SetState(AdventureItem::kPickup);
    EXPECT_TRUE(a->IsQueuedDeletion());
    EXPECT_TRUE(InSatchel("Seed") != nullptr && InSatchel("Ring") != nullptr);
    uint32_t elapsed = 0, aGone = 0, bGone = 0;
    // The loop runs at most 150 frames and stops once the second item is gone. Each time is taken
    // on the first frame its name stops resolving.
    for (int i = 0; i < 150 && bGone == 0; ++i) {
        Frame();
        elapsed += kFrameMs;
        if (aGone == 0 && Manager().GetFreeFloatingItem("Seed") == nullptr)
            aGone = elapsed;
        if (bGone == 0 && Manager().GetFreeFloatingItem("Ring") == nullptr)
            bGone = elapsed;
        // Only the first is scheduled while it waits.
        if (aGone == 0) {
            // While the first item waits, at most one deletion is scheduled; the second waits its
            // turn.
            EXPECT_LE(Manager().GetScheduledCount(), 1u);
        }
    }
    EXPECT_GE(aGone, 1000u);
    // The window allows up to three frames of lag past the one-second delay, for each item in
    // turn.
    EXPECT_LE(aGone, 1000u + 3 * kFrameMs);
    EXPECT_GE(bGone, aGone + 1000u);
    EXPECT_LE(bGone, aGone + 1000u + 3 * kFrameMs);
    EXPECT_EQ(Manager().GetCount(), 0u);
}

TEST_F(FreeItemTest, LeavingTheAreaDeletesTheScheduledItemAndForgetsTheWaitingOne)
{
    AdventureItem* a = Make("Seed");
    AdventureItem* b = Make("Ring");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->SetState(AdventureItem::kPickup);
    b->SetState(AdventureItem::kPickup);
    Frames(3);
    EXPECT_EQ(Manager().GetScheduledCount(), 1u);
    // Leaving the area deletes the scheduled item and drops the waiting one, so nothing is left to
    // resolve by name.
    Scene()->TransitionToArena(2, hv::HashString("Tamsra_1"), hv::Vector2(), 1);
    for (int i = 0; i < 120 && Scene()->IsTransitionUnderway(); ++i)
        Frame();
    ASSERT_EQ(Scene()->GetCurrentArenaIndex(), 1u);
    EXPECT_EQ(Manager().GetCount(), 0u);
    EXPECT_EQ(Manager().GetScheduledCount(), 0u);
    EXPECT_EQ(Manager().GetFreeFloatingItem("Seed"), nullptr);
    EXPECT_EQ(Manager().GetFreeFloatingItem("Ring"), nullptr);
    // Back again: the area is loaded afresh, without either.
    Settle();
    Scene()->TransitionToArena(1, hv::HashString("Tamsra_0"), hv::Vector2(), 1);
    for (int i = 0; i < 120 && Scene()->IsTransitionUnderway(); ++i)
        Frame();
    ASSERT_EQ(Scene()->GetCurrentArenaIndex(), 0u);
    // The area is reloaded from the level: only the four placed items, without the free ones.
    EXPECT_EQ(AgentsOf<AdventureItem>().size(), 4u);
    Frames(40);
}

} // namespace

namespace {

TEST_F(ItemLifeTest, ADroppedItemHopsAndTurnsOnceThenLiesIdleWhereItWas)
{
    AdventureItem* stick = Named<AdventureItem>("Stick");
    ASSERT_NE(stick, nullptr);
    hv::TileAnimation* body = stick->GetTileAnimation();
    hv::Fixed const y = body->GetPosition().y;
    stick->SetState(AdventureItem::kDropped);
    EXPECT_EQ(stick->GetStateId(), AdventureItem::kDropped);
    hv::Fixed highest = y;
    // Update is called directly with kFrameMs rather than through Frame. Y decreases upward, so
    // the smallest y seen is the top of the hop, 35 to 40 units above the start.
    for (int i = 0; i < 8; ++i) { // 264 ms: the rise is over
        stick->Update(kFrameMs);
        highest = body->GetPosition().y < highest ? body->GetPosition().y : highest;
    }
    EXPECT_LE(highest, y - hv::Fixed(35));
    EXPECT_GE(highest, y - hv::Fixed(40));
    // Up to nine more updates are allowed for the fall. The item must then be idle at its old y
    // with no rotation.
    for (int i = 0; i < 9 && stick->GetStateId() == AdventureItem::kDropped; ++i)
        stick->Update(kFrameMs);
    EXPECT_EQ(stick->GetStateId(), AdventureItem::kIdle);
    EXPECT_EQ(body->GetPosition().y, y);
    EXPECT_EQ(body->GetZRotation(), hv::Fixed());
    EXPECT_TRUE(Lies(*stick));
}

} // namespace
