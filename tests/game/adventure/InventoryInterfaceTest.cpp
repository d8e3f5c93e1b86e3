// The adventure inventory interface, run against both of its implementations (the
// satchel and the five-slot strip), then what only the strip does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/AdventureInventory.h"
#include "tests/game/adventure/SatchelFixture.h"

namespace inventory_iface {

using game::AbstractAdventureInventory;
using game::AdventureInventoryItem;

// Local names for the base class's state ids, which GetState returns and SwitchToState takes.
constexpr uint32_t kIfHidden = AbstractAdventureInventory::kHidden;
constexpr uint32_t kIfVisible = AbstractAdventureInventory::kVisible;
constexpr uint32_t kIfHiddenToVisible = AbstractAdventureInventory::kHiddenToVisible;
constexpr uint32_t kIfVisibleToHidden = AbstractAdventureInventory::kVisibleToHidden;
constexpr uint32_t kIfHoldingItem = AbstractAdventureInventory::kHoldingItem;

// The parameter of BothInventories: which implementation is built.
enum class Kind { Satchel, Strip };

// Gives each parameterised test a readable suffix instead of an index.
std::string KindName(testing::TestParamInfo<Kind> const& info)
{
    return info.param == Kind::Satchel ? "Satchel" : "Strip";
}

// The states are compared with the hashes of their names, so a failing check prints "Visible"
// rather than a number. Any other id prints as its decimal value.
std::string IfStateName(uint32_t id)
{
    for (char const* name : {"Hidden", "Visible", "HiddenToVisible", "VisibleToHidden", "HoldingItem"})
        if (hv::HashString(name) == id)
            return name;
    return std::to_string(id);
}

// The strip leaves its rune counter to a derived inventory.
class CountingStrip : public game::AdventureInventory {
public:
    // The strip takes its rune count through these overrides. This one stores the count in
    // m_iRunes and offers no counter HUD.
    CountingStrip(hv::ContextPool& pool, hv::TileAnimData* data, hv::AnimationEngine& engine)
        : game::AdventureInventory(pool, data, engine)
    {
    }
    void SetRuneCount(int n) override { m_iRunes = n; }
    game::CounterHUD* GetRuneCounter() override { return nullptr; }
    int m_iRunes = 0;
};

class InventoryInterface : public SceneHarness {
public:
    // Everything is rebuilt from scratch, so one test can call Build again after changing the save
    // or for each case in a table. The satchel and the strip load different art, and both load the
    // same item art.
    void Build(Kind kind)
    {
        Dismantle();
        Enter();
        m_Kind = kind;
        m_pArt.reset(new hv::TileAnimData(kind == Kind::Satchel ? "NewAdventureInventory" : "AdventureInventory",
                                          false, false));
        m_pItems.reset(new hv::TileAnimData("InventoryItems", false, false));
        ASSERT_TRUE(m_pArt->IsLoaded());
        ASSERT_TRUE(m_pItems->IsLoaded());
        if (kind == Kind::Satchel)
            m_pInv.reset(new game::SatchelInventory(m_Pool, m_pArt.get(), m_Engine));
        else
            m_pInv.reset(new CountingStrip(m_Pool, m_pArt.get(), m_Engine));
        // The scene recorder is added before the quest recorder. The expected logs follow that
        // order, with every event appearing as "scene: …" and then "quests: …".
        m_pInv->AddEventListener(&m_Scene);
        m_pInv->AddEventListener(&m_Quests);
        m_pWindow.reset(new satchel_test::HudWindow(m_Engine));
        hv::WindowManager::sm_pInstance->OpenWindow(m_pWindow.get(), false);
    }
    void TearDown() override
    {
        Dismantle();
        SceneHarness::TearDown();
    }
    void Dismantle()
    {
        // The order is the window first, then the inventory, and only then the animation data the
        // inventory was built on.
        if (m_pWindow && hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(m_pWindow.get());
        m_pWindow.reset();
        m_pInv.reset();
        m_pItems.reset();
        m_pArt.reset();
        m_Log.clear();
    }

    // Null for the strip. The helpers below try Satchel() first and use Strip() otherwise.
    game::SatchelInventory* Satchel() const { return dynamic_cast<game::SatchelInventory*>(m_pInv.get()); }
    game::AdventureInventory* Strip() const { return dynamic_cast<game::AdventureInventory*>(m_pInv.get()); }

    AdventureInventoryItem* Add(char const* name)
    {
        // AddItem returns the slot it filled, or 5 when all five are full, as the first test
        // checks. In that case Add returns null.
        unsigned short const slot = m_pInv->AddItem(name, m_pItems.get(), 0);
        return slot < 5 ? static_cast<AdventureInventoryItem*>(m_pInv->at(slot)) : nullptr;
    }
    AdventureInventoryItem* Item(unsigned int k) const { return static_cast<AdventureInventoryItem*>(m_pInv->at(k)); }

    static hv::Vector2 XY(hv::Vector3 const& p) { return hv::Vector2(p.x, p.y); }
    // The middle of the button's "Hotspot0" rectangle in its current sequence. For example, left
    // 10 and right 30 give x = 20.
    static hv::Vector2 Centre(hvfw::Button* button)
    {
        hv::Rectangle const r =
            button->GetAnimation()->GetRect(hv::HashString("Hotspot0"), -1, hv::TileAnimation::CurrentSequence);
        return hv::Vector2((r.left + r.right) / hv::Fixed(2), (r.top + r.bottom) / hv::Fixed(2));
    }
    // Slot positions come from the background's "Slot0" to "Slot4" points, so they move with the
    // art.
    hv::Vector2 SlotCentre(unsigned short k) const
    {
        std::string const name = "Slot" + std::to_string(k);
        return XY(Satchel() ? Satchel()->GetBackgroundPoint(name.c_str()) : Strip()->GetBackgroundPoint(name.c_str()));
    }
    hvfw::Button* OpenButton() const { return Satchel() ? Satchel()->GetBottomButton() : Strip()->GetBottomButton(); }
    hvfw::Button* CloseButton() const { return Satchel() ? Satchel()->GetTopButton() : Strip()->GetTopButton(); }
    hvfw::Button* JournalButton() const
    {
        return Satchel() ? Satchel()->GetJournalButton() : Strip()->GetJournalButton();
    }
    hv::TileAnimation* Background() const
    {
        return Satchel() ? Satchel()->GetBackgroundTileAnim() : Strip()->GetBackgroundTileAnim();
    }
    // On the open art, below the last slot, on no slot and no button.
    hv::Vector2 OnArt() const
    {
        // Just below slot 4's centre: 30 pixels down on the satchel and 26 on the strip.
        return SlotCentre(4) + hv::Vector2(hv::Fixed(0), hv::Fixed(m_Kind == Kind::Satchel ? 30 : 26));
    }
    // A point above the inventory in every state the tests use, which the inventory must not take.
    static hv::Vector2 World() { return hv::Vector2(hv::Fixed(240), hv::Fixed(60)); }

    // This is one frame: draw, start the device frame so a pushed touch is read, let the inventory
    // handle input, then advance the animations and the inventory by one frame. The result is
    // HandleInput's.
    bool Step()
    {
        Draw();
        Frame();
        bool const taken = m_pInv->HandleInput();
        m_Engine.Update(kFrameMs);
        m_pInv->Update(kFrameMs);
        return taken;
    }
    bool Touch(hv::Vector2 const& at, bool down)
    {
        // The touch is queued at whole pixels, and the step after it consumes it.
        device::PushTouch(at.x.ToInt(), at.y.ToInt(), down);
        return Step();
    }
    bool Tap(hv::Vector2 const& at)
    {
        // Only the press's result is returned, and the release takes one more frame.
        bool const taken = Touch(at, true);
        Touch(at, false);
        return taken;
    }
    // The touch of the frame is gone without a release.
    bool Vanish()
    {
        // No draw or update happens here, only input handling after the touch state has been
        // wiped.
        Frame();
        hv::ScreenManager::Get()->ResetTouchState();
        return m_pInv->HandleInput();
    }
    bool RunUntil(uint32_t state, int n = 90)
    {
        // This steps at most n frames, 90 by default, and stops as soon as the state is reached.
        // The caller learns whether it was reached.
        for (int i = 0; i < n && m_pInv->GetState() != state; ++i)
            Step();
        return m_pInv->GetState() == state;
    }
    void Open()
    {
        // One step before tapping the open arrow, as the arrow tests also do, then up to 90 frames
        // for the slide to finish.
        Step();
        Tap(Centre(OpenButton()));
        ASSERT_TRUE(RunUntil(kIfVisible));
    }
    std::string Slots() const
    {
        // The five slots as names separated by spaces, with "-" for an empty one, for example
        // "Ring Seed - - -".
        std::string s;
        for (unsigned int k = 0; k < 5; ++k)
            s += (k ? " " : "") + (m_pInv->at(k) ? m_pInv->at(k)->GetName() : std::string("-"));
        return s;
    }

    Kind m_Kind = Kind::Satchel;
    hv::ContextPool m_Pool{};
    hv::AnimationEngine m_Engine;
    std::unique_ptr<hv::TileAnimData> m_pArt;
    std::unique_ptr<hv::TileAnimData> m_pItems;
    std::unique_ptr<AbstractAdventureInventory> m_pInv;
    std::unique_ptr<satchel_test::HudWindow> m_pWindow;
    // Both recorders append to this one log, each line prefixed with the recorder's name.
    std::vector<std::string> m_Log;
    satchel_test::Recorder m_Scene{"scene", m_Log};
    satchel_test::Recorder m_Quests{"quests", m_Log};
};

class BothInventories : public InventoryInterface, public testing::WithParamInterface<Kind> {};
class StripInventory : public InventoryInterface {};

} // namespace inventory_iface

using namespace inventory_iface;

TEST_P(BothInventories, StartClosedWithFiveSlotsAndFillTheFirstEmptySlot)
{
    Build(GetParam());
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "Hidden");
    EXPECT_EQ(m_pInv->GetListSize(), 5);
    // A fresh inventory already reports five slots and is not counted as empty.
    EXPECT_FALSE(m_pInv->IsEmpty());
    EXPECT_TRUE(OpenButton()->IsVisible());
    EXPECT_FALSE(CloseButton()->IsVisible());
    Add("Ring");
    Add("Seed");
    Add("Crown");
    // Erasing slot 1 leaves a gap between Ring and Crown, and the next Add must fill that gap
    // rather than slot 3.
    m_pInv->Erase(1);
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "Visible") << "an erase opens";
    m_Log.clear();
    AdventureInventoryItem* key = Add("Gate1Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(m_pInv->Find(key), 1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"scene: added Gate1Key 1", "quests: added Gate1Key 1"}));
    EXPECT_EQ(XY(key->GetTileAnimation()->GetPosition()), SlotCentre(1));
    EXPECT_EQ(key->GetState(), 0u);
    Add("Orb");
    Add("Rod");
    m_Log.clear();
    // With all five slots full, the sixth item is refused with 5, and no listener hears of it.
    EXPECT_EQ(m_pInv->AddItem("Stick", m_pItems.get(), 0), 5);
    EXPECT_TRUE(m_Log.empty());
    m_pInv->Clear();
    EXPECT_EQ(Slots(), "- - - - -");
}

