// The adventure scene and its quests: touches through the stylus sensor, the Hint
// button, a pad press, the heroine's arrival, a satchel item dropped in the world, the
// quests' lock holding the scene's input.
#include <algorithm>
#include <string>
#include <vector>

#include "device/Device.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

using Lines = std::vector<std::string>;

// These tests drive the scene's own input paths by writing touch records into the screen manager.
class SceneWiringTest : public QuestTest {
protected:
    // The first touch record of the screen, as the input service leaves it.
    static void SetTouch(bool pressed, bool down, bool released)
    {
        // Replaces every touch record with one at (100, 100). Pressed and down together make a
        // press frame, and released alone makes a release frame.
        hv::Screen::MultiTouchState touch;
        touch.m_bPressed = pressed ? 1 : 0;
        touch.m_bDown = down ? 1 : 0;
        touch.m_bReleased = released ? 1 : 0;
        touch.m_vCurrent = hv::Vector2(hv::Fixed(100), hv::Fixed(100));
        hv::ScreenManager::Get()->m_TouchStates.assign(1, touch);
    }
    static size_t Count(Lines const& lines, std::string const& what)
    {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), what));
    }
};

TEST_F(SceneWiringTest, PressHoldAndReleaseOnACharacterGoThroughTheQuests)
{
    UseLogQuest(4);
    UseLogQuest(5);
    EnterQuestZone();
    ASSERT_EQ(ActiveIds(), (std::vector<uint32_t>{4, 5}));
    // Entering the zone told the quests of the area they start in.
    EXPECT_EQ(Log(), (Lines{"4:area0", "5:area0"}));
    Log().clear();
    LogCharacter character(*Scene()->GetContextPool());
    // The character is passed to the hull, and the hull is the collision's first hull, which is
    // how the sensor callback reaches the character.
    hv::Particle particle;
    hv::RectangleHull hull(&particle, hv::Fixed(4), hv::Fixed(4), hv::Fixed(1), hv::Fixed(), nullptr, &character,
                           hv::Fixed());
    hv::CollisionInfo info;
    info.m_pFirstHull = &hull;

    // The press frame: the touch is pressed and held at once.
    SetTouch(true, true, false);
    // A walk is queued first so the test can see that a hit on a character cancels it.
    Scene()->QueueTamsraHandleInput();
    Scene()->SensorCollisionCallback(info);
    EXPECT_EQ(Log(), (Lines{"4:touch", "char:touch", "5:touch", "4:held", "char:held", "5:held"}));
    EXPECT_EQ(Scene()->GetCurrentTouchHeldCharacter(), &character);
    EXPECT_FALSE(Scene()->IsQueuedTamsraHandleInput()) << "the heroine does not walk for a touch on a character";

    Log().clear();
    SetTouch(false, false, true);
    // In a release frame, the sensor update sends the release once per quest default and clears
    // the held character.
    Scene()->UpdateSensorPosition();
    EXPECT_EQ(Log(), (Lines{"4:release", "char:release", "5:release", "char:release"}));
    EXPECT_EQ(Scene()->GetCurrentTouchHeldCharacter(), nullptr);

    // A character that takes no interaction hears nothing.
    Log().clear();
    // With interaction disabled, the same collision reaches neither the quests nor the character.
    character.DisableInteraction();
    SetTouch(true, true, false);
    Scene()->SensorCollisionCallback(info);
    EXPECT_TRUE(Log().empty());
    // Cleared so that no later frame sees this touch.
    hv::ScreenManager::Get()->m_TouchStates.clear();
}

