/*
 * Takes the rune stones placed in zone 5 through the interactables harness and checks what a take
 * writes, shows and says. SetUp writes six stones into the level: a duplicate index, two indices
 * outside 0 to 19 and one with a name other than Idle. EnterWith seeds the per-zone kRuneStones
 * words before entering zone index 4. Take settles the scene, clears the audio record, fires
 * OnReached and settles again, so Started, Lines and the save reflect that one pick-up. Word reads
 * a zone's bitmask back for the bit, counter and badge checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/Device.h"
#include "src/common/activity/adventure/interactables/RuneStone.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/game/interactables/InteractablesFixture.h"

namespace {

using game::AdventureItem;
using game::GameBadge;
using game::GameSaveData;
using game::RuneStone;
using interacttest::Attr;
using interacttest::AttrName;
using interacttest::Placed;

// Places a RuneStone at height 420 with its id, animation name and index attributes.
content::LevelEntry StoneEntry(char const* id, int32_t index, int x, char const* name = "Idle")
{
    return Placed("RuneStone", x, 420, {AttrName("id", id), AttrName("name", name), Attr("index", index)});
}

class RuneStoneTest : public interacttest::InteractablesTest {
protected:
    void SetUp() override
    {
        InteractablesTest::SetUp();
        // Dup shares index 5 with S5, so one save bit governs both. Neg and Twenty fall outside
        // the zone's twenty bits, and Odd carries a name other than Idle.
        WriteZone5(interacttest::PlacedLevel({StoneEntry("S0", 0, 200), StoneEntry("S5", 5, 250),
                                              StoneEntry("Dup", 5, 300), StoneEntry("Neg", -1, 350),
                                              StoneEntry("Twenty", 20, 400), StoneEntry("Odd", 3, 450, "Shiny")}));
        // Cleared after the level is written so Reports counts only what entering the zone prints.
        device::ClearDebugLines();
    }
    // Zone 5 with the five zones' words as given.
    void EnterWith(std::vector<uint32_t> const& words)
    {
        // Each word goes to the kRuneStones slot of zone z, counted from zero, so words[4] is the
        // word of the zone entered.
        EnterZone(4, [&words](GameSaveData& s) {
            for (uint32_t z = 0; z < words.size(); ++z)
                s.Set(GameSaveData::kRuneStones, z, words[z]);
        });
    }
    void Settle(int n = 600)
    {
        for (int i = 0; i < n; ++i) {
            // Returns at the first frame where the scene script, quests and heroine are all idle.
            // After n frames it returns without failing, leaving the expectations to catch a stuck
            // scene.
            if (Scene()->GetSceneSequencer().IsEmpty() && !Scene()->IsAnyQuestBusy() &&
                Walker().GetSequencer().IsEmpty() && !Walker().IsWalking())
                return;
            Frame();
        }
    }
    // The heroine arrives at the stone and takes it.
    void Take(RuneStone& stone)
    {
        Settle();
        // Cleared after the first settle, so sounds from entering the zone stay out of Started.
        device::ClearAudioRecords();
        stone.OnReached();
        Settle();
    }
    static uint32_t Word(uint32_t zone) { return static_cast<uint32_t>(Save().Get(GameSaveData::kRuneStones, zone)); }
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        // Keeps only the started names that begin with KV, so effects such as SFX_Collected drop
        // out.
        for (std::string const& s : Started())
            if (s.compare(0, 2, "KV") == 0)
                out.push_back(s);
        return out;
    }
    // A stone counts as shown only when it is both drawn and collidable.
    static bool Shown(RuneStone& s) { return s.GetTileAnimation()->m_bVisible && s.IsCollidable(); }
    static int Reports(std::string const& what)
    {
        int n = 0;
        for (std::string const& line : device::DebugLines())
            n += line.find(what) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Twenty low bits set: every stone of one zone found.
constexpr uint32_t kAll = 0xFFFFFu;

TEST_F(RuneStoneTest, TheFirstStoneEverSpeaksTwiceAndAwardsTheBadge)
{
    EnterWith({0, 0, 0, 0, 0});
    RuneStone* stone = Named<RuneStone>("S0");
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(Shown(*stone));
    EXPECT_EQ(stone->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Idle"));
    Take(*stone);
    EXPECT_EQ(stone->GetStateId(), AdventureItem::kPickup);
    // From an empty save, index 0 sets bit 0 of zone 4's word, giving 1.
    EXPECT_EQ(Word(4), 1u);
    EXPECT_TRUE(GameBadge::IsEarned(GameBadge::eBadgeRuneStones));
    EXPECT_FALSE(GameBadge::IsEarned(GameBadge::eBadgeRuneStones2));
    ASSERT_NE(Scene()->GetRuneCounter(), nullptr);
    EXPECT_EQ(Scene()->GetRuneCounter()->GetCount(), 1);
    std::vector<std::string> const started = Started();
    EXPECT_NE(std::find(started.begin(), started.end(), "SFX_Collected"), started.end());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"KVHRVS0022", "KVNAVS0011"}));
    // Never into the satchel; after its pick-up it is gone from sight, still in the area.
    for (unsigned k = 0; k < 5; ++k)
        EXPECT_EQ(Scene()->GetInventory().at(k), nullptr);
    // Visibility is checked only after 30 more frames, and the stone is still registered under its
    // id.
    Frames(30);
    EXPECT_FALSE(stone->GetTileAnimation()->m_bVisible);
    EXPECT_FALSE(stone->IsCollidable());
    EXPECT_FALSE(stone->IsQueuedDeletion());
    EXPECT_EQ(Named<RuneStone>("S0"), stone);
}

TEST_F(RuneStoneTest, MilestonesOfTheZoneAndOfAllZones)
{
    // The words give the counts before each take. The zone's 20th: zone 4 holds 19 bits (all but
    // bit 5), so S5 makes 20. The 50th: 20+20+9 = 49, so S0 makes 50 with a zone count of 1. The
    // 100th: 80+19 = 99, so S0 makes 100 and completes the zone. A 7th: 2+4 = 6, and bit 0 joins
    // 0xF0 for a zone count of 5.
    struct Case {
        char const* name;
        std::vector<uint32_t> words;
        char const* stone;
        int counter;
        GameBadge::eGameBadge badge; // eBadgeEveryBadge: none of the three
        std::vector<std::string> lines;
    } const cases[] = {
        {"the zone's 20th", {1, 0, 0, 0, kAll & ~(1u << 5)}, "S5", 20, GameBadge::eBadgeEveryBadge, {"KVNAVS0008"}},
        {"the 50th in all", {kAll, kAll, 0x1FF, 0, 0}, "S0", 1, GameBadge::eBadgeRuneStones2, {}},
        {"the 100th, the zone's 20th too", {kAll, kAll, kAll, kAll, kAll & ~1u}, "S0", 20,
         GameBadge::eBadgeRuneStones3, {"KVNAVS0008"}},
        {"a 7th", {3, 0, 0, 0, 0xF0}, "S0", 5, GameBadge::eBadgeEveryBadge, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EnterWith(c.words);
        RuneStone* stone = Named<RuneStone>(c.stone);
        ASSERT_NE(stone, nullptr);
        GameBadge::eGameBadge const badges[] = {GameBadge::eBadgeRuneStones, GameBadge::eBadgeRuneStones2,
                                                GameBadge::eBadgeRuneStones3};
        bool before[3];
        for (int k = 0; k < 3; ++k)
            before[k] = GameBadge::IsEarned(badges[k]);
        Take(*stone);
        EXPECT_EQ(Scene()->GetRuneCounter()->GetCount(), c.counter);
        EXPECT_EQ(Lines(), c.lines);
        // The save keeps the badges of earlier cases: only what this stone awarded counts.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(GameBadge::IsEarned(badges[k]) && !before[k], badges[k] == c.badge) << badges[k];
    }
}

TEST_F(RuneStoneTest, AFoundStoneStaysHiddenWhenItsAreaLoadsAgain)
{
    // Only bit 5 of zone 4 is set, so S5 and Dup (both index 5) start hidden while S0 is shown.
    EnterWith({0, 0, 0, 0, 1u << 5});
    RuneStone* s5 = Named<RuneStone>("S5");
    RuneStone* dup = Named<RuneStone>("Dup");
    RuneStone* s0 = Named<RuneStone>("S0");
    ASSERT_TRUE(s5 != nullptr && dup != nullptr && s0 != nullptr);
    EXPECT_FALSE(s5->GetTileAnimation()->m_bVisible);
    EXPECT_FALSE(s5->IsCollidable());
    EXPECT_FALSE(Shown(*dup));
    EXPECT_TRUE(Shown(*s0));
    Take(*s0);
    // Going to arena 2 and back to 1 reloads the area, so Named must be asked again for S0.
    Scene()->TransitionToArena(2, hv::HashString("Tamsra_0"), hv::Vector2(), 1);
    Settle();
    Scene()->TransitionToArena(1, hv::HashString("Tamsra_0"), hv::Vector2(), 1);
    Settle();
    s0 = Named<RuneStone>("S0");
    ASSERT_NE(s0, nullptr);
    EXPECT_FALSE(Shown(*s0));
    // The reloaded stone is idle yet hidden, so the saved bit hides it rather than the pick-up
    // state.
    EXPECT_EQ(s0->GetStateId(), AdventureItem::kIdle);
}

TEST_F(RuneStoneTest, AStoneOutsideTheZonesTwentyIsReportedOnceAndNeverCounted)
{
    EnterWith({0, 0, 0, 0, 0});
    // The -1 index is printed as an unsigned 32-bit value, and each bad index is reported once on
    // entering.
    EXPECT_EQ(Reports("RuneStone: index 4294967295 is not one of"), 1);
    EXPECT_EQ(Reports("RuneStone: index 20 is not one of"), 1);
    for (char const* id : {"Neg", "Twenty"}) {
        SCOPED_TRACE(id);
        RuneStone* stone = Named<RuneStone>(id);
        ASSERT_NE(stone, nullptr);
        EXPECT_FALSE(stone->HasValidIndex());
        EXPECT_FALSE(Shown(*stone));
        // Taken all the same (a quest's doing): no bit, no counter, no line, no badge.
        Take(*stone);
        // All five zone words must stay zero after the take.
        for (uint32_t z = 0; z < 5; ++z)
            EXPECT_EQ(Word(z), 0u);
        EXPECT_TRUE(Lines().empty());
        EXPECT_FALSE(GameBadge::IsEarned(GameBadge::eBadgeRuneStones));
    }
}

TEST_F(RuneStoneTest, AStoneNamedOtherThanIdleIsIdle)
{
    EnterWith({0, 0, 0, 0, 0});
    RuneStone* odd = Named<RuneStone>("Odd");
    ASSERT_NE(odd, nullptr);
    // The Shiny name attribute is replaced by Idle, with one report of it.
    EXPECT_EQ(odd->GetItemName(), "Idle");
    EXPECT_EQ(odd->GetTileAnimation()->GetCurrentSequenceHash(), hv::HashString("Idle"));
    EXPECT_EQ(Reports("is not \"Idle\""), 1);
    EXPECT_EQ(RuneStone::GetNameFromHash(hv::HashString("Idle")), "Idle");
}

} // namespace