TEST_P(BothInventories, TheArrowsOpenAndCloseIt)
{
    Build(GetParam());
    Step();
    EXPECT_TRUE(Tap(Centre(OpenButton())));
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "HiddenToVisible");
    ASSERT_TRUE(RunUntil(kIfVisible, 40));
    EXPECT_TRUE(CloseButton()->IsVisible());
    EXPECT_FALSE(OpenButton()->IsVisible());
    Step();
    EXPECT_TRUE(Tap(Centre(CloseButton())));
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "VisibleToHidden");
    ASSERT_TRUE(RunUntil(kIfHidden, 40));
    EXPECT_TRUE(OpenButton()->IsVisible());
    // The closed inventory does not take a tap on the world.
    EXPECT_FALSE(Tap(World())) << "the world's touch is not the inventory's";
}

TEST_P(BothInventories, PressesOnTheOpenInventory)
{
    struct Case {
        char const* what;
        std::function<hv::Vector2(InventoryInterface const&)> where;
        bool taken;
        std::vector<std::string> events;
        uint32_t next;
    };
    // Each case starts from a fresh build with Ring in slot 0, the journal shown and the inventory
    // open. Only picking Ring up plays the sound "KVNA1014" and leaves the item held.
    std::vector<Case> const cases = {
        {"an empty slot", [](InventoryInterface const& t) { return t.SlotCentre(1); }, true,
         {"scene: slot 1", "quests: slot 1"}, kIfVisible},
        {"an item", [](InventoryInterface const& t) { return t.SlotCentre(0); }, true,
         {"scene: slot 0", "quests: slot 0", "scene: pickup Ring", "quests: pickup Ring"}, kIfHoldingItem},
        {"the journal button", [](InventoryInterface const& t) { return Centre(t.JournalButton()); }, true,
         {"scene: journal", "quests: journal"}, kIfVisible},
        {"the art", [](InventoryInterface const& t) { return t.OnArt(); }, true, {}, kIfVisible},
        {"the world", [](InventoryInterface const&) { return World(); }, false, {}, kIfVisible},
        {"the close arrow", [](InventoryInterface const& t) { return Centre(t.CloseButton()); }, true, {},
         kIfVisibleToHidden},
    };
    for (Case const& c : cases) {
        Build(GetParam());
        m_pInv->SetAdventureLogVisibility(true);
        AdventureInventoryItem* ring = Add("Ring");
        Open();
        m_Log.clear();
        device::ClearAudioRecords();
        EXPECT_EQ(Touch(c.where(*this), true), c.taken) << c.what;
        EXPECT_EQ(m_Log, c.events) << c.what;
        EXPECT_EQ(IfStateName(m_pInv->GetState()), IfStateName(c.next)) << c.what;
        bool const held = c.next == kIfHoldingItem;
        EXPECT_EQ(ring->GetState() == AdventureInventoryItem::kHeld, held) << c.what;
        // The audio records are cleared before the touch, so only the sounds started by it are
        // compared.
        EXPECT_EQ(Started(), held ? std::vector<std::string>{"KVNA1014"} : std::vector<std::string>{}) << c.what;
        // The release ends the hold before the next case rebuilds.
        Touch(c.where(*this), false);
    }
}

