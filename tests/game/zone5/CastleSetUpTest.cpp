// The castle's base quest dressing its areas on entry, from its own bits, the other
// castle quests' bits and the zone's rune stones.
#include <gtest/gtest.h>

#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "tests/game/zone5/Zone5Fixture.h"

namespace zone5test {
namespace {

using game::GetToTheTripletsQuest;
using L5 = game::Level5Quest;
using TQ = game::GetToTheTripletsQuest;
using TR = game::OpenTheTrophyRoomQuest;
using TP = game::GetToTheTapestryRoomQuest;

// Adds nothing to the zone-5 fixture; each test below enters one area, checks how it was dressed,
// and leaves.
class CastleSetUpTest : public Zone5Test {};

// bits16 is quest 16's saved conditions, runeMask the zone's rune-stone bits, held the sequence
// the wardrobe should hold, and stoneShown whether its stone should be visible.
struct WardrobeRow {
    char const* what;
    unsigned long long bits16;
    uint32_t runeMask;
    char const* held;
    bool stoneShown;
};

// The sequence follows kWardrobeOpen alone, while the stone shows once kWardrobeOpened is set and
// rune bit 3 is clear; for example the third row reopens nothing, yet its stone still shows.
TEST_F(CastleSetUpTest, AreaZeroHoldsTheWardrobeAndShowsItsStoneOnlyWhileItMayBeTaken)
{
    WardrobeRow const rows[] = {
        {"never opened", 0, 0, "Dresser_Closed", false},
        {"open, stone not found", (L5::kWardrobeOpen | L5::kWardrobeOpened).Mask(), 0, "Dresser_Open", true},
        {"closed again, stone not found", L5::kWardrobeOpened.Mask(), 0, "Dresser_Closed", true},
        {"open, stone found", (L5::kWardrobeOpen | L5::kWardrobeOpened).Mask(), 1u << 3, "Dresser_Open", false},
    };
    for (WardrobeRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // Rune stones are saved per zone, so the mask goes under kZone before the scene is built.
        EnterCastle(0, row.bits16, 0, false,
                    [&](game::GameSaveData& s) { s.Set(game::GameSaveData::kRuneStones, kZone, row.runeMask); });
        EXPECT_EQ(SequenceOf("Wardrobe"), hv::HashString(row.held));
        EXPECT_EQ(Visible("rsWardrobe"), row.stoneShown);
        Leave();
    }
}

struct ChestRow {
    char const* what;
    unsigned long long bits16;
    unsigned long long bits19;
    bool slotShown;
    char const* chest;   // held sequence, or null: as placed
    bool slotTouchable;
};

// The slot shows once the chair is placed or the chest is on the floor; it stops taking taps only
// when the chair is placed and the chest is open on the shelf.
TEST_F(CastleSetUpTest, AreaZeroPlacesTheChairSlotAndTheChestFromTheChairAndTheChestBits)
{
    ChestRow const rows[] = {
        {"chair not placed", 0, 0, false, nullptr, true},
        {"chair placed, chest shut", L5::kChairPlaced.Mask(), 0, true, nullptr, true},
        {"chair placed, chest open", L5::kChairPlaced.Mask(), TP::kChestOpen.Mask(), true, "ChestOnShelfOpen", false},
        {"chest on the ground", 0, TP::kChestOnFloor.Mask(), true, "ChestOnGround", true},
        {"chest open on the ground", 0, (TP::kChestOnFloor | TP::kChestOpen).Mask(), true, "ChestOnGroundOpen", true},
    };
    for (ChestRow const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterCastle(0, row.bits16, 0, false, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(row.bits19));
        });
        EXPECT_EQ(Visible("ChairSlot"), row.slotShown);
        // Rows with a null chest leave its sequence as placed in the area and skip this check.
        if (row.chest != nullptr) {
            EXPECT_EQ(SequenceOf("Chest"), hv::HashString(row.chest));
        }
        EXPECT_EQ(Agent("ChairSlot")->IsInteractionEnabled(), row.slotTouchable);
        Leave();
    }
}

