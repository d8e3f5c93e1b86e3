#include "engine/core/RandomExhaustiveList.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "device/Device.h"
#include "tests/support/DeviceFixture.h"

namespace {

using hv::GameHost;
using hv::RandomExhaustiveBase;
using hv::RandomExhaustiveList;

// Lists only need the program-wide generator, not a host instance; the fixture
// still resets the device so diagnostics can be observed.
class RandomListTest : public DeviceTest
{
protected:
    void TearDown() override
    {
        RandomExhaustiveBase::SetAllShufflingEnabled(true);
        DeviceTest::TearDown();
    }

    static RandomExhaustiveList<int>* Build(int n)
    {
        RandomExhaustiveList<int>* list = new RandomExhaustiveList<int>();
        for (int i = 0; i < n; ++i)
            list->Add(i);
        return list;
    }
};

TEST_F(RandomListTest, ShuffleMakesTheDocumentedDraws)
{
    RandomExhaustiveList<int> list;
    for (int i = 0; i < 5; ++i)
        list.Add(i);
    GameHost::SetRandomSeed(1234);
    list.Shuffle();

    // Same swaps done by hand from the same seed.
    std::vector<int> expected = {0, 1, 2, 3, 4};
    GameHost::SetRandomSeed(1234);
    for (uint32_t i = 1; i < expected.size(); ++i)
        std::swap(expected[i], expected[std::rand() % (i + 1)]);
    EXPECT_EQ(list.items, expected);
    EXPECT_EQ(list.GetPosition(), 0u);
}

TEST_F(RandomListTest, OneItemMakesNoDraw)
{
    RandomExhaustiveList<std::string> list;
    list.Add("only");
    GameHost::SetRandomSeed(5);
    list.Shuffle();
    int next = std::rand();
    GameHost::SetRandomSeed(5);
    EXPECT_EQ(std::rand(), next);  // the generator did not move
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.GetNext(), "only");
}

TEST_F(RandomListTest, EachItemOncePerPassThenSameOrderAgain)
{
    std::unique_ptr<RandomExhaustiveList<int>> list(Build(6));
    GameHost::SetRandomSeed(77);
    list->Shuffle();
    std::vector<int> pass;
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(list->IsExhausted());
        pass.push_back(list->GetNext());
    }
    EXPECT_TRUE(list->IsExhausted());
    std::vector<int> sorted = pass;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list->GetNext(), pass[0]);  // GetNext never reshuffles
    EXPECT_EQ(list->GetPosition(), 1u);
}

TEST_F(RandomListTest, RestoreReplaysOrderAndPosition)
{
    // An owner shuffled with a stored seed and handed out two items...
    std::unique_ptr<RandomExhaustiveList<int>> original(Build(8));
    GameHost::SetRandomSeed(4242);
    original->Shuffle();
    original->GetNext();
    original->GetNext();

    // ...then the device was switched off: two fresh lists restored from {2, 4242}.
    std::unique_ptr<RandomExhaustiveList<int>> a(Build(8));
    std::unique_ptr<RandomExhaustiveList<int>> b(Build(8));
    a->Restore(4242, 2);
    b->Restore(4242, 2);
    EXPECT_EQ(a->items, original->items);
    EXPECT_EQ(b->items, original->items);
    EXPECT_EQ(a->GetPosition(), 2u);
    for (int i = 0; i < 6; ++i) {
        int want = original->GetNext();
        EXPECT_EQ(a->GetNext(), want);
        EXPECT_EQ(b->GetNext(), want);
    }

    // Afterwards the generator no longer follows the stored seed.
    std::unique_ptr<RandomExhaustiveList<int>> c(Build(8));
    c->Restore(4242, 0);
    int afterRestore = std::rand();
    GameHost::SetRandomSeed(4242);
    for (int i = 1; i < 8; ++i)
        std::rand();
    EXPECT_NE(std::rand(), afterRestore);
}

TEST_F(RandomListTest, RestoreAtTheEndAndPastTheEnd)
{
    std::unique_ptr<RandomExhaustiveList<int>> reference(Build(4));
    reference->Restore(9, 0);

    std::unique_ptr<RandomExhaustiveList<int>> atEnd(Build(4));
    atEnd->Restore(9, 4);
    EXPECT_TRUE(atEnd->IsExhausted());
    EXPECT_EQ(atEnd->GetNext(), reference->items[0]);  // a new pass in the restored order

    device::ClearDebugLines();
    std::unique_ptr<RandomExhaustiveList<int>> damaged(Build(4));
    damaged->Restore(9, 1000);  // beyond the list: starts a new pass, never reads past the end
    EXPECT_EQ(damaged->GetPosition(), 0u);
    EXPECT_EQ(damaged->GetNext(), reference->items[0]);
    EXPECT_FALSE(device::DebugLines().empty());
}

TEST_F(RandomListTest, GlobalSwitchKeepsTheOrderOfAdding)
{
    RandomExhaustiveBase::SetAllShufflingEnabled(false);
    EXPECT_TRUE(RandomExhaustiveBase::ms_disableAllShuffling);
    std::unique_ptr<RandomExhaustiveList<int>> list(Build(5));
    list->Restore(31337, 3);
    EXPECT_EQ(list->items, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->GetNext(), 3);

    list->GetNext();
    list->Shuffle();  // does nothing, not even a reset
    EXPECT_EQ(list->GetPosition(), 5u);

    RandomExhaustiveBase::SetAllShufflingEnabled(true);
    list->shuffleEnabled = false;
    list->Shuffle();
    EXPECT_EQ(list->items, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RandomListTest, EmptyListIsSafe)
{
    RandomExhaustiveList<int> list;
    list.Shuffle();
    EXPECT_TRUE(list.IsExhausted());
    EXPECT_EQ(list.GetNext(), 0);
    list.Restore(1, 3);
    EXPECT_EQ(list.GetPosition(), 0u);
}

} // namespace