TEST_P(BothInventories, ADraggedItemSwapsGoesHomeOrIsDropped)
{
    struct Case {
        char const* what;
        std::function<hv::Vector2(InventoryInterface const&)> where;
        std::string slots;
        std::vector<std::string> events;
    };
    // Ring starts in slot 0 and Seed in slot 1. An empty slot receives Ring, Seed's slot swaps
    // with it, and the art or the world sends it back home. Only the world reports a drop, at the
    // world point (240,60).
    std::vector<Case> const cases = {
        {"onto an empty slot", [](InventoryInterface const& t) { return t.SlotCentre(3); }, "- Seed - Ring -", {}},
        {"onto another item", [](InventoryInterface const& t) { return t.SlotCentre(1); }, "Seed Ring - - -", {}},
        {"onto the art", [](InventoryInterface const& t) { return t.OnArt(); }, "Ring Seed - - -", {}},
        {"into the world", [](InventoryInterface const&) { return World(); }, "Ring Seed - - -",
         {"scene: drop Ring at 240,60 idle", "quests: drop Ring at 240,60 idle"}},
    };
    for (Case const& c : cases) {
        Build(GetParam());
        AdventureInventoryItem* ring = Add("Ring");
        Add("Seed");
        Open();
        Touch(SlotCentre(0), true);
        ASSERT_EQ(IfStateName(m_pInv->GetState()), "HoldingItem") << c.what;
        EXPECT_EQ(ring->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Ring_Pickup"));
        m_Log.clear();
        Touch(c.where(*this), true);
        // While held, the item follows the stylus to the touch point.
        EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), c.where(*this)) << c.what << ": follows";
        Touch(c.where(*this), false);
        EXPECT_EQ(Slots(), c.slots) << c.what;
        EXPECT_EQ(m_Log, c.events) << c.what;
        EXPECT_EQ(IfStateName(m_pInv->GetState()), "Visible") << c.what;
        EXPECT_EQ(ring->GetState(), AdventureInventoryItem::kIdle) << c.what;
        // After the release, the item sits at the centre of whichever slot now holds it, at depth
        // 6.
        EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), SlotCentre(m_pInv->Find(ring))) << c.what;
        EXPECT_EQ(ring->GetTileAnimation()->GetDepth(), hv::Fixed(6)) << c.what;
    }
}

