// The six wardrobes of zone 1's area 3: restored on entry, opened by a multi-tap, closed
// by a tap, the bow taken on arrival, the ladybug's diagram once per press.
#include <string>
#include <vector>

#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/Level1Quest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "tests/game/zone1base/Zone1Fixture.h"

using L1 = game::Level1Quest;
using BH = game::BackHallQuest;

namespace zone1base {
namespace {

// Stone mask with bit 2 set (value 4), matching the RuneStoneWardrobe's "index" of 2 in the level.
// Passed as Room's `stones`, it marks that stone as found.
constexpr uint32_t kW1StoneBit = 1u << 2;         // "RuneStoneWardrobe" is index 2

// A sequencer step whose Update returns true on every frame. Tests append it to stand for a
// running script and clear it with Empty.
struct BusyStep : hvfw::SequencerItem {
    bool Update(uint32_t) override { return true; }
};

class Zone1WardrobeTest : public Zone1Test {
protected:
    // Area 3 with quest 1 over and nothing else running.
    static Zone1Save Room(unsigned long long wardrobeBits, unsigned long long q2 = 0, uint32_t stones = 0)
    {
        Zone1Save s;
        s.area = 3;
        s.complete = {1};
        // bits[0] holds quest 0's wardrobe-open bits. bits[2] holds quest 2's bits, which
        // BackHallQuest masks such as eBrokenBowTaken are read from.
        s.bits[0] = wardrobeBits;
        s.bits[2] = q2;
        s.runeStones = stones;
        return s;
    }
    // The current sequence hash of Wardrobe0 to Wardrobe5 in index order, with 0 for a missing
    // wardrobe.
    static std::vector<uint32_t> Looks()
    {
        std::vector<uint32_t> looks;
        for (int n = 0; n < 6; ++n)
            looks.push_back(Showing(game::Level1Quest::WardrobeName(n).c_str()));
        return looks;
    }
};

// Hashed with hv::HashString so they compare directly with what Showing returns.
uint32_t const kWClosed = hv::HashString("WardrobeClosed");
uint32_t const kWEmpty = hv::HashString("WardrobeEmpty");
uint32_t const kWBow = hv::HashString("WardrobeBowOpen");
uint32_t const kWLadybug = hv::HashString("WardrobeLadybug");

// Entry restores each wardrobe's look from quest 0's bits alone. Wardrobe 2 shows the bow unless
// quest 2 has the bow taken, wardrobe 4 shows the ladybug, and the rest show empty.
TEST_F(Zone1WardrobeTest, EntryShowsTheWardrobesTheBitsLeaveOpen)
{
    struct Row {
        char const* name;
        Zone1Save save;
        std::vector<uint32_t> looks;
        bool bowOpenedAfter;
        bool stoneShown;
        bool ladybugAfterScript;
    } const rows[] = {
        {"none open: the level's closed look, the stone hidden",
         Room(0),
         {kWClosed, kWClosed, kWClosed, kWClosed, kWClosed, kWClosed},
         false,
         false,
         false},
        {"bow wardrobe open, bow inside: quest 2 learns it even before it starts",
         Room(L1::eWardrobe2Open.Mask()),
         {kWClosed, kWClosed, kWBow, kWClosed, kWClosed, kWClosed},
         true,
         false,
         false},
        {"bow wardrobe open, bow taken",
         Room(L1::eWardrobe2Open.Mask(), BH::eBrokenBowTaken.Mask()),
         {kWClosed, kWClosed, kWEmpty, kWClosed, kWClosed, kWClosed},
         false,
         false,
         false},
        {"stone wardrobe open, stone still to find",
         Room(L1::eWardrobe3Open.Mask()),
         {kWClosed, kWClosed, kWClosed, kWEmpty, kWClosed, kWClosed},
         false,
         true,
         false},
        {"stone wardrobe open, stone found",
         Room(L1::eWardrobe3Open.Mask(), 0, kW1StoneBit),
         {kWClosed, kWClosed, kWClosed, kWEmpty, kWClosed, kWClosed},
         false,
         false,
         false},
        {"ladybug wardrobe open: the cupboard unlocks through the script",
         Room(L1::eWardrobe4Open.Mask()),
         {kWClosed, kWClosed, kWClosed, kWClosed, kWLadybug, kWClosed},
         false,
         false,
         true},
        {"the empty ones",
         Room((L1::eWardrobe0Open | L1::eWardrobe1Open | L1::eWardrobe5Open).Mask()),
         {kWEmpty, kWEmpty, kWClosed, kWClosed, kWClosed, kWEmpty},
         false,
         false,
         false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone1(row.save);
        EXPECT_EQ(Looks(), row.looks);
        // Entry sets quest 2's eBowWardrobeOpened only when the bow wardrobe is open and the bow
        // is still inside.
        EXPECT_EQ((Bits(2) & BH::eBowWardrobeOpened.Mask()) != 0, row.bowOpenedAfter);
        // Setting quest 2's bit does not start quest 2.
        EXPECT_FALSE(Manager().IsQuestInProgress(2));
        // The rune stone shows only when wardrobe 3 is open and the stone's bit is not yet in
        // runeStones.
        EXPECT_EQ(Visible("RuneStoneWardrobe"), row.stoneShown);
        // The entry's frames have run the script already.
        RunScript();
        EXPECT_EQ(Base()->IsLadybugCupboardUnlocked(), row.ladybugAfterScript);
        Leave();
    }
}

// Each row starts with every wardrobe closed. What the wardrobe holds picks its new look and its
// line: "KVHRVS0029" for empty, "KVHRVS0053" for the bow, and no line for the stone or the
// ladybug.
TEST_F(Zone1WardrobeTest, AMultiTapOpensAClosedWardrobeByWhatItHolds)
{
    struct Row {
        char const* name;
        int n;
        Zone1Save save;
        uint32_t look;
        std::vector<std::string> clips;
        bool stoneShown;
    } const rows[] = {
        {"an empty one", 0, Room(0), kWEmpty, {"SFX_WardrobeOpen", "KVHRVS0029"}, false},
        {"the bow inside", 2, Room(0), kWBow, {"SFX_WardrobeOpen", "KVHRVS0053"}, false},
        {"the bow gone", 2, Room(0, BH::eBrokenBowTaken.Mask()), kWEmpty, {"SFX_WardrobeOpen", "KVHRVS0029"}, false},
        {"the stone to find: shown, nothing said", 3, Room(0), kWEmpty, {"SFX_WardrobeOpen"}, true},
        {"the stone found already", 3, Room(0, 0, kW1StoneBit), kWEmpty, {"SFX_WardrobeOpen", "KVHRVS0029"}, false},
        {"the ladybug", 4, Room(0), kWLadybug, {"SFX_WardrobeOpen"}, false},
        {"the last empty one", 5, Room(0), kWEmpty, {"SFX_WardrobeOpen", "KVHRVS0029"}, false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone1(row.save);
        std::string const name = game::Level1Quest::WardrobeName(row.n);
        Manager().OnMultiTap(*Agent(name.c_str()));
        EXPECT_EQ(Showing(name.c_str()), row.look);
        // Room(0) starts with no bits, so after the tap quest 0 holds exactly this wardrobe's bit.
        EXPECT_EQ(Bits(0), game::Level1Quest::WardrobeBit(row.n).Mask());
        EXPECT_EQ(Visible("RuneStoneWardrobe"), row.stoneShown);
        // The multi-tap sets quest 2's bow-opened bit only in the row where the bow appears.
        EXPECT_EQ((Bits(2) & BH::eBowWardrobeOpened.Mask()) != 0, row.look == kWBow);
        RunScript();
        // The opening sound comes first, followed by the line if there is one.
        EXPECT_EQ(Clips(), row.clips);
        // The ladybug cupboard unlocks only when wardrobe 4 is opened.
        EXPECT_EQ(Base()->IsLadybugCupboardUnlocked(), row.n == 4);
        // A second multi-tap on an open wardrobe does nothing.
        device::ClearAudioRecords();
        // The wardrobe's bit is already set, so this tap finds it open.
        Manager().OnMultiTap(*Agent(name.c_str()));
        RunScript();
        EXPECT_TRUE(Clips().empty());
        Leave();
    }
}

// While the busy step is queued, a multi-tap neither sets a bit nor changes the look. After Empty,
// a multi-tap on the rune stone, which is not a wardrobe, sets no bit either.
TEST_F(Zone1WardrobeTest, AMultiTapWhileAScriptRunsOrOnAnotherNameDoesNothing)
{
    EnterZone1(Room(0));
    Base()->GetSequencer().AppendItem(new BusyStep());
    Manager().OnMultiTap(*Agent("Wardrobe0"));
    EXPECT_EQ(Bits(0), 0u);
    EXPECT_EQ(Showing("Wardrobe0"), kWClosed);
    Base()->GetSequencer().Empty();
    Manager().OnMultiTap(*Agent("RuneStoneWardrobe"));
    EXPECT_EQ(Bits(0), 0u);
}

// Every touch or hold on an open wardrobe is claimed as the base case, even when it changes
// nothing. A tap closes the wardrobe, except that a tap on the bow sends her to pick the bow up.
TEST_F(Zone1WardrobeTest, TouchesOnOpenWardrobesAreClaimed)
{
    hv::Vector2 const p;
    struct Row {
        char const* name;
        Zone1Save save;
        int n;
        bool held;
        bool busy;
        unsigned long long bitsAfter;
        uint32_t lookAfter;
        std::vector<std::string> clips;
        size_t walks;
    } const rows[] = {
        {"a tap closes an empty one", Room(L1::eWardrobe0Open.Mask()), 0, false, false, 0, kWClosed, {"SFX_WardrobeClose"}, 0},
        {"a hold leaves it open", Room(L1::eWardrobe0Open.Mask()), 0, true, false, L1::eWardrobe0Open.Mask(), kWEmpty, {}, 0},
        {"a tap during a script leaves it open",
         Room(L1::eWardrobe0Open.Mask()),
         0,
         false,
         true,
         L1::eWardrobe0Open.Mask(),
         kWEmpty,
         {},
         0},
        {"a tap on the bow sends her for it",
         Room(L1::eWardrobe2Open.Mask()),
         2,
         false,
         false,
         L1::eWardrobe2Open.Mask(),
         kWBow,
         {},
         1},
        {"a hold on the bow does not", Room(L1::eWardrobe2Open.Mask()), 2, true, false, L1::eWardrobe2Open.Mask(), kWBow, {}, 0},
        {"the bow taken: the bow wardrobe closes",
         Room(L1::eWardrobe2Open.Mask(), BH::eBrokenBowTaken.Mask()),
         2,
         false,
         false,
         0,
         kWClosed,
         {"SFX_WardrobeClose"},
         0},
        {"the stone wardrobe closes", Room(L1::eWardrobe3Open.Mask()), 3, false, false, 0, kWClosed, {"SFX_WardrobeClose"}, 0},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterZone1(row.save);
        // The entry's script runs out and its clips are cleared, so only the touch's sounds are
        // compared.
        RunScript();
        device::ClearAudioRecords();
        std::string const name = game::Level1Quest::WardrobeName(row.n);
        if (row.busy)
            Base()->GetSequencer().AppendItem(new BusyStep());
        if (row.held)
            Manager().OnHeld(*Agent(name.c_str()), p);
        else
            Manager().OnTouch(*Agent(name.c_str()), p);
        EXPECT_TRUE(Manager().HasHandledBaseCase());
        EXPECT_EQ(Bits(0), row.bitsAfter);
        EXPECT_EQ(Showing(name.c_str()), row.lookAfter);
        // The number of GoPickUp steps queued; it is 1 only for a tap on the bow while the bow is
        // still inside.
        EXPECT_EQ(StepsOf<game::GoPickUpSeqItem>(), row.walks);
        // The busy and walking rows are emptied instead of run, so their clips are not checked.
        if (row.busy || row.walks != 0) {
            Base()->GetSequencer().Empty();
        } else {
            RunScript();
            EXPECT_EQ(Clips(), row.clips);
        }
        Leave();
    }
}

TEST_F(Zone1WardrobeTest, TheClosingSoundPlays)
{
    EnterZone1(Room(L1::eWardrobe5Open.Mask()));
    Manager().OnTouch(*Agent("Wardrobe5"), hv::Vector2());
    RunScript();
    EXPECT_EQ(Clips(), (std::vector<std::string>{"SFX_WardrobeClose"}));
    EXPECT_EQ(Showing("Wardrobe5"), kWClosed);
    // Closed, it shows closed again on the next entry.
    unsigned long long const bits = Bits(0);
    EXPECT_EQ(bits, 0u);
    Leave();
    EnterZone1(Room(bits));
    EXPECT_EQ(Looks(), (std::vector<uint32_t>{kWClosed, kWClosed, kWClosed, kWClosed, kWClosed, kWClosed}));
}

TEST_F(Zone1WardrobeTest, TheLadybugDiagramOpensOncePerPress)
{
    EnterZone1(Room(L1::eWardrobe4Open.Mask()));
    // The entry's script has unlocked the cupboard again.
    RunScript();
    ASSERT_TRUE(Base()->IsLadybugCupboardUnlocked());
    // A press, then the repeats of a hold: one launch. The press is answered even while a
    // script runs.
    Base()->GetSequencer().AppendItem(new BusyStep());
    Manager().OnTouch(*Agent("Wardrobe4"), hv::Vector2());
    // Five hold repeats follow the press, and none of them adds a launch.
    for (int i = 0; i < 5; ++i)
        Manager().OnHeld(*Agent("Wardrobe4"), hv::Vector2());
    EXPECT_EQ(StepsOf<game::TransitionToMiniGameSeqItem>(), 1u);
    EXPECT_TRUE(Manager().HasHandledBaseCase());
    // Launching the diagram leaves the wardrobe open with its ladybug look.
    EXPECT_EQ(Bits(0), L1::eWardrobe4Open.Mask());
    EXPECT_EQ(Showing("Wardrobe4"), kWLadybug);
    Base()->GetSequencer().Empty();
}

// Arriving at the open bow wardrobe disables its highlight, plays one special animation, leaves
// the wardrobe empty, and puts "BrokenBowAndArrow" in the satchel.
TEST_F(Zone1WardrobeTest, ReachingTheBowWardrobeTakesTheBow)
{
    EnterZone1(Room(L1::eWardrobe2Open.Mask()));
    Manager().OnReachedCharacter(*Agent("Wardrobe2"), 0);
    EXPECT_TRUE(Agent("Wardrobe2")->IsHighlightingDisabled());
    EXPECT_EQ(StepsOf<game::PlaySpecialAnimationSeqItem>(), 1u);
    // Runs longer than the default 6000 so the animation's script can finish.
    RunScript(10000);
    EXPECT_EQ(Showing("Wardrobe2"), kWEmpty);
    game::AbstractAdventureInventory& satchel = Scene()->GetInventory();
    // FindByName returns an index below the list size only when the item is there.
    EXPECT_LT(satchel.FindByName("BrokenBowAndArrow"), satchel.GetListSize());
    // Once taken (quest 2's bit), arriving there again does nothing.
    Leave();
    // Quest 2's eBrokenBowTaken bit alone marks the bow as taken on this second entry.
    EnterZone1(Room(L1::eWardrobe2Open.Mask(), BH::eBrokenBowTaken.Mask()));
    Manager().OnReachedCharacter(*Agent("Wardrobe2"), 0);
    EXPECT_EQ(ScriptSteps(), 0u);
}

} // namespace
} // namespace zone1base
