// The castle's base quest answering touches, multi-taps and drops on the objects that
// belong to no story.
#include <gtest/gtest.h>

#include "src/common/activity/adventure/interactables/Barrel.h"
#include "src/common/activity/adventure/quests/GetToTheTapestryRoomQuest.h"
#include "src/common/activity/adventure/quests/OpenTheTrophyRoomQuest.h"
#include "src/common/activity/shell/GameBadge.h"
#include "tests/game/zone5/Zone5Fixture.h"
#include "tests/support/QuestBitsNow.h"

namespace zone5test {
namespace {

using game::GetToTheTripletsQuest;
using game::Level5Quest;
using testsupport::QuestHas;
using testsupport::QuestSet;
using L5 = game::Level5Quest;
using TQ = game::GetToTheTripletsQuest;
using TR = game::OpenTheTrophyRoomQuest;
using TP = game::GetToTheTapestryRoomQuest;

class CastleTouchTest : public Zone5Test {
protected:
    static Lines Voices(Lines const& all)
    {
        Lines out;
        for (std::string const& s : all)
            if (s.compare(0, 2, "KV") == 0)
                out.push_back(s);
        return out;
    }
    // The script run out, then frames for a queued area change to finish.
    Lines Settle(int extra = 90)
    {
        Lines heard = RunScript();
        Frames(extra);
        return heard;
    }
};

struct GateRow {
    char const* what;
    unsigned long long bits17;
    bool held;
    Lines voices;
    uint32_t areaAfter;   // 1-based
    bool crossedAfter;
};

// Four cases against one gate: the bear not hidden yet, the first crossing, a crossing after the
// crossed bit is already set, and a held touch with the bear hidden.
TEST_F(CastleTouchTest, TheMoatGateOpensOnceTheBearHidesAndSpeaksTheFirstCrossingOnce)
{
    GateRow const rows[] = {
        {"bear not hidden", 0, false, {"KVHR0223"}, 5, false},
        {"first crossing", TQ::kBearHidden.Mask(), false, {"KVHR0229", "KVHR0230"}, 4, true},
        {"later crossing", (TQ::kBearHidden | TQ::kGateCrossed).Mask(), false, {}, 4, true},
        {"held: no crossing", TQ::kBearHidden.Mask(), true, {}, 5, false},
    };
    for (GateRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row enters area 4 afresh with its own quest 17 bits. The rows where nothing crosses
        // read the area back as 5 because GetCurrentArea is 1-based.
        EnterCastle(4, 0, row.bits17, true);
        // A walk target is set before the touch so the next check can show that the gate touch
        // cleared it.
        Scene()->SetWalkTarget(Agent("Moat"), 0);
        Touch("MoatGate", row.held);
        // The walk target is cleared at once, held or not.
        EXPECT_EQ(Scene()->GetWalkTarget(), nullptr);
        // Only a tap on a first crossing gets here. The crossed bit is not set at touch time; it
        // is set during Settle, when the heroine reaches the gate.
        if (!row.held && (row.bits17 & TQ::kGateCrossed.Mask()) == 0 && (row.bits17 & TQ::kBearHidden.Mask()) != 0) {
            EXPECT_FALSE(QuestHas(TQ::kGateCrossed)) << "set when reached";
        }
        // Settle's default 90 extra frames let the queued area change finish before the area and
        // the bits are read.
        Lines const heard = Voices(Settle());
        EXPECT_EQ(heard, row.voices);
        EXPECT_EQ(Scene()->GetCurrentArea(), row.areaAfter);
        // Bits(17) is read after the run. On the later crossing the bit was set on entry and stays
        // set, and nothing is spoken.
        EXPECT_EQ((Bits(17) & TQ::kGateCrossed.Mask()) != 0, row.crossedAfter);
        // Leave between rows, so the next EnterCastle starts from its own bits rather than the
        // previous row's result.
        Leave();
    }
}

TEST_F(CastleTouchTest, TheWardrobeTogglesAndIgnoresATapWhileItMoves)
{
    EnterCastle(0, 0, 0, false);
    Touch("Wardrobe");
    // The first tap sets the open bit and the opened bit together.
    EXPECT_EQ(Bits(16) & ((L5::kWardrobeOpen | L5::kWardrobeOpened).Mask()), (L5::kWardrobeOpen | L5::kWardrobeOpened).Mask());
    // One frame lets the opening animation get under way, so the next tap lands while the wardrobe
    // is moving.
    Frame();
    // Its opening runs: a second tap starts nothing.
    Touch("Wardrobe");
    // Unchanged bits show that the tap during the move neither closed the wardrobe nor toggled it
    // again.
    EXPECT_EQ(Bits(16) & ((L5::kWardrobeOpen | L5::kWardrobeOpened).Mask()), (L5::kWardrobeOpen | L5::kWardrobeOpened).Mask());
    Lines const opened = Settle(5);
    EXPECT_TRUE(Heard(opened, "SFX_DresserOpen"));
    EXPECT_TRUE(Visible("rsWardrobe"));
    // The tap after Settle lands on a wardrobe at rest, so this one closes it.
    Touch("Wardrobe");
    Lines const closed = Settle(5);
    EXPECT_TRUE(Heard(closed, "SFX_DresserClose"));
    EXPECT_FALSE(Heard(closed, "SFX_DresserOpen"));
    // Closing clears only the open bit. The opened bit stays, recording that the wardrobe was
    // opened at some point.
    EXPECT_EQ(Bits(16) & ((L5::kWardrobeOpen | L5::kWardrobeOpened).Mask()), L5::kWardrobeOpened.Mask());
    EXPECT_EQ(SequenceOf("Wardrobe"), hv::HashString("Dresser_Closes_CA"));
    Leave();
}

TEST_F(CastleTouchTest, TheLockedTrophyDoorRattlesThenTheNarratorSpeaksAndItLeadsOnOnceOpen)
{
    // Area 5 with quest 16 clear, so the trophy door starts locked and untried.
    EnterCastle(5, 0, 0, false);
    Touch("TrophyDoor");
    // The base quest claims the touch on a locked door.
    EXPECT_TRUE(Manager().HasHandledBaseCase());
    // Settle(0) adds no extra frames. The first touch rattles, plays KVHR0233 and sets
    // kTrophyTried.
    EXPECT_EQ(Spoken(Settle(0)), (Lines{"SFX_DoorRattle", "KVHR0233"}));
    EXPECT_EQ(Bits(16) & Level5Quest::kTrophyTried.Mask(), Level5Quest::kTrophyTried.Mask());
    Touch("TrophyDoor");
    // With kTrophyTried set, the rattle is followed by the narrator line KVNA0959b instead.
    EXPECT_EQ(Spoken(Settle(0)), (Lines{"SFX_DoorRattle", "KVNA0959b"}));
    // Open: the base quest leaves the touch alone.
    QuestSet(TR::kTrophyDoorOpen);
    Touch("TrophyDoor");
    // Once the door is open, the base quest neither claims the touch nor queues anything on the
    // zone's sequencer.
    EXPECT_FALSE(Manager().HasHandledBaseCase());
    EXPECT_TRUE(Base().GetSequencer().IsEmpty());
    Leave();
}

TEST_F(CastleTouchTest, TheTargetByteFillsFromItsSavedStartAndTheLastHitAwardsTheBadge)
{
    // The save hook runs before entry and presets byte 4 of kTargetsHit to 0xE0.
    EnterCastle(3, 0, 0, false, [](game::GameSaveData& s) { s.Set(game::GameSaveData::kTargetsHit, 4, 0xE0); });
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 4), 0xE0);
    Touch("Shootable7");
    // 0xE0 becomes 0xE4, so this target's hit ORs 0x04 into its byte.
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 4), 0xE4);
    EXPECT_FALSE(game::GameBadge::IsEarned(game::GameBadge::eGameBadge(29)));
    // The first shot's script is run out here. Without this, the next shot would be refused, as
    // the last case shows.
    Settle(0);
    // 0xFB lacks only 0x04, so the same hit fills the byte to 0xFF and the badge is awarded.
    Save().Set(game::GameSaveData::kTargetsHit, 4, 0xFB);
    Touch("Shootable7");
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 4), 0xFF);
    EXPECT_TRUE(game::GameBadge::IsEarned(game::GameBadge::eGameBadge(29)));
    // Busy: the next shot waits.
    Save().Set(game::GameSaveData::kTargetsHit, 4, 0xE0);
    // There is no Settle after the badge shot, so its script is still running, and the reset byte
    // stays at 0xE0.
    Touch("Shootable7");
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 4), 0xE0);
    Leave();
}