TEST_P(BothInventories, LeavingTheHoldOtherThanByAReleasePutsTheItemToRest)
{
    // Each pass ends the hold in a different way while the stylus is still down: the quest erases
    // the held item, or the quest switches the state. Either way, the later release must not be
    // reported as a drop.
    for (bool erase : {false, true}) {
        Build(GetParam());
        AdventureInventoryItem* ring = Add("Ring");
        AdventureInventoryItem* seed = Add("Seed");
        Open();
        Touch(SlotCentre(1), true);
        Touch(World(), true);
        ASSERT_EQ(seed->GetState(), AdventureInventoryItem::kHeld);
        if (erase) {
            m_pInv->Erase(m_pInv->Find(seed)); // a quest takes the held item
            EXPECT_EQ(Slots(), "Ring - - - -");
        } else {
            m_pInv->SwitchToState(kIfVisibleToHidden); // a quest's step
            EXPECT_EQ(seed->GetState(), AdventureInventoryItem::kIdle);
            EXPECT_EQ(XY(seed->GetTileAnimation()->GetPosition()), SlotCentre(1));
            EXPECT_EQ(seed->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Seed"));
        }
        Touch(World(), false);
        EXPECT_EQ(ring->GetState(), 0u) << "never touched";
        EXPECT_TRUE(m_Log.empty() || m_Log.back().find("drop") == std::string::npos) << "no drop after the hold ended";
        m_Log.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Adventure, BothInventories, testing::Values(Kind::Satchel, Kind::Strip), KindName);

// Both directions slide the background 72 pixels in 500 ms. For example, halfway through an
// opening, at 250 ms, y is from − 36. The item, the slot highlight and the close arrow must keep
// to their art points on every frame.
TEST_F(StripInventory, TheStripSlidesLinearlyOverHalfASecondWithEverythingFollowing)
{
    for (bool opening : {true, false}) {
        Build(Kind::Strip);
        game::AdventureInventory& strip = *Strip();
        AdventureInventoryItem* ring = Add("Ring");
        strip.HighlightSlot(2, true);
        if (!opening)
            Open();
        Step();
        hv::Fixed const from = Background()->GetPosition().y;
        Tap(Centre(opening ? OpenButton() : CloseButton()));
        ASSERT_EQ(IfStateName(strip.GetState()), opening ? "HiddenToVisible" : "VisibleToHidden");
        // The strip's rest: its "VisiblePt" (or "HiddenPt") on the screen's bottom edge.
        hv::Fixed const to = from + (opening ? hv::Fixed(-72) : hv::Fixed(72));
        // The tap's release step has already advanced the slide by one frame, so the count starts
        // there.
        uint32_t elapsed = kFrameMs; // the tap's release frame
        int frames = 0;
        while (strip.GetState() != (opening ? kIfVisible : kIfHidden) && frames < 40) {
            hv::Fixed const y = Background()->GetPosition().y;
            // Linear in time, to within a pixel.
            double const expect = from.ToDouble() + (to - from).ToDouble() * elapsed / 500.0;
            EXPECT_NEAR(y.ToDouble(), expect, 1.0) << (opening ? "opening" : "closing") << " at " << elapsed;
            EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), SlotCentre(0)) << "the item follows";
            EXPECT_EQ(XY(strip.GetHighlight(2)->GetPosition()), SlotCentre(2)) << "the highlight follows";
            EXPECT_EQ(XY(CloseButton()->GetPosition()), XY(strip.GetBackgroundPoint("TopButton")));
            Step();
            elapsed += kFrameMs;
            ++frames;
        }
        // The slide must end between 500 ms and two frames later.
        EXPECT_GE(elapsed, 500u);
        EXPECT_LE(elapsed, 500u + 2 * kFrameMs);
        EXPECT_EQ(Background()->GetPosition().y, to);
        EXPECT_EQ(CloseButton()->IsVisible(), opening);
        EXPECT_EQ(OpenButton()->IsVisible(), !opening);
        EXPECT_EQ(Background()->GetCurrentSequenceHash(), hv::HashString(opening ? "Visible" : "Hidden"));
    }
}