struct AreaOneRow {
    char const* what;
    unsigned long long bits16;
    unsigned long long bits17;
    bool chair;
    bool meat;
    bool doorOpen;
};

TEST_F(CastleSetUpTest, AreaOneHidesWhatWasTakenAndHoldsTheKnockedDoorOpen)
{
    AreaOneRow const rows[] = {
        {"nothing yet", 0, 0, true, true, false},
        {"chair in the satchel, meat taken", L5::kChairTaken.Mask(), TQ::kMeatTaken.Mask(), false, false, false},
        {"chair placed, door knocked open", L5::kChairPlaced.Mask(), TQ::kDoorOpen.Mask(), false, true, true},
    };
    for (AreaOneRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // Unlike the other area tests, quest 17 is passed as in progress here, so that quest's
        // bits shape the area as well.
        EnterCastle(1, row.bits16, row.bits17, true);
        EXPECT_EQ(Visible("Chair"), row.chair);
        EXPECT_EQ(Visible("Dinner_Meat"), row.meat);
        // In every row the table is dressed the same way: no highlight and an empty touch sound.
        EXPECT_TRUE(Agent("Table")->IsHighlightingDisabled());
        EXPECT_TRUE(Agent("Table")->GetTouchSFX().empty());
        EXPECT_EQ(SequenceOf("Mirror"), hv::HashString("Mirror"));
        hv::TileAnimation* door = Agent("TripletsDoor")->GetTileAnimation();
        if (row.doorOpen) {
            EXPECT_EQ(door->GetCurrentSequenceHash(), hv::HashString("TripletsDoor_CA"));
            // A door that was knocked open is held on the last frame of its opening sequence and
            // no longer plays multi-tap sounds.
            EXPECT_EQ(door->GetCurrentFrame(), door->GetTotalFrames() - 1);
            EXPECT_TRUE(Agent("TripletsDoor")->IsDisabledMultiTapSFX());
        } else {
            EXPECT_NE(door->GetCurrentSequenceHash(), hv::HashString("TripletsDoor_CA"));
        }
        Leave();
    }
}

struct DogRow {
    char const* what;
    bool q17InProgress;
    unsigned long long bits17;
    unsigned long long bits18;
    bool dogShown;
    char const* dog;   // the sequence it ends on, or null: as placed
    bool dogTouchable;
};

// Quest 17's bits pick the dog's sequence, and quest 18's kGameWon removes the dog altogether.
TEST_F(CastleSetUpTest, AreaFivePlaysTheDogByTheStory)
{
    DogRow const rows[] = {
        {"hungry", true, 0, 0, true, nullptr, true},
        {"eating with the key", true, TQ::kMeatGiven.Mask(), 0, true, "Dog_eat_Key_Loop_CA", true},
        // The story, dressing after the base quest, keeps it on its key-less eating loop.
        {"key won, story running", true, (TQ::kMeatGiven | TQ::kHasKey).Mask(), 0, true, "Dog_eat_NoKey_Loop_CA", false},
        // Without the story the key-less idle comes after the eating loop and replaces it.
        {"key won, story over", false, (TQ::kMeatGiven | TQ::kHasKey).Mask(), 0, true, "Dog_Idles_NoKey", false},
        {"triplets' game won", false, (TQ::kMeatGiven | TQ::kHasKey).Mask(), TR::kGameWon.Mask(), false, nullptr, true},
    };
    for (DogRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // The fourth argument carries whether quest 17 is in progress, which decides whether the
        // story dresses area 5 after the base quest.
        EnterCastle(5, 0, row.bits17, row.q17InProgress, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, 18, static_cast<int64_t>(row.bits18));
        });
        EXPECT_EQ(Visible("Dog"), row.dogShown);
        if (row.dog != nullptr) {
            EXPECT_EQ(SequenceOf("Dog"), hv::HashString(row.dog));
        }
        // Touchability is checked only for rows where the dog is shown.
        if (row.dogShown) {
            EXPECT_EQ(Agent("Dog")->IsInteractionEnabled(), row.dogTouchable);
        }
        // The story puts the dirt pile and the flagstone away in area 5.
        EXPECT_EQ(Visible("Dirtpile"), !row.q17InProgress);
        EXPECT_EQ(Visible("Flagstone"), !row.q17InProgress);
        Leave();
    }
}