struct BreakRow {
    char const* what;
    char const* barrel;
    bool busy;
    unsigned long long bitsAfter;   // quest 16
    bool breaks;
    char const* shown;              // target shown by the zone's script, or null
};

TEST_F(CastleTouchTest, ABarrelBreaksOnItsOwnScriptAndReleasesItsTarget)
{
    BreakRow const rows[] = {
        {"b1: its rune stone", "b1", false, BrokenBarrel(1), true, "rsBarrel1"},
        // rsBarrel4 is stone 7, already found: nothing shows.
        {"b4: stone already found", "b4", false, BrokenBarrel(4), true, nullptr},
        // b2's index 6 is the wardrobe's bit: it breaks, records nothing, shows its target.
        {"b2: index 6", "b2", false, 0, true, "Key"},
        {"b0: no target", "b0", false, BrokenBarrel(0), true, nullptr},
        {"busy", "b1", true, 0, false, nullptr},
    };
    for (BreakRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // Every entry marks rune stone 7 as found in the save, which is why rsBarrel4 is never
        // shown in any row.
        EnterCastle(3, 0, 0, false,
                    [](game::GameSaveData& s) { s.Set(game::GameSaveData::kRuneStones, kZone, 1u << 7); });
        // Key is hidden first, so that the b2 row can prove that breaking b2 is what shows it.
        Base().EnableAgentFromScene("Key", false);
        game::AdventureCharacter* barrel = Agent(row.barrel);
        ASSERT_NE(barrel, nullptr);
        // Each barrel is put in its idle animation before the multi-tap.
        barrel->GetTileAnimation()->Play(hv::HashString("Barrel_Idle"), 0);
        if (row.busy)
            Base().SeqDelay(1000);
        Manager().OnMultiTap(*barrel);
        // An exact compare: rows expecting 0 prove that no quest 16 bit was recorded at all.
        EXPECT_EQ(Bits(16), row.bitsAfter);
        // The break is queued on the barrel's own utility sequencer, so it is non-empty exactly
        // when a break started.
        EXPECT_EQ(barrel->GetUtilitySequencer().IsEmpty(), !row.breaks);
        // The break does not hold up the zone.
        if (!row.busy && row.shown == nullptr) {
            EXPECT_TRUE(Base().GetSequencer().IsEmpty());
        }
        Lines const heard = Settle(30);
        EXPECT_EQ(Heard(heard, "SFX_BarrelBreaks"), row.breaks);
        EXPECT_EQ(Visible(row.barrel), !row.breaks);
        if (row.shown != nullptr) {
            EXPECT_TRUE(Visible(row.shown));
        }
        EXPECT_FALSE(Visible("rsBarrel4"));
        // Broken: a second multi-tap does nothing.
        if (row.breaks) {
            // A broken barrel ignores further multi-taps: its utility sequencer stays empty.
            Manager().OnMultiTap(*barrel);
            EXPECT_TRUE(barrel->GetUtilitySequencer().IsEmpty());
        }
        Leave();
    }
}