TEST_F(StripInventory, ASlideLeftEarlyIsDroppedNotResumed)
{
    Build(Kind::Strip);
    Step();
    hv::Fixed const rest = Background()->GetPosition().y;
    Tap(Centre(OpenButton()));
    Step();
    Step();
    // Leaving the slide by a state switch puts the background straight back at its closed rest.
    m_pInv->SwitchToState(kIfHidden); // a quest closes it mid-slide
    EXPECT_EQ(Background()->GetPosition().y, rest);
    for (int i = 0; i < 20; ++i)
        Step();
    // A new slide starts from the closed rest, not from where the old one stopped, so it takes at
    // least 500 ms less one frame.
    m_pInv->SwitchToState(kIfHiddenToVisible);
    int frames = 0;
    while (m_pInv->GetState() != kIfVisible && frames < 40) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames * kFrameMs, 500u - kFrameMs) << "a whole slide, from the closed rest";
}

TEST_F(StripInventory, TheLockIsTestedAfterTheSlots)
{
    Build(Kind::Strip);
    m_pInv->SetAdventureLogVisibility(true);
    Add("Ring");
    Open();
    // While locked, taps on the arrows and the journal button are still reported as taken but do
    // nothing. The slots are handled before the lock is tested, so an item can still be picked up.
    m_pInv->LockInput(true);
    m_Log.clear();
    EXPECT_TRUE(Touch(Centre(CloseButton()), true));
    Touch(Centre(CloseButton()), false);
    EXPECT_TRUE(Tap(Centre(JournalButton())));
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "Visible");
    EXPECT_TRUE(m_Log.empty()) << "the arrows and the journal button are blocked";
    EXPECT_TRUE(Touch(SlotCentre(0), true));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"scene: slot 0", "quests: slot 0", "scene: pickup Ring",
                                               "quests: pickup Ring"}));
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "HoldingItem") << "a locked strip still gives up its items";
    Touch(SlotCentre(0), false);
    // Closed and locked: the open arrow is taken and ignored.
    m_pInv->SwitchToState(kIfHidden);
    Step();
    EXPECT_TRUE(Tap(Centre(OpenButton())));
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "Hidden");
}

