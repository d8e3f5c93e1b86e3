/*
 * Checks the heroine's voice lists: each getter draws the next line of a shuffled pass rebuilt
 * from a position and a seed stored per list in the save. A call made when the position has
 * reached the list's size stores a new seed and starts a fresh pass, as does an out-of-range
 * position, which also logs one debug line. With shuffling off, lines come in array order. It also
 * checks that the shared touch sounds are made once and how the multi-tap counter's window closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RandomExhaustiveList.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/MultiTapAccumulator.h"
#include "tests/game/adventure/AdventureSaveFixture.h"

namespace {

using game::GameSaveData;
using game::TamsraVOs;

// Ties a list's enum to its getter and its lines; only the shuffling-off test depends on the order
// of entries.
struct ListCase {
    char const* name;
    TamsraVOs::eTamsraVOList list;
    std::string (*get)();
    std::vector<std::string> entries;
};

std::vector<ListCase> const& Lists()
{
    static std::vector<ListCase> const lists = {
        {"pickup",
         TamsraVOs::eItemPickup,
         &TamsraVOs::GetRandomItemPickupVO,
         {"KVHRVS0001", "KVHRVS0002", "KVHRVS0003", "KVHRVS0004", "KVHRVS0005", "KVHRVS0006"}},
        {"bow", TamsraVOs::eBow, &TamsraVOs::GetRandomBowVO, {"KVHRVS0001", "KVHRVS0101", "KVHRVS0009"}},
        {"guard", TamsraVOs::eGuardFlee, &TamsraVOs::GetRandomGuardFleeVO, {"KVHRVS0010", "KVHRVS0011", "KVHRVS0012"}},
        {"bear",
         TamsraVOs::eGrumvaldFlee,
         &TamsraVOs::GetRandomGrumvaldFleeVO,
         {"KVHR0293", "KVHRVS0014", "KVHRVS0015"}},
        {"not yet",
         TamsraVOs::eNotYet,
         &TamsraVOs::GetRandomNotYetVO,
         {"KVNA0888", "KVNA0889", "KVNA0890", "KVNA0891"}},
        {"mum",
         TamsraVOs::eMumResponse,
         &TamsraVOs::GetRandomMumResponseVO,
         {"SFX_MumResponse1", "SFX_MumResponse2", "SFX_MumResponse3", "SFX_MumResponse4", "SFX_MumResponse5"}},
    };
    return lists;
}

// TearDown turns shuffling back on, so a test that turns it off leaves no later test drawing in
// array order.
class VoiceListTest : public AdventureSaveTest {
protected:
    void TearDown() override
    {
        hv::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        AdventureSaveTest::TearDown();
    }
    static uint32_t Position(TamsraVOs::eTamsraVOList k)
    {
        return static_cast<uint32_t>(Save().Get(GameSaveData::kListPosition, k));
    }
    static uint32_t Seed(TamsraVOs::eTamsraVOList k)
    {
        return static_cast<uint32_t>(Save().Get(GameSaveData::kListSeed, k));
    }
    // Writing both records is how each test sets up a pass; Position and Seed read them back after
    // a draw.
    static void Store(TamsraVOs::eTamsraVOList k, uint32_t position, uint32_t seed)
    {
        Save().Set(GameSaveData::kListPosition, k, position);
        Save().Set(GameSaveData::kListSeed, k, seed);
    }
};

} // namespace

TEST_F(VoiceListTest, EachPassGivesEveryLineOnceAndTheWrapStoresANewSeed)
{
    for (ListCase const& c : Lists()) {
        // One seed has its top bit set, so it must come back whole through the save and the cast
        // in Seed.
        for (uint32_t seed : {1u, 77u, 0xDEADBEEFu}) {
            Store(c.list, 0, seed);
            std::vector<std::string> pass;
            for (size_t i = 0; i < c.entries.size(); ++i)
                pass.push_back(c.get());
            std::vector<std::string> sorted = pass, want = c.entries;
            std::sort(sorted.begin(), sorted.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(sorted, want) << c.name << " seed " << seed;
            // After a whole pass the position equals the size and the seed is unchanged: the wrap
            // waits for the next call.
            EXPECT_EQ(Position(c.list), c.entries.size());
            EXPECT_EQ(Seed(c.list), seed);

            // The next pass: a new seed, and again every line once, from its first call.
            Store(c.list, static_cast<uint32_t>(c.entries.size()), 0x5EED);
            std::vector<std::string> next;
            for (size_t i = 0; i < c.entries.size(); ++i)
                next.push_back(c.get());
            EXPECT_NE(Seed(c.list), 0x5EEDu) << c.name;
            std::sort(next.begin(), next.end());
            EXPECT_EQ(next, want) << c.name << ": a line came twice in the pass the wrap began";
        }
    }
}

TEST_F(VoiceListTest, TheWrapStartsAtPositionOneOfTheNewOrder)
{
    ListCase const& c = Lists()[0];
    // Position 6 of 6 forces a wrap on the first call, which must leave the position at 1, the
    // first line of the new order.
    Store(c.list, static_cast<uint32_t>(c.entries.size()), 3);
    std::string const first = c.get();
    EXPECT_EQ(Position(c.list), 1u);
    uint32_t const seed = Seed(c.list);
    // Rebuilding the pass from the stored seed puts the same line first.
    Store(c.list, 0, seed);
    EXPECT_EQ(c.get(), first);
}

TEST_F(VoiceListTest, TwoRecordsWithOneSeedAndPositionAgree)
{
    for (ListCase const& c : Lists()) {
        for (uint32_t position = 0; position < c.entries.size(); ++position) {
            // The draw depends only on the seed and position, so the same records at each position
            // must give the same line.
            Store(c.list, position, 4242);
            std::string const a = c.get();
            Store(c.list, position, 4242);
            EXPECT_EQ(c.get(), a) << c.name << " at " << position;
        }
    }
}

TEST_F(VoiceListTest, WithShufflingDisabledTheLinesComeInArrayOrderAndStartAgain)
{
    hv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    for (ListCase const& c : Lists()) {
        Store(c.list, 0, 99);
        std::vector<std::string> got;
        // Two draws past the end show the order starting again, with entries 0 and 1 after the
        // last.
        for (size_t i = 0; i < c.entries.size() + 2; ++i)
            got.push_back(c.get());
        std::vector<std::string> want = c.entries;
        want.push_back(c.entries[0]);
        want.push_back(c.entries[1]);
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_F(VoiceListTest, ADamagedPositionEndsThePass)
{
    // The "not yet" list has 4 lines, so position 1000 is out of range; the call must still give
    // one of its lines, store a new seed and position 1, and log exactly one line.
    ListCase const& c = Lists()[4];
    Store(c.list, 1000, 5);
    device::ClearDebugLines();
    std::string const line = c.get();
    EXPECT_NE(std::find(c.entries.begin(), c.entries.end(), line), c.entries.end());
    EXPECT_EQ(Position(c.list), 1u);
    EXPECT_NE(Seed(c.list), 5u);
    EXPECT_EQ(device::DebugLines().size(), 1u);
}

TEST_F(VoiceListTest, TheListsKeepTheirOwnRecords)
{
    Store(TamsraVOs::eBow, 0, 1);
    // The bow draw must move only the bow list's position, leaving the guard list at 2.
    Store(TamsraVOs::eGuardFlee, 2, 1);
    TamsraVOs::GetRandomBowVO();
    EXPECT_EQ(Position(TamsraVOs::eBow), 1u);
    EXPECT_EQ(Position(TamsraVOs::eGuardFlee), 2u);
    EXPECT_EQ(TamsraVOs::GetVectorOfIndexes(4), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(VoiceListTest, TheSharedTouchSoundsAreMadeOnce)
{
    // Each getter gives the same object on every call, and the two are different objects.
    EXPECT_EQ(TamsraVOs::GetMultiTap(), TamsraVOs::GetMultiTap());
    EXPECT_EQ(TamsraVOs::GetRubLoop(), TamsraVOs::GetRubLoop());
    EXPECT_NE(TamsraVOs::GetMultiTap(), TamsraVOs::GetRubLoop());
}

TEST(MultiTapAccumulator, TheWindowClosesOnlyWhenExceeded)
{
    // Touches add their counts: 1 then 2 make 3, and a request for at least 0 is always met.
    game::MultiTapAccumulator taps(1000);
    taps.Touch(1);
    taps.Touch(2);
    EXPECT_TRUE(taps.HasAtLeastnTouches(3));
    EXPECT_FALSE(taps.HasAtLeastnTouches(4));
    EXPECT_TRUE(taps.HasAtLeastnTouches(0));
    // Elapsed 1000 equals the window, so the count stays; one more unit would overflow it.
    taps.Update(1000);
    EXPECT_EQ(taps.GetTouches(), 3u) << "elapsed equal to the window keeps the count";
    EXPECT_FALSE(taps.WillOverflow(0));
    EXPECT_TRUE(taps.WillOverflow(1));
    // Elapsed 1001 exceeds the window, so both the count and the elapsed time go back to 0.
    taps.Update(1);
    EXPECT_EQ(taps.GetTouches(), 0u);
    EXPECT_EQ(taps.GetElapsed(), 0u);
    EXPECT_TRUE(taps.HasAtLeastnTouches(0));
    // Unsigned throughout: a huge step wraps as on the device instead of trapping.
    taps.Touch(-1);
    EXPECT_EQ(taps.GetTouches(), 0xFFFFFFFFu);
    taps.Reset();
    EXPECT_EQ(taps.GetTouches(), 0u);
}