TEST_F(CastleTouchTest, AShortMultiTapOnABarrelGetsTheDefaultLine)
{
    EnterCastle(3, 0, 0, false);
    // A failed multi-tap on a barrel and another on the key together yield exactly one default
    // voice line.
    Manager().OnMultiTapFail(*Agent("b0"), 1);
    Manager().OnMultiTapFail(*Agent("Key"), 1);
    EXPECT_EQ(Voices(Settle(0)), Lines{"KVNAVS0002"});
    Leave();
}

struct ClaimRow {
    char const* what;
    int area;
    char const* name;
    bool storyRuns;
    unsigned long long bits19;
    bool notYet;
    bool walks;
};

TEST_F(CastleTouchTest, TheChairAndTheRedBookClaimTheirTouchAndWaitForTheirStories)
{
    ClaimRow const rows[] = {
        {"chair, story running", 1, "Chair", true, 0, true, false},
        {"chair, story over", 1, "Chair", false, 0, false, true},
        {"red book before its story", 5, "BookRed", false, 0, true, false},
        {"red book, its story started", 5, "BookRed", false, TP::kStarted.Mask(), false, true},
    };
    for (ClaimRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // Gate bits are set so the moat stage is past. The row's bits19 are written into quest 19
        // and storyRuns is passed to entry.
        EnterCastle(row.area, 0, (TQ::kBearHidden | TQ::kGateCrossed).Mask(), row.storyRuns, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kQuestConditions, 19, static_cast<int64_t>(row.bits19));
        });
        // Entry scripts are drained first, then the walk target is cleared, so the later check
        // sees only what the touch set.
        RunScript();
        Scene()->SetWalkTarget(nullptr, 0xFFFFFFFF);
        Touch(row.name);
        EXPECT_TRUE(Manager().HasHandledBaseCase());
        Lines const v = Voices(Settle(0));
        // The not-yet line must be a single voice clip within KVNA0888..KVNA0891 by string order;
        // for example, "KVNA0890" passes.
        EXPECT_EQ(v.size() == 1 && v[0] >= "KVNA0888" && v[0] <= "KVNA0891", row.notYet);
        // The heroine walks to the object only once its story no longer holds the touch back.
        EXPECT_EQ(Scene()->GetWalkTarget() == Agent(row.name), row.walks);
        Leave();
    }
}

} // namespace
} // namespace zone5test