TEST_F(StripInventory, ADragWhoseTouchVanishesStaysHeldUntilARelease)
{
    Build(Kind::Strip);
    AdventureInventoryItem* ring = Add("Ring");
    Add("Seed");
    Open();
    Touch(SlotCentre(0), true);
    Touch(World(), true);
    // The touch disappears with no release. The inventory still takes the input and keeps holding
    // the item where the stylus last was. A later press and release on slot 1 then completes the
    // drop as a swap.
    EXPECT_TRUE(Vanish());
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "HoldingItem");
    EXPECT_EQ(ring->GetState(), AdventureInventoryItem::kHeld);
    EXPECT_EQ(XY(ring->GetTileAnimation()->GetPosition()), World()) << "where the stylus left it";
    Touch(SlotCentre(1), true);
    Touch(SlotCentre(1), false);
    EXPECT_EQ(Slots(), "Seed Ring - - -");
    EXPECT_EQ(IfStateName(m_pInv->GetState()), "Visible");
}

TEST_F(StripInventory, JournalSparkleHighlightAndExtrasFollowTheirFlags)
{
    Build(Kind::Strip);
    game::AdventureInventory& strip = *Strip();
    // The journal button and the bow are shown only when the save's flags say so, and they are
    // read when the strip is built. That is why the flags are set before the second Build.
    EXPECT_FALSE(JournalButton()->IsVisible()) << "a fresh save keeps the journal locked";
    EXPECT_FALSE(strip.GetBowAndArrow()->m_bVisible);
    // A sparkle asked for while the strip is closed leaves the journal unhighlighted.
    strip.PlayJournalSparkle();
    EXPECT_FALSE(strip.IsJournalHighlighted()) << "no sparkle while closed";
    Open();
    strip.PlayJournalSparkle();
    EXPECT_TRUE(strip.IsJournalHighlighted());
    strip.FlashJournal(true);
    EXPECT_FALSE(strip.IsJournalHighlighted());
    strip.HighlightJournal(true);
    EXPECT_TRUE(strip.IsJournalHighlighted());
    // Only slots 0 to 4 exist, so highlighting slot 5 has no effect.
    strip.HighlightSlot(5, true); // ignored
    strip.HighlightTopButton(true);
    EXPECT_EQ(CloseButton()->GetAnimation()->GetCurrentSequenceHash(), hv::HashString("TopArrowUpHighlight"));
    EXPECT_EQ(XY(strip.GetBackgroundPoint("TopButton")), strip.GetTopButtonPosition());

    // Both flags set to 1 are the ones the rebuilt strip must show.
    Save().Set(game::GameSaveData::kJournalUnlocked, 1);
    Save().Set(game::GameSaveData::kBowUnlocked, 1);
    Build(Kind::Strip);
    EXPECT_TRUE(JournalButton()->IsVisible());
    EXPECT_TRUE(Strip()->GetBowAndArrow()->m_bVisible);
}