TEST_F(SceneWiringTest, HintButtonAsksTheQuestsPlaysCountsAndLogs)
{
    UseLogQuest(4);
    UseLogQuest(5);
    EnterQuestZone([](game::GameSaveData& s) { s.Set(game::GameSaveData::kHintPresses, 0); });
    device::ClearAudioRecords();
    Log().clear();
    // The counter goes from 0 to 1, the hint sound starts once, and exactly one HintRequest log
    // record is written.
    Press(kHint);
    EXPECT_EQ(Log(), (Lines{"4:hint", "5:hint"}));
    EXPECT_EQ(Save().Get(game::GameSaveData::kHintPresses), 1);
    Lines const started = Started();
    EXPECT_EQ(Count(started, "h_QUIL_HintButtonSfx_6"), 1u);
    size_t hints = 0;
    for (std::string const& r : device::LogRecords())
        hints += r.find("\"record\":\"HintRequest\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(hints, 1u);
}

TEST_F(SceneWiringTest, PadPressRemindsOfTheStylusOnlyWhileNoQuestIsBusy)
{
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    ASSERT_FALSE(Scenes()->IsInvalidInputWindowOpen());
    // A long step keeps the zone's script busy.
    base->GetSequencer().AppendItem(new hvfw::WaitSeqItem(5000));
    Press(kLeft);
    EXPECT_FALSE(Scenes()->IsInvalidInputWindowOpen());
    base->GetSequencer().Empty();
    Press(kLeft);
    EXPECT_TRUE(Scenes()->IsInvalidInputWindowOpen());
}

TEST_F(SceneWiringTest, TheQuestLockHoldsTheScenesInput)
{
    EnterQuestZone([](game::GameSaveData& s) { s.Set(game::GameSaveData::kHintPresses, 0); });
    game::AdventureQuest* base = Quest(4);
    // Pushes one count on the quests' lock, and a frame lets the scene take it up.
    base->PushInputLock(false);
    Frame();
    ASSERT_TRUE(Scene()->IsQuestInputLocked());
    // The scene's own lock lifted: the quests' counter still holds the input.
    Scene()->UnlockInput();
    Press(kHint);
    EXPECT_EQ(Save().Get(game::GameSaveData::kHintPresses), 0);
    // Popping the count and running a frame releases the input, so the next press is counted.
    base->PopInputLock();
    Frame();
    EXPECT_FALSE(Scene()->IsQuestInputLocked());
    Press(kHint);
    EXPECT_EQ(Save().Get(game::GameSaveData::kHintPresses), 1);
}

TEST_F(SceneWiringTest, ArrivalAndFailureGoToTheQuestsAndTheTargetIsForgottenFirst)
{
    UseLogQuest(4);
    EnterQuestZone();
    LogCharacter character(*Scene()->GetContextPool());
    hv::Vector3 const h = Walker().GetPosition();
    struct Row {
        int distance;
        bool stoppedShort;
        char const* heard;
    } const rows[] = {{0, false, "char:reached"}, {49, true, "char:reached"}, {50, true, nullptr}, {80, false,
                                                                                                    "char:reached"}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.distance);
        Log().clear();
        Scene()->SetWalkTarget(&character, 7);
        Scene()->OnStopped(row.stoppedShort, hv::Vector2(h.x + hv::Fixed(row.distance), h.y));
        EXPECT_EQ(Log(), row.heard != nullptr ? Lines{row.heard} : Lines{});
        EXPECT_EQ(Scene()->GetWalkTarget(), nullptr);
    }
}

TEST_F(SceneWiringTest, AnItemDroppedOnTheFloorSnapsBackWithOneSound)
{
    EnterQuestZone();
    game::AdventureQuest* base = Quest(4);
    // The item lands in one of the first five slots. The script is emptied and a frame run before
    // audio is cleared, so only the drop's sounds are counted.
    unsigned short const slot = base->ManuallyAddItemToInventory("Ring", "InventoryItems", 3);
    ASSERT_LT(slot, 5);
    auto* item = dynamic_cast<game::AdventureInventoryItem*>(Scene()->GetInventory().at(slot));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTag(), 3u);
    base->GetSequencer().Empty();
    Frame();
    device::ClearAudioRecords();
    // The drop lands at (200, 100) over nothing, and the plain quest is expected to snap it back
    // with a single sound.
    Scene()->OnItemDropped(*item, hv::Vector2(hv::Fixed(200), hv::Fixed(100)), 0);
    Frame();
    EXPECT_TRUE(base->PlayedItemCASFX());
    Lines const started = Started();
    EXPECT_EQ(Count(started, "SFX_Snapback"), 1u);
    EXPECT_EQ(Count(started, "SFX_QuestItemUse"), 0u);
}

} // namespace
} // namespace questtest

