/*
 * Drives the satchel inventory through the shared fixture and checks what it shows and reports.
 * Each test builds a satchel, adds items by name, then moves it with touches, frame steps and
 * direct state switches. It then checks the state, slot contents, item positions, depths,
 * animation sequences, audio clips and the events that the scene and quest listeners write into
 * m_Log. State ids are compared through StateName, so a failure prints readable state names rather
 * than raw ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "tests/game/adventure/SatchelFixture.h"

namespace {

using game::AbstractAdventureInventory;
using game::AdventureInventoryItem;
using satchel_test::SatchelTest;

// Short aliases for the base class state ids, so the case tables below stay on one line each.
constexpr uint32_t kHidden = AbstractAdventureInventory::kHidden;
constexpr uint32_t kVisible = AbstractAdventureInventory::kVisible;
constexpr uint32_t kHiddenToVisible = AbstractAdventureInventory::kHiddenToVisible;
constexpr uint32_t kVisibleToHidden = AbstractAdventureInventory::kVisibleToHidden;
constexpr uint32_t kHoldingItem = AbstractAdventureInventory::kHoldingItem;

// Returns the listed name whose HashString equals the id, else the id as digits, so a failed state
// check reads like "Visible" against "HoldingItem".
std::string StateName(uint32_t id)
{
    for (char const* name : {"Hidden", "Visible", "HiddenToVisible", "VisibleToHidden", "HoldingItem"})
        if (hv::HashString(name) == id)
            return name;
    return std::to_string(id);
}

// An empty subclass that gives these tests their own suite name over the shared fixture.
class SatchelInventoryTest : public SatchelTest {};

} // namespace

// The satchel is opened and closed once before the checks, so they describe the state after a full
// return to Hidden and not only after construction.
TEST_F(SatchelInventoryTest, ANewSatchelIsClosedWithOnlyTheOpenButtonShown)
{
    Build();
    game::SatchelInventory& s = *m_pSatchel;
    // The journal flag is set on purpose: the journal button must still be hidden while the
    // satchel is closed.
    m_pSatchel->SetAdventureLogVisibility(true);
    m_pSatchel->SwitchToState(kVisible);
    m_pSatchel->SwitchToState(kHidden);
    EXPECT_EQ(s.GetState(), kHidden);
    EXPECT_EQ(s.GetBackgroundTileAnim()->GetCurrentSequenceHash(), hv::HashString("Closed"));
    EXPECT_TRUE(s.GetBottomButton()->IsVisible());
    EXPECT_FALSE(s.GetBottomButton()->IsLocked());
    EXPECT_FALSE(s.GetTopButton()->IsVisible());
    EXPECT_FALSE(s.GetJournalButton()->IsVisible()) << "whatever the journal flag says";
    EXPECT_FALSE(s.GetRuneCounter()->IsVisible());
    // The satchel has five slots, and the later tests index them 0 to 4.
    EXPECT_EQ(s.GetListSize(), 5);
    // The runtime type id is the hash of the class name, and IsA still reports the Inventory base.
    EXPECT_EQ(s.GetTypeInfo()->m_uId, hv::HashString("SatchelInventory"));
    EXPECT_TRUE(s.IsA<game::Inventory>());
    // Its offset: the art's "Origin" stands 16 pixels above the bottom edge.
    EXPECT_EQ(s.GetOffset(), hv::Fixed(16));
}

// Erasing slot 1 out of Ring, Seed, Crown leaves a gap, so the next add must reuse slot 1 rather
// than append at slot 3.
TEST_F(SatchelInventoryTest, AddItemFillsTheFirstEmptySlotAndTellsTheSceneThenTheQuests)
{
    Build();
    Add("Ring");
    Add("Seed");
    Add("Crown");
    m_pSatchel->Erase(1);
    // Cleared so that only the events of the add under test are compared.
    m_Log.clear();
    AdventureInventoryItem* added = Add("Gate1Key");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(m_pSatchel->Find(added), 1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"scene: added Gate1Key 1", "quests: added Gate1Key 1"}));
    // A new item sits on the art's "Slot1" point at depth 6, the resting depth that the drag tests
    // also expect after a drop.
    EXPECT_EQ(XY(added->GetTileAnimation()->GetPosition()), XY(m_pSatchel->GetBackgroundPoint("Slot1")));
    EXPECT_EQ(added->GetTileAnimation()->GetDepth(), hv::Fixed(6));
    EXPECT_EQ(added->GetState(), 0u) << "a new item has no state yet";

    Add("Orb");
    Add("Rod");
    m_Log.clear();
    // Orb and Rod fill slots 3 and 4, so all five are full. AddItem then returns 5, the slot
    // count, as its "no slot" answer and notifies neither listener.
    EXPECT_EQ(m_pSatchel->AddItem("Stick", m_pItems.get(), 1), 5);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(SatchelInventoryTest, EachStateDecidesWhatATouchDoes)
{
    // One row per touch scenario: the state to set up, whether input is locked, the kind of touch
    // and where, whether the satchel should take it, the events expected, and the state
    // afterwards.
    struct Case {
        char const* what;
        uint32_t state; // brought there first (HoldingItem: Ring picked up from slot 0)
        bool locked;
        char kind; // 'p' press, 'h' held down, 'r' release, 'm' moved while down, 'v' touch gone
        // A function rather than a point, because slot, art and world positions differ between the
        // two device models and are known only after Build.
        std::function<hv::Vector2(SatchelTest const&)> where;
        bool taken;
        std::vector<std::string> events;
        uint32_t next;
    };
    // Helpers that turn a slot index, an art-relative point or a named spot into such a position
    // getter.
    auto slot = [](int k) { return [k](SatchelTest const& t) { return t.SlotCentre(k); }; };
    auto art = [](int x, int y) { return [x, y](SatchelTest const& t) { return t.Art(x, y); }; };
    auto button = [](SatchelTest const& t) { return t.ButtonCentre(); };
    auto journal = [](SatchelTest const& t) { return t.JournalCentre(); };
    auto world = [](SatchelTest const& t) { return t.World(); };
    std::vector<Case> const cases = {
        {"closed: the open button", kHidden, false, 'p', button, true, {}, kHiddenToVisible},
        {"closed: the closed art", kHidden, false, 'p', art(100, 88), true, {}, kHidden},
        {"closed: where the open art would be", kHidden, false, 'p', art(100, 40), false, {}, kHidden},
        {"closed: the world", kHidden, false, 'p', world, false, {}, kHidden},
        {"closed: the hidden journal button", kHidden, false, 'p', journal, true, {}, kHidden},
        {"closed and locked: the open button", kHidden, true, 'p', button, true, {}, kHidden},
        {"closed: held on the open button", kHidden, false, 'h', button, true, {}, kHidden},
        {"open: an item",
         kVisible,
         false,
         'p',
         slot(0),
         true,
         {"scene: slot 0", "quests: slot 0", "scene: pickup Ring", "quests: pickup Ring"},
         kHoldingItem},
        {"open: an empty slot", kVisible, false, 'p', slot(1), true, {"scene: slot 1", "quests: slot 1"}, kVisible},
        {"open: the close button", kVisible, false, 'p', button, true, {}, kVisibleToHidden},
        {"open: the journal button",
         kVisible,
         false,
         'p',
         journal,
         true,
         {"scene: journal", "quests: journal"},
         kVisible},
        {"open: the art", kVisible, false, 'p', art(5, 50), true, {}, kVisible},
        {"open: the world", kVisible, false, 'p', world, false, {}, kVisible},
        {"open and locked: an item", kVisible, true, 'p', slot(0), true, {}, kVisible},
        {"open: held on an item", kVisible, false, 'h', slot(0), true, {}, kVisible},
        {"opening: the art", kHiddenToVisible, false, 'p', art(100, 88), true, {}, kHiddenToVisible},
        {"opening: the world", kHiddenToVisible, false, 'p', world, false, {}, kHiddenToVisible},
        {"closing: the locked close button", kVisibleToHidden, false, 'p', button, true, {}, kVisibleToHidden},
        {"closing: the world", kVisibleToHidden, false, 'p', world, false, {}, kVisibleToHidden},
        {"holding: moved", kHoldingItem, false, 'm', world, true, {}, kHoldingItem},
        {"holding: released in the world",
         kHoldingItem,
         false,
         'r',
         world,
         true,
         {"scene: drop Ring at DROP idle", "quests: drop Ring at DROP idle"},
         kVisible},
        {"holding: released on an empty slot", kHoldingItem, false, 'r', slot(3), true, {}, kVisible},
        {"holding: released on the art", kHoldingItem, false, 'r', art(5, 50), true, {}, kVisible},
        {"holding: released on the close button", kHoldingItem, true, 'r', button, true, {}, kVisible},
        {"holding: the touch vanished", kHoldingItem, false, 'v', world, true, {}, kVisible},
    };
    // Every case runs on both models, so the layout of each one is covered.
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        SCOPED_TRACE(model == device::Model::Tablet ? "tablet" : "handheld");
        Build(model);
        // The world point differs per model, so the "DROP" placeholder in expected drop events is
        // replaced by its x,y in whole pixels.
        std::string const drop = std::to_string(World().x.ToInt()) + "," + std::to_string(World().y.ToInt());
        // Taken by value so the placeholder can be replaced in this copy while the shared table
        // stays unchanged for the second model.
        for (Case c : cases) {
            for (std::string& event : c.events)
                if (event.find(" at DROP") != std::string::npos)
                    event.replace(event.find("DROP"), 4, drop);
            // The old satchel is destroyed before its replacement is built, so each case starts
            // from a fresh one.
            m_pSatchel.reset();
            m_pSatchel.reset(new game::SatchelInventory(m_Pool, m_pArt.get(), m_Engine));
            // Scene is attached before quests, and the expected logs list scene events before
            // quest events.
            m_pSatchel->AddEventListener(&m_Scene);
            m_pSatchel->AddEventListener(&m_Quests);
            m_pSatchel->SetAdventureLogVisibility(true);
            // Ring goes into slot 0. Item cases press slot 0, and "empty slot" cases press slot 1
            // or 3.
            Add("Ring");
            // Releases any touch left down, so the case starts with the finger up.
            Touch(World(), false);
            // HoldingItem is reached the way a player gets there: an open satchel and a press on
            // Ring's slot.
            if (c.state == kHoldingItem) {
                m_pSatchel->SwitchToState(kVisible);
                Touch(SlotCentre(0), true);
                ASSERT_EQ(m_pSatchel->GetState(), kHoldingItem) << c.what;
            } else {
                // Other states are switched to directly, and one Step lets that state take effect
                // before the touch.
                m_pSatchel->SwitchToState(c.state);
                Step();
            }
            // Locked only after set-up, so the pick-up press above is not blocked by the lock.
            m_pSatchel->LockInput(c.locked);
            m_Log.clear();
            hv::Vector2 const at = c.where(*this);
            bool taken = false;
            switch (c.kind) {
            case 'p':
                taken = Touch(at, true);
                break;
            // The press goes through first, then the state is forced back and the log cleared.
            // Only a Step with the finger still down is judged, and it must not act again.
            case 'h':
                Touch(at, true);
                m_pSatchel->SwitchToState(c.state); // the press itself is not the case
                m_Log.clear();
                taken = Step();
                break;
            // While holding, a further press at a new point is a move, and the held item's
            // animation must follow it there.
            case 'm':
                taken = Touch(at, true);
                EXPECT_EQ(
                    XY(static_cast<AdventureInventoryItem*>(m_pSatchel->at(0))->GetTileAnimation()->GetPosition()), at)
                    << c.what << ": follows";
                break;
            case 'r':
                taken = Touch(at, false);
                break;
            // The touch state is wiped without a release, as if the touch vanished. HandleInput is
            // then called directly so the satchel sees no touch at all.
            case 'v':
                Frame();
                hv::ScreenManager::Get()->ResetTouchState();
                taken = m_pSatchel->HandleInput();
                break;
            }
            EXPECT_EQ(taken, c.taken) << c.what;
            EXPECT_EQ(m_Log, c.events) << c.what;
            EXPECT_EQ(StateName(m_pSatchel->GetState()), StateName(c.next)) << c.what;
            // Releases the finger so that no touch carries over into the next case.
            Touch(World(), false);
        }
    }
}

TEST_F(SatchelInventoryTest, OpeningAndClosingRollWithItemsAndButtonsFollowingTheArt)
{
    Build();
    AdventureInventoryItem* ring = Add("Ring");
    m_Log.clear();
    // A highlight is set first to show that starting the roll clears the slot highlights.
    m_pSatchel->HighlightSlot(2, true);
    EXPECT_TRUE(Tap(ButtonCentre()));
    EXPECT_EQ(m_pSatchel->GetState(), kHiddenToVisible);
    EXPECT_FALSE(m_pSatchel->GetHighlightFlag(2)) << "opening switches the highlights off";
    std::vector<int> ys;
    // Up to 90 steps while opening. On each frame the item stays on the art's "Slot0" point and
    // the top button stays on "Origin", so both move with the art. Distinct y values are recorded
    // as they change.
    for (int i = 0; i < 90 && m_pSatchel->GetState() == kHiddenToVisible; ++i) {
        Step();
        EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), XY(m_pSatchel->GetBackgroundPoint("Slot0"))) << i;
        EXPECT_EQ(XY(m_pSatchel->GetTopButton()->GetPosition()), XY(m_pSatchel->GetBackgroundPoint("Origin"))) << i;
        EXPECT_EQ(m_pSatchel->GetTopButton()->GetPosition().z, hv::Fixed(5)) << "buttons keep their depth";
        if (ys.empty() || ring->GetTileAnimation()->GetPosition().y.ToInt() != ys.back())
            ys.push_back(ring->GetTileAnimation()->GetPosition().y.ToInt());
    }
    ASSERT_EQ(m_pSatchel->GetState(), kVisible);
    // At least four distinct heights, each strictly above the last (smaller y), show that the item
    // climbed over several frames rather than jumping.
    EXPECT_GE(ys.size(), 4u) << "the item rose with the art frame by frame";
    for (size_t i = 1; i < ys.size(); ++i)
        EXPECT_LT(ys[i], ys[i - 1]);
    // Once open, the art's "Slot0" point and the fixture's SlotCentre(0) coincide.
    EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), SlotCentre(0));
    EXPECT_TRUE(m_pSatchel->GetRuneCounter()->IsVisible());

    // The touch on the art during the roll was taken and did nothing.
    m_pSatchel->HighlightSlot(2, true);
    EXPECT_TRUE(Tap(ButtonCentre()));
    EXPECT_EQ(m_pSatchel->GetState(), kVisibleToHidden);
    EXPECT_FALSE(m_pSatchel->GetHighlightFlag(2)) << "closing switches them off too";
    ys.clear();
    // While closing, presses and releases on the closed art alternate. Touch returns true for each
    // press and false for each release, and the item keeps following "Slot0".
    for (int i = 0; i < 90 && m_pSatchel->GetState() == kVisibleToHidden; ++i) {
        bool const press = i % 2 == 0;
        EXPECT_EQ(Touch(Art(100, 88), press), press) << "presses taken while rolling";
        EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), XY(m_pSatchel->GetBackgroundPoint("Slot0"))) << i;
    }
    EXPECT_EQ(m_pSatchel->GetState(), kHidden);
    // Neither roll nor the touches during it reached the listeners.
    EXPECT_EQ(m_Log, std::vector<std::string>{});
}

TEST_F(SatchelInventoryTest, ARollLeftEarlyDropsItsScript)
{
    Build();
    // An opening is interrupted after one frame by a switch to closing.
    m_pSatchel->SwitchToState(kHiddenToVisible);
    Step();
    // A tap in the world closes an opening satchel (the scene's rule).
    m_pSatchel->SwitchToState(kVisibleToHidden);
    // RunUntil returns true once the satchel reaches the given state.
    ASSERT_TRUE(RunUntil(kHidden));
    m_pSatchel->SwitchToState(kHiddenToVisible);
    Step();
    // Left over steps of the first opening would switch to "Visible" at once.
    EXPECT_EQ(m_pSatchel->GetState(), kHiddenToVisible);
    EXPECT_TRUE(RunUntil(kVisible));
}

// Picks Ring up from slot 0 on an open satchel and releases it at each target. It checks the slots
// afterwards, how many events were logged, and that Ring ends idle at its slot's art point.
TEST_F(SatchelInventoryTest, DragsMoveSwapReturnOrDropTheItem)
{
    struct Case {
        char const* what;
        std::function<hv::Vector2(SatchelTest const&)> where;
        // For example, "Seed Ring - - -" means Seed is in slot 0, Ring in slot 1, and slots 2 to 4
        // are empty.
        std::string slots; // names by slot afterwards, '-' empty
        // The world drop logs two events, one from the scene and one from the quests. Drops on
        // slots or the art log none.
        size_t events;
    };
    std::vector<Case> const cases = {
        {"onto an empty slot", [](SatchelTest const& t) { return t.SlotCentre(3); }, "- Seed - Ring -", 0},
        {"onto another item", [](SatchelTest const& t) { return t.SlotCentre(1); }, "Seed Ring - - -", 0},
        {"onto its own slot", [](SatchelTest const& t) { return t.SlotCentre(0); }, "Ring Seed - - -", 0},
        {"onto the art", [](SatchelTest const& t) { return t.Art(230, 75); }, "Ring Seed - - -", 0},
        {"into the world", [](SatchelTest const& t) { return t.World(); }, "Ring Seed - - -", 2},
    };
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        Build(model);
        Add("Ring");
        Add("Seed");
        // Opened once per model. Clear and the re-adds in each case leave it open, which the
        // pick-up press relies on.
        Open();
        for (Case const& c : cases) {
            // Back to Ring, Seed.
            m_pSatchel->Clear();
            Add("Ring");
            Add("Seed");
            m_Log.clear();
            // Audio records are cleared so that Started() later holds only the clip played during
            // this drag.
            device::ClearAudioRecords();
            Touch(SlotCentre(0), true);
            ASSERT_EQ(m_pSatchel->GetState(), kHoldingItem) << c.what;
            m_Log.clear();
            AdventureInventoryItem* ring = static_cast<AdventureInventoryItem*>(m_pSatchel->at(0));
            // While held, the item is drawn at depth 1 with its "_Pickup" sequence. It returns to
            // depth 6 and its plain sequence on release.
            EXPECT_EQ(ring->GetTileAnimation()->GetDepth(), hv::Fixed(1));
            EXPECT_EQ(ring->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Ring_Pickup"));
            // The drag first passes above the art, so each target is reached after the item has
            // left the satchel.
            Touch(Art(200, -20), true);
            Touch(c.where(*this), true);
            EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), c.where(*this)) << c.what;
            Touch(c.where(*this), false);
            std::string slots;
            // Builds the slot summary in the same form as the case's expected string.
            for (unsigned int k = 0; k < 5; ++k)
                slots += (k ? " " : "") + (m_pSatchel->at(k) ? m_pSatchel->at(k)->GetName() : std::string("-"));
            EXPECT_EQ(slots, c.slots) << c.what;
            EXPECT_EQ(m_Log.size(), c.events) << c.what;
            EXPECT_EQ(m_pSatchel->GetState(), kVisible);
            EXPECT_EQ(ring->GetState(), AdventureInventoryItem::kIdle);
            EXPECT_EQ(ring->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Ring"));
            EXPECT_EQ(ring->GetTileAnimation()->GetDepth(), hv::Fixed(6));
            // The item's slot after the drop may have changed (the swap case), so its position is
            // checked against the art point of the slot that now holds it.
            EXPECT_EQ(
                XY(ring->GetTileAnimation()->GetPosition()),
                XY(m_pSatchel->GetBackgroundPoint(game::SatchelInventory::SlotName(m_pSatchel->Find(ring)).c_str())))
                << c.what << ": snapped back to its slot";
            EXPECT_EQ(Started(), std::vector<std::string>{"KVNA1014"}) << c.what << ": the item says its name";
        }
    }
}

// A state switch during a drag must put the held item back to idle, plain sequence, resting depth
// and its slot point, without waiting for the release.
TEST_F(SatchelInventoryTest, AQuestSwitchingTheStateMidDragPutsTheItemToRest)
{
    Build();
    AdventureInventoryItem* ring = Add("Ring");
    AdventureInventoryItem* seed = Add("Seed");
    Open();
    Touch(SlotCentre(0), true);
    Touch(World(), true);
    ASSERT_EQ(ring->GetState(), AdventureInventoryItem::kHeld);
    m_pSatchel->SwitchToState(kVisibleToHidden); // a quest's step
    EXPECT_EQ(ring->GetState(), AdventureInventoryItem::kIdle);
    EXPECT_EQ(ring->GetTileAnimation()->GetDepth(), hv::Fixed(6));
    EXPECT_EQ(ring->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Ring"));
    EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), XY(m_pSatchel->GetBackgroundPoint("Slot0")));
    // The release comes after the switch and must not move Ring again.
    Touch(World(), false);
    ASSERT_TRUE(RunUntil(kHidden));
    Open();
    // The next pick-up holds the item pressed, not a stale one.
    Touch(SlotCentre(1), true);
    EXPECT_EQ(seed->GetState(), AdventureInventoryItem::kHeld);
    EXPECT_EQ(ring->GetState(), AdventureInventoryItem::kIdle);
    Touch(World(), true);
    EXPECT_EQ(XY(seed->GetTileAnimation()->GetPosition()), World());
    EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), SlotCentre(0));
    Touch(World(), false);
}

TEST_F(SatchelInventoryTest, AnItemErasedByTheFirstListenerOfADropReachesTheSecondIntact)
{
    Build();
    Add("Ring");
    Open();
    game::SatchelInventory* satchel = m_pSatchel.get();
    // The scene listener erases the dropped item while the drop is being reported.
    m_Scene.onDrop = [satchel](AdventureInventoryItem& item) {
        satchel->Erase(satchel->Find(&item));
        // FindByName answers 5, the slot count, when no slot holds that name.
        EXPECT_EQ(satchel->FindByName("Ring"), 5) << "gone from its slot at once";
    };
    // The quests read the item after the scene took it (a freed item would show under ASan).
    Touch(SlotCentre(0), true);
    Touch(World(), true);
    Touch(World(), false);
    m_Scene.onDrop = nullptr;
    // The quest listener, called after the erase, still reads Ring's name, the world point and its
    // idle state.
    EXPECT_EQ(m_Log.back(), "quests: drop Ring at 280,126 idle");
    EXPECT_EQ(m_pSatchel->at(0), nullptr);
    EXPECT_EQ(m_pSatchel->GetState(), kVisible);
    // A new item in the freed slot is a new item.
    AdventureInventoryItem* seed = Add("Seed");
    // The freed slot 0 is reused by the next add.
    EXPECT_EQ(m_pSatchel->Find(seed), 0);
}

TEST_F(SatchelInventoryTest, EraseItemEmptiesTheSlotOfThatItemOrTheFirstOfThatNameAndNothingElse)
{
    // Slots: Rock, Key, Rock; the satchel closed. item names a slot's item; else name is used.
    struct Case {
        char const* what;
        int item;
        char const* name;
        std::vector<std::string> left;
        // The state expected afterwards. Every case that empties a slot leaves the satchel
        // Visible, and the unknown name leaves it Hidden.
        uint32_t state;
    };
    std::vector<Case> const cases = {
        {"the second rock itself", 2, nullptr, {"Rock", "Key", "", "", ""}, kVisible},
        {"a rock by name: the first", -1, "Rock", {"", "Key", "Rock", "", ""}, kVisible},
        {"the key by name", -1, "Key", {"Rock", "", "Rock", "", ""}, kVisible},
        {"a name no slot holds", -1, "Crown", {"Rock", "Key", "Rock", "", ""}, kHidden},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        std::vector<AdventureInventoryItem*> const items = {Add("Rock"), Add("Key"), Add("Rock")};
        ASSERT_EQ(m_pSatchel->GetState(), kHidden);
        if (c.item >= 0)
            m_pSatchel->EraseItem(*items[c.item]);
        else
            m_pSatchel->EraseItem(c.name);
        std::vector<std::string> left;
        // Empty slots are written as "" so that each case's expected list lines up slot by slot.
        for (unsigned k = 0; k < m_pSatchel->GetListSize(); ++k)
            left.push_back(m_pSatchel->at(k) != nullptr ? m_pSatchel->at(k)->GetName() : "");
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(StateName(m_pSatchel->GetState()), StateName(c.state)) << "only an erase opens the satchel";
    }
}

TEST_F(SatchelInventoryTest, TheJournalSparkleScriptLocksInputAndPlaysWhereTheSatchelIs)
{
    // The sparkle is run once with the satchel open and once with it closed, each on a fresh
    // build.
    for (bool open : {true, false}) {
        Build();
        m_pSatchel->SetAdventureLogVisibility(true);
        if (open)
            Open();
        hv::Vector3 const rune = m_pSatchel->GetBackgroundPoint("RunePt");
        hv::Vector3 const journal = m_pSatchel->GetBackgroundPoint("JournalPt");
        m_pSatchel->PlayJournalSparkle();
        std::set<uint32_t> artSeen;
        bool sawSparkle = false;
        int frames = 0;
        // After one frame of the script, input is already locked.
        Step();
        EXPECT_TRUE(m_pSatchel->IsInputLocked());
        // A press on the open/close button is taken and ignored meanwhile.
        EXPECT_TRUE(Touch(ButtonCentre(), true));
        Touch(ButtonCentre(), false);
        EXPECT_EQ(m_pSatchel->GetState(), open ? kVisible : kHidden);
        // Runs up to 120 frames until the lock lifts, recording every background sequence shown.
        // Whenever the sparkle is visible, it is checked to be on "JournalPt" if the satchel is
        // open or "RunePt" if closed, at depth 4.
        for (; frames < 120 && m_pSatchel->IsInputLocked(); ++frames) {
            Step();
            artSeen.insert(m_pSatchel->GetBackgroundTileAnim()->GetCurrentSequenceHash());
            hv::TileAnimation* sparkle = m_pSatchel->GetSparkle();
            if (sparkle->m_bVisible) {
                sawSparkle = true;
                EXPECT_EQ(XY(sparkle->GetPosition()), XY(open ? journal : rune)) << open;
                EXPECT_EQ(sparkle->GetDepth(), hv::Fixed(4)) << "in front of the journal button";
            }
        }
        EXPECT_FALSE(m_pSatchel->IsInputLocked()) << open;
        EXPECT_TRUE(sawSparkle) << open;
        EXPECT_FALSE(m_pSatchel->GetSparkle()->m_bVisible);
        // Open, the background keeps "Visible" throughout. Closed, it shows "JournalPopUp" and
        // returns to "Closed".
        if (open)
            EXPECT_EQ(artSeen, std::set<uint32_t>{hv::HashString("Visible")});
        else
            EXPECT_EQ(artSeen, (std::set<uint32_t>{hv::HashString("JournalPopUp"), hv::HashString("Closed")}));
        EXPECT_EQ(m_pSatchel->GetBackgroundTileAnim()->GetCurrentSequenceHash(),
                  hv::HashString(open ? "Visible" : "Closed"));
    }
}

TEST_F(SatchelInventoryTest, HighlightsSurviveADragButNotARoll)
{
    Build();
    Add("Ring");
    Open();
    m_pSatchel->HighlightSlot(3, true);
    // Slot 7 does not exist among the five, so this must have no effect and must not fail.
    m_pSatchel->HighlightSlot(7, true); // no such slot: ignored
    EXPECT_TRUE(m_pSatchel->GetHighlight(3)->m_bVisible);
    Touch(SlotCentre(0), true);
    Touch(World(), true);
    // Only the highlight's drawing is hidden; its flag stays set.
    m_pSatchel->GetHighlight(3)->SetVisible(false); // as if something hid it meanwhile
    Touch(World(), false);
    // The drop re-applies every slot highlight from its flag, so the hidden one reappears.
    EXPECT_TRUE(m_pSatchel->GetHighlight(3)->m_bVisible) << "restored from its flag";
    m_pSatchel->HighlightAll(true);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(m_pSatchel->GetHighlightFlag(k));
}

TEST_F(SatchelInventoryTest, TheJournalButtonHighlightsFlashesAndAButtonHighlightLeavesTheStatesAlone)
{
    Build();
    // Highlighting the journal button and flashing it are exclusive: flashing clears the highlight
    // and loops the button animation.
    m_pSatchel->HighlightJournal(true);
    EXPECT_TRUE(m_pSatchel->IsJournalHighlighted());
    m_pSatchel->FlashJournal(true);
    EXPECT_FALSE(m_pSatchel->IsJournalHighlighted());
    EXPECT_TRUE(m_pSatchel->GetJournalButton()->GetAnimation()->GetLoop());
    // Ending the flash stops the loop and returns the button to its plain "JournalButton"
    // sequence.
    m_pSatchel->FlashJournal(false);
    EXPECT_FALSE(m_pSatchel->GetJournalButton()->GetAnimation()->GetLoop());
    EXPECT_EQ(m_pSatchel->GetJournalButton()->GetAnimation()->GetCurrentSequenceHash(),
              hv::HashString("JournalButton"));
    // Both buttons switch to their "_Highlight" sequences, while the top button's named state
    // stays "HideButton".
    m_pSatchel->HighlightTopButton(true);
    EXPECT_EQ(m_pSatchel->GetTopButton()->GetAnimation()->GetCurrentSequenceHash(),
              hv::HashString("HideButton_Highlight"));
    EXPECT_EQ(m_pSatchel->GetBottomButton()->GetAnimation()->GetCurrentSequenceHash(),
              hv::HashString("ShowButton_Highlight"));
    EXPECT_STREQ(m_pSatchel->GetTopButton()->GetState(), "HideButton");
    EXPECT_EQ(m_pSatchel->GetTopButtonPosition(), XY(m_pSatchel->GetBackgroundPoint("ClosePt")));
    EXPECT_EQ(m_pSatchel->GetBottomButtonPosition(), XY(m_pSatchel->GetBackgroundPoint("ButtonPt")));
    // The rune count is forwarded to the counter HUD.
    m_pSatchel->SetRuneCount(7);
    EXPECT_EQ(m_pSatchel->GetRuneCounter()->GetCount(), 7);
}

TEST_F(SatchelInventoryTest, ItemsSayTheirNamesFromTheTable)
{
    Build();
    struct Case {
        char const* item;
        char const* clip;
    } const cases[] = {{"Ring", "KVNA1014"},
                       {"Arrow", "UNASSIGNED ITEM NAME VO"},
                       {"Rock3", "KVNA1026"},
                       {"Geode", "KVNA1026b"},
                       {"Scepter", "KVNA1036"}};
    for (Case const& c : cases) {
        AdventureInventoryItem* item = Add(c.item);
        device::ClearAudioRecords();
        item->SayName();
        EXPECT_EQ(Started(), std::vector<std::string>{c.clip}) << c.item;
        m_pSatchel->Clear();
    }
    // A name missing from the table plays nothing and writes exactly one fatal-error diagnostic.
    AdventureInventoryItem* odd = Add("Teapot");
    device::ClearAudioRecords();
    device::ClearDebugLines();
    odd->SayName();
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(Diagnostics("Fatal error: Could not find item with name Teapot"), 1u);
}

TEST_F(SatchelInventoryTest, ItemStatesPlayTheirPicturesAndHighlightTheirSlot)
{
    Build();
    AdventureInventoryItem* ring = Add("Ring");
    Add("Seed");
    AdventureInventoryItem* crown = Add("Crown");
    // The kHighlight item state sets the highlight flag of the item's own slot (Crown is in slot
    // 2), and kIdle clears it.
    crown->SetState(AdventureInventoryItem::kHighlight);
    EXPECT_TRUE(m_pSatchel->GetHighlightFlag(2));
    crown->SetState(AdventureInventoryItem::kIdle);
    EXPECT_FALSE(m_pSatchel->GetHighlightFlag(2));
    ring->SetState(AdventureInventoryItem::kHeld);
    // The frame is set to 0 while held so the test can check that going idle leaves the animation
    // on "Ring" at frame 0.
    ring->GetTileAnimation()->SetCurrentFrame(0);
    ring->SetState(AdventureInventoryItem::kIdle);
    EXPECT_EQ(ring->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Ring"));
    EXPECT_EQ(ring->GetTileAnimation()->GetCurrentFrame(), 0);
}

TEST_F(SatchelInventoryTest, MissingArtGivesADiagnosticAndAHarmlessSatchel)
{
    Build();
    // Art data under a name that was never loaded, used to build a satchel that has no art.
    hv::TileAnimData missing("NoSuchSatchelArt", false, false);
    device::ClearDebugLines();
    {
        game::SatchelInventory broken(m_Pool, &missing, m_Engine);
        EXPECT_GE(Diagnostics("is not loaded"), 1u);
        EXPECT_EQ(broken.GetState(), kHidden);
        broken.SwitchToState(kHiddenToVisible);
        for (int i = 0; i < 5; ++i) {
            Frame();
            broken.HandleInput();
            broken.Update(kFrameMs);
        }
        // Without art, AddItem returns slot 0 here, and arranging, the sparkle script and updates
        // must all run without failing.
        EXPECT_EQ(broken.AddItem("Ring", m_pItems.get(), 0), 0);
        broken.ArrangeItems();
        broken.PlayJournalSparkle();
        for (int i = 0; i < 5; ++i)
            broken.Update(kFrameMs);
    }
}
