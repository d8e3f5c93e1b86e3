/*
 * Tests the inventory model: searches, swaps, erasing and clearing, deferred deletion during a
 * delivery, item states and properties, and how states reach their inventory. Items and states
 * write what happens to them into one shared journal, so a test can compare the order of events as
 * a list of strings. FiveSlots gives each test five slots and three logged states, and starts the
 * machine in "Hidden". The fixture empties the journal before each test, and several tests empty
 * it again after setup so that only the call under test is recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/agents/ContextPool.h"
#include "engine/core/HashString.h"
#include "src/common/activity/adventure/satchel/Inventory.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/adventure/satchel/InventoryState.h"
#include "tests/support/DeviceFixture.h"

namespace {

// What happened, in order, across items and states.
std::vector<std::string>& Journal()
{
    // Function-local static, so the one log is shared by every item, state and test.
    static std::vector<std::string> s_Log;
    return s_Log;
}

class LoggedItem : public game::InventoryItem {
public:
    LoggedItem(std::string const& name, game::Inventory* owner, uint32_t tag) : game::InventoryItem(name, owner, tag) {}
    // Logging the destructor shows when the inventory deletes an item, relative to the state
    // switches it runs.
    ~LoggedItem() override { Journal().push_back("delete " + GetName()); }

protected:
    // The item test expects one enter and one leave entry per real change, for example "leave 0"
    // then "enter 5".
    void EnterState(uint32_t id) override { Journal().push_back("enter " + std::to_string(id)); }
    void LeaveState(uint32_t id) override { Journal().push_back("leave " + std::to_string(id)); }
};

class LoggedState : public game::InventoryState {
public:
    LoggedState(game::Inventory& inventory, char const* name)
        : game::InventoryState(inventory, hv::HashString(name)), m_sName(name)
    {
    }
    void OnEnter() override { Journal().push_back("state enter " + m_sName); }
    // FindByName answers the slot count on a miss, so the comparison logs 1 while "Ring" is still
    // in a slot and 0 once it is gone. Erase(2) logs "sees 1" because the exit runs before the
    // item leaves.
    void OnExit() override
    {
        // What the state being left still sees: the holding state rearranges items here.
        game::Inventory* inventory = GetContext<game::Inventory>();
        Journal().push_back("state exit " + m_sName + " sees " +
                            std::to_string(inventory->FindByName("Ring") < inventory->GetListSize()));
    }

private:
    std::string m_sName;
};

// A five-slot inventory with the states the model needs.
class FiveSlots : public game::Inventory {
public:
    explicit FiveSlots(hv::ContextPool& pool) : game::Inventory(pool)
    {
        // Five is also the value the searches return when nothing matches.
        Resize(5);
        // The states added below are created with new, and nothing in this fixture deletes them;
        // this flag is set on the machine that holds them.
        m_StateMachine.m_bDeleteStates = true;
        for (char const* name : {"Hidden", "Visible", "HoldingItem"})
            m_StateMachine.AddState(new LoggedState(*this, name));
        // Starting in "Hidden" is why the first Erase or Clear logs an exit from "Hidden".
        m_StateMachine.InitStateMachine(hv::HashString("Hidden"));
    }
    LoggedItem* Put(unsigned int slot, std::string const& name, uint32_t tag = 0)
    {
        // The item is created with this inventory as owner. Erase and Clear later log its
        // "delete", so the test never deletes it itself.
        LoggedItem* item = new LoggedItem(name, this, tag);
        Place(slot, item);
        return item;
    }
};

class InventoryModel : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetDebugEcho(false);
        Journal().clear();
    }
    hv::ContextPool m_Pool{};
};

} // namespace

// Every search answers the first matching slot, and the slot count, 5, when nothing matches.
// HasItem is the exception: it answers how many slots match.
TEST_F(InventoryModel, SearchesFindTheFirstMatchAndAnswerTheSlotCountWhenNothingMatches)
{
    FiveSlots inventory(m_Pool);
    inventory.Put(1, "Ring", 7);
    inventory.Put(3, "Ring", 9);
    LoggedItem* key = inventory.Put(4, "Gate1Key");
    // These two items are never placed. FindFirst and HasItem match them by name, so probe finds
    // slot 1, while Find compares pointers, so &probe finds nothing.
    LoggedItem probe("Ring", nullptr, 0);
    LoggedItem absent("Crown", nullptr, 0);

    struct Case {
        char const* what;
        unsigned short got, want;
    } const cases[] = {
        {"FindByName Ring", inventory.FindByName("Ring"), 1},
        {"FindByName is case-sensitive", inventory.FindByName("ring"), 5},
        {"FindByName of a prefix", inventory.FindByName("Rin"), 5},
        {"FindByName absent", inventory.FindByName("Crown"), 5},
        {"FindFirst", inventory.FindFirst(probe), 1},
        {"FindFirst absent", inventory.FindFirst(absent), 5},
        {"HasItem counts", inventory.HasItem(probe), 2},
        {"HasItem absent", inventory.HasItem(absent), 0},
        {"FindByNameAndTag second", inventory.FindByNameAndTag("Ring", 9), 3},
        {"FindByNameAndTag first", inventory.FindByNameAndTag("Ring", 7), 1},
        {"FindByNameAndTag wrong tag", inventory.FindByNameAndTag("Ring", 8), 5},
        {"Find pointer", inventory.Find(key), 4},
        {"Find foreign pointer", inventory.Find(&probe), 5},
        {"Find null", inventory.Find(nullptr), 5},
    };
    // All the results are taken when the table is built, before any check runs.
    for (Case const& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    EXPECT_FALSE(inventory.IsEmpty());
    EXPECT_EQ(inventory.GetListSize(), 5);
    // Clearing first means the one expected line comes from at() alone.
    device::ClearDebugLines();
    // FindByName("Crown") yields 5, which is one past the last slot, so at() answers null and logs
    // a single error line.
    EXPECT_EQ(inventory.at(inventory.FindByName("Crown")), nullptr);
    std::vector<std::string> const lines = device::DebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ERROR: Inventory::at index out of bounds. Returning NULL.\n");
}

// Emptiness depends on the slot count, not the contents: five empty slots still count as not
// empty.
TEST_F(InventoryModel, OnlyAnInventoryWithoutSlotsIsEmpty)
{
    FiveSlots five(m_Pool);
    EXPECT_FALSE(five.IsEmpty());
    game::Inventory none(m_Pool);
    EXPECT_TRUE(none.IsEmpty());
    // With no slots, the miss value of FindByName is 0.
    EXPECT_EQ(none.FindByName("Ring"), 0);
}

// Swapping with an empty slot moves the item, for example {0,4} turns "ABC.." into ".BC.A". An
// index of 5 or more leaves every slot as it was.
TEST_F(InventoryModel, SwapMovesBetweenAnySlotsBelowTheCountAndIgnoresTheRest)
{
    struct Case {
        unsigned int i, j;
        char const* want; // slot contents afterwards, '.' empty
    } const cases[] = {
        {0, 4, ".BC.A"}, {4, 0, ".BC.A"}, {0, 1, "BAC.."}, {0, 0, "ABC.."},
        {0, 5, "ABC.."}, {5, 0, "ABC.."}, {3, 4, "ABC.."}, {1, 2, "ACB.."},
    };
    for (Case const& c : cases) {
        // Each case starts from a fresh inventory holding A, B and C in slots 0 to 2.
        FiveSlots inventory(m_Pool);
        inventory.Put(0, "A");
        inventory.Put(1, "B");
        inventory.Put(2, "C");
        inventory.Swap(c.i, c.j);
        std::string got;
        for (unsigned int k = 0; k < 5; ++k)
            got += inventory.at(k) != nullptr ? inventory.at(k)->GetName() : ".";
        std::string want(c.want);
        // Spaces in a wanted string are ignored in the comparison.
        want.erase(std::remove(want.begin(), want.end(), ' '), want.end());
        EXPECT_EQ(got, want) << c.i << " <-> " << c.j;
    }
}

TEST_F(InventoryModel, EraseSwitchesToVisibleWhileTheItemIsStillThereThenDeletesIt)
{
    FiveSlots inventory(m_Pool);
    inventory.Put(2, "Ring");
    Journal().clear();

    // Neither call reaches the state machine, so the journal stays empty and the state stays
    // "Hidden".
    inventory.Erase(0); // empty slot: nothing, not even the switch
    inventory.Erase(5); // past the end
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(inventory.GetState(), hv::HashString("Hidden"));

    inventory.Erase(2);
    // Order matters here: the old state exits while the item is still findable, the switch to
    // "Visible" follows, and only then is the item deleted.
    std::vector<std::string> const want = {"state exit Hidden sees 1", "state enter Visible", "delete Ring"};
    EXPECT_EQ(Journal(), want);
    EXPECT_EQ(inventory.at(2), nullptr);
    EXPECT_EQ(inventory.GetState(), hv::HashString("Visible"));

    // Already "Visible": no state runs, the item just goes.
    inventory.Put(0, "Seed");
    Journal().clear();
    // The inventory is already "Visible", so only the deletion is logged.
    inventory.Erase(0);
    EXPECT_EQ(Journal(), std::vector<std::string>{"delete Seed"});
}

TEST_F(InventoryModel, ClearSwitchesToVisibleEvenWhenEmptyAndKeepsTheSlotCount)
{
    FiveSlots empty(m_Pool);
    Journal().clear();
    empty.Clear();
    EXPECT_EQ(empty.GetState(), hv::HashString("Visible"));
    // Clear switches state even with no items. "sees 0" because no Ring was ever placed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"state exit Hidden sees 0", "state enter Visible"}));

    FiveSlots full(m_Pool);
    full.Put(0, "A");
    full.Put(4, "E");
    // Leaving from "HoldingItem" shows that Clear switches to "Visible" from any state, not only
    // from "Hidden".
    full.SwitchToState(hv::HashString("HoldingItem"));
    Journal().clear();
    full.Clear();
    // The items are deleted after the switch, in slot order: A from slot 0, then E from slot 4.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"state exit HoldingItem sees 0", "state enter Visible", "delete A",
                                                   "delete E"}));
    EXPECT_EQ(full.GetListSize(), 5);
    for (unsigned int k = 0; k < 5; ++k)
        EXPECT_EQ(full.at(k), nullptr);
}

// Deliveries nest. An item erased inside one leaves its slot at once but stays alive until the
// outermost delivery ends.
TEST_F(InventoryModel, AnItemErasedDuringADeliveryLeavesAtOnceAndIsDeletedWhenItEnds)
{
    FiveSlots inventory(m_Pool);
    LoggedItem* ring = inventory.Put(1, "Ring");
    // Switching to "Visible" beforehand keeps state logging out of the journal, leaving only the
    // deletion.
    inventory.SwitchToState(hv::HashString("Visible"));
    Journal().clear();
    {
        game::Inventory::Delivery outer(inventory);
        {
            game::Inventory::Delivery inner(inventory);
            inventory.Erase(inventory.Find(ring));
            EXPECT_EQ(inventory.FindByName("Ring"), 5);
            EXPECT_EQ(inventory.at(1), nullptr);
            EXPECT_EQ(ring->GetName(), "Ring"); // still alive for the listeners behind
        }
        // The inner delivery has ended, but the outer one still holds the deletion back.
        EXPECT_TRUE(Journal().empty()) << "deleted before the outermost delivery ended";
    }
    EXPECT_EQ(Journal(), std::vector<std::string>{"delete Ring"});
}

// Items start in state 0. SetState with the current id does nothing, so the second SetState(5)
// adds no entries.
TEST_F(InventoryModel, ItemStatesChangeOnlyOnADifferentIdAndPropertiesOnlyGrow)
{
    LoggedItem item("Ring", nullptr, 3);
    EXPECT_EQ(item.GetState(), 0u);
    EXPECT_EQ(item.GetHashedName(), hv::HashString("Ring"));
    EXPECT_EQ(item.GetTag(), 3u);
    item.SetState(5);
    item.SetState(5);
    item.SetState(6);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"leave 0", "enter 5", "leave 5", "enter 6"}));

    item.SetProperty(0x1);
    item.SetProperty(0x4);
    EXPECT_TRUE(item.HasProperty(0x5));
    // 0x3 shares bit 0x1 with the set bits 0x5, which is enough for a true result.
    EXPECT_TRUE(item.HasProperty(0x3)); // any bit of the mask
    EXPECT_FALSE(item.HasProperty(0x2));
}

// GetContext hands the state the inventory it was built with. Type ids are hashes of the class
// names, and the base state's HandleInput answers false.
TEST_F(InventoryModel, StatesReachTheirInventoryOnlyThroughItsTypeRecord)
{
    FiveSlots inventory(m_Pool);
    LoggedState state(inventory, "Visible");
    EXPECT_EQ(state.GetContext<game::Inventory>(), &inventory);
    EXPECT_TRUE(state.IsA<hv::StateBase>());
    EXPECT_EQ(state.GetTypeInfo()->m_uId, hv::HashString("InventoryState"));
    EXPECT_EQ(inventory.GetTypeInfo()->m_uId, hv::HashString("Inventory"));
    EXPECT_FALSE(state.HandleInput());
}