namespace questtest {
namespace {

struct DropRow {
    char const* name;
    bool onTargets;     // the point on the two overlapping interactables
    bool firstHidden;
    bool questTakes;    // the quest takes the item on the first one
    Lines heard;        // by the quests
    size_t snapbacks;
    size_t itemUses;
};

class DropTest : public QuestTest {};

// A and B overlap, and the drop reaches them in that order until one takes it. Otherwise the item
// snaps back once. In these rows the floor hook runs only when the point is off target or A is
// hidden, and a hidden A still hears the drop.
TEST_F(DropTest, AnItemDroppedInTheWorldGoesToTheInteractablesUnderItThenTheFloor)
{
    DropRow const rows[] = {
        {"on two, nobody answers", true, false, false, {"4:drop:A", "4:drop:B"}, 1, 0},
        {"the first takes it", true, false, true, {"4:drop:A"}, 0, 1},
        {"the first hidden", true, true, false, {"4:drop:A", "4:drop:B", "4:floor"}, 1, 0},
        {"on nothing", false, false, false, {"4:floor"}, 1, 0},
    };
    UseLogQuest(4);
    for (DropRow const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterQuestZone();
        Plans()[4].takesDrop = row.questTakes;
        hv::TileAnimData* art = Scene()->GetAnimDataMap().GetAnimData("QuestRigArt");
        // They leave their pools on destruction: gone before the scene is.
        std::unique_ptr<game::AdventureInteractable> pa(new game::AdventureInteractable(*Scene()->GetContextPool(), art));
        std::unique_ptr<game::AdventureInteractable> pb(new game::AdventureInteractable(*Scene()->GetContextPool(), art));
        game::AdventureInteractable& a = *pa;
        game::AdventureInteractable& b = *pb;
        for (game::AdventureInteractable* i : {&a, &b}) {
            // The key is the hash of "A" or "B", which LogQuest compares with "A" to name the
            // target.
            i->HandleAction(hv::Agent::kKeyId, hv::HashString(i == &a ? "A" : "B"));
            i->SetPosition(hv::Vector3(hv::Fixed(300), hv::Fixed(400), hv::Fixed()));
            i->Init();
            i->Update(0);
            // Added as external agents of the current arena so the drop can find them, and removed
            // again before the row ends.
            Scene()->GetCurrentArena()->AddExternalAgent(i);
        }
        if (row.firstHidden)
            a.GetTileAnimation()->SetVisible(false);
        // The drop point is 5 units in from the top-left of A's largest rig extents, where both
        // overlap; an off-target row uses (150, 300) instead.
        hv::Rectangle const r = a.GetLogicalRig().GetMaxExtents();
        hv::Vector3 world(r.left + hv::Fixed(5), r.top + hv::Fixed(5), hv::Fixed());
        if (!row.onTargets)
            world = hv::Vector3(hv::Fixed(150), hv::Fixed(300), hv::Fixed());
        // Converted to screen space, because EmitItemDropped takes a screen position.
        hv::Vector3 const screen = Scene()->GetCamera().WorldToScreen(world);

        game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
        unsigned short const slot = satchel.AddItem("Ring", art, 0);
        ASSERT_LT(slot, 5);
        // The script is emptied and a frame run before the log and audio are cleared, so only the
        // drop is measured.
        Quest(4)->GetSequencer().Empty();
        Frame();
        auto* item = dynamic_cast<game::AdventureInventoryItem*>(satchel.at(slot));
        ASSERT_NE(item, nullptr);
        Log().clear();
        device::ClearAudioRecords();
        satchel.EmitItemDropped(*item, hv::Vector2(screen.x, screen.y), 0);
        Frame();
        EXPECT_EQ(Log(), row.heard);
        Lines const started = Started();
        EXPECT_EQ(std::count(started.begin(), started.end(), "SFX_Snapback"), static_cast<long>(row.snapbacks));
        EXPECT_EQ(std::count(started.begin(), started.end(), "SFX_QuestItemUse"), static_cast<long>(row.itemUses));
        for (game::AdventureInteractable* i : {&a, &b})
            Scene()->GetCurrentArena()->RemoveExternalAgent(i);
        pa.reset();
        pb.reset();
        Leave();
    }
}

} // namespace
} // namespace questtest