// Each flag gives the expected visibility of one barrel, one barrel stone, or the key.
struct BarrelRow {
    char const* what;
    unsigned long long bits16;
    uint32_t runeMask;
    bool b1, stone1, b2, b4, stone4, b5, key;
};

TEST_F(CastleSetUpTest, BrokenBarrelsStayAwayAndTheirStonesShowUntilFound)
{
    // A barrel stone shows only when its barrel is broken and its stone bit is clear: rsBarrel1
    // answers to bit 5, so the third row hides it.
    BarrelRow const rows[] = {
        // rsBarrel4 is stone 7, found in every row but the first.
        {"all whole", 0, 0, true, false, true, true, false, true, true},
        {"b1 broken, its stone not found", BrokenBarrel(1), 1u << 7, false, true, true, true, false, true, true},
        {"b1 broken, its stone found", BrokenBarrel(1), (1u << 5) | (1u << 7), false, false, true, true, false, true,
         true},
        // b2's index is 6, the wardrobe's bit: it reads whole whatever that bit says.
        {"wardrobe open", L5::kWardrobeOpen.Mask(), 1u << 7, true, false, true, true, false, true, true},
        {"b4 and b5 broken, stone 7 found", BrokenBarrel(4) | BrokenBarrel(5), 1u << 7, true, false, true, false, false,
         false, true},
    };
    for (BarrelRow const& row : rows) {
        SCOPED_TRACE(row.what);
        EnterCastle(3, row.bits16, 0, true,
                    [&](game::GameSaveData& s) { s.Set(game::GameSaveData::kRuneStones, kZone, row.runeMask); });
        // The first barrel is visible in every row.
        EXPECT_EQ(Visible("b0"), true);
        EXPECT_EQ(Visible("b1"), row.b1);
        EXPECT_EQ(Visible("rsBarrel1"), row.stone1);
        EXPECT_EQ(Visible("b2"), row.b2);
        EXPECT_EQ(Visible("b4"), row.b4);
        EXPECT_EQ(Visible("rsBarrel4"), row.stone4);
        EXPECT_EQ(Visible("b5"), row.b5);
        // b2 hides no rune stone: the set-up leaves its target as placed.
        EXPECT_EQ(Visible("Key"), row.key);
        Leave();
    }
}

TEST_F(CastleSetUpTest, OnlyAreaFourListensToTheBushAndItsRustlePlays)
{
    // Area 4 with quest 17's kBearHidden: the bear is hidden and the bush plays its rustle.
    EnterCastle(4, 0, GetToTheTripletsQuest::kBearHidden.Mask(), true);
    ASSERT_NE(Base().GetBushListener(), nullptr);
    EXPECT_FALSE(Visible("MumBear"));
    EXPECT_EQ(SequenceOf("MumBearBush"), hv::HashString("BushRustle_CA"));
    device::ClearAudioRecords();
    // Only the first call pairs the "SoundFX" event with the bush's rustle name; the second
    // changes the sound name and the third the event name, and neither should start a sound.
    Base().AnimListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_BushRustling"));
    Base().AnimListenerCallback(nullptr, hv::HashString("SoundFX"), hv::HashString("SFX_Other"));
    Base().AnimListenerCallback(nullptr, hv::HashString("Other"), hv::HashString("SFX_BushRustling"));
    // Exactly one sound started, so the listener ignores the other two calls.
    EXPECT_EQ(Started(), Lines{"SFX_BushRustling"});
    // Leaving for another area drops the listener.
    Manager().OnTransitionToArena(3);
    // Passing area 3 to the manager's transition handler clears the bush listener.
    EXPECT_EQ(Base().GetBushListener(), nullptr);
    Leave();
}

} // namespace
} // namespace zone5test
