// Which object a visit shows: a request, the developer setting and the save's order.
#include <set>
#include <vector>

#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveList.h"
#include "tests/game/a4/A4Fixture.h"

namespace {

using game::A4Scene;
using game::PTTObjects::PTTObject;

class A4ChoiceTest : public A4SceneTest {
protected:
    typedef game::GameSaveData D;

    void Requested(std::vector<uint32_t> const& objects)
    {
        for (uint32_t o = 0; o < 36; ++o)
            Save().Set(D::kA4Requested, o, 0);
        for (uint32_t o : objects)
            Save().Set(D::kA4Requested, o, 1);
    }
    uint32_t Choose(uint32_t forced = 36) { return A4Scene::ChooseObject(&Save(), forced); }
    // The order the stored seed rebuilds from the requested objects.
    std::vector<uint32_t> StoredOrder()
    {
        hv::RandomExhaustiveList<uint32_t> order;
        for (uint32_t o = 0; o < 36; ++o)
            if (Save().IsSet(D::kA4Requested, o))
                order.Add(o);
        order.Restore(static_cast<uint32_t>(Save().Get(D::kA4ListSeed)), 0);
        return order.items;
    }
};

TEST_F(A4ChoiceTest, RequestsAndTheSettingChooseWithoutTouchingTheOrder)
{
    struct Row {
        char const* name;
        uint32_t setting, request;
        std::vector<uint32_t> requested;
        uint32_t object;
        bool rowByteSet;
    } const rows[] = {
        {"nothing ever requested", 36, 36, {}, 24, false},
        {"a request for 0", 36, 0, {}, 0, true},
        {"the setting with a request", 5, 12, {3}, 12, true},
        {"the setting alone", 5, 36, {3}, 5, false},
        {"a request beyond the table is none", 36, 40, {}, 24, false},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.name);
        Requested(r.requested);
        Save().Set(D::kA4ListSeed, 777);
        Save().Set(D::kA4ListPosition, 1);
        Save().Set(D::kA4RequestedObject, r.request);
        EXPECT_EQ(Choose(r.setting), r.object);
        EXPECT_EQ(Save().Get(D::kA4RequestedObject), 36);
        EXPECT_EQ(Save().Get(D::kA4ListSeed), 777);
        EXPECT_EQ(Save().Get(D::kA4ListPosition), 1);
        bool const wasRequested = !r.requested.empty() && r.requested[0] == r.object;
        // "The setting alone" marks nothing.
        EXPECT_EQ(Save().IsSet(D::kA4Requested, r.object), r.rowByteSet || wasRequested);
    }
    // The next visit without a request may draw the object requested before.
    Requested({0});
    Save().Set(D::kA4ListPosition, 0);
    EXPECT_EQ(Choose(), 0u);
}

TEST_F(A4ChoiceTest, TwoCandidatesAlternateAcrossTheEndsOfOrders)
{
    Requested({7, 20});
    Save().Set(D::kA4ListSeed, 1);
    Save().Set(D::kA4ListPosition, 0);
    std::vector<uint32_t> shown;
    for (int visit = 0; visit < 12; ++visit) {
        shown.push_back(Choose());
        uint32_t const position = static_cast<uint32_t>(Save().Get(D::kA4ListPosition));
        ASSERT_LT(position, 2u);
        // A new order never starts with the object just shown, and the seed stored is
        // the one that makes it.
        if (position == 0) {
            EXPECT_NE(StoredOrder().front(), shown.back());
        }
    }
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << i;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 7u), 6);
}

TEST_F(A4ChoiceTest, OneCandidateIsShownEveryVisitWithAFreshSeed)
{
    Requested({30});
    Save().Set(D::kA4ListSeed, 5);
    Save().Set(D::kA4ListPosition, 0);
    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_EQ(Choose(), 30u);
        EXPECT_EQ(Save().Get(D::kA4ListPosition), 0);
        // The clock's seed (the manual clock stands still: every visit the same).
        EXPECT_EQ(Save().Get(D::kA4ListSeed), static_cast<int64_t>(static_cast<uint32_t>(device::CalendarSeconds())));
    }
}

TEST_F(A4ChoiceTest, AStoredOrderContinuesAndAPositionAtTheEndStartsAgain)
{
    Requested({1, 2, 3, 4});
    Save().Set(D::kA4ListSeed, 99);
    std::vector<uint32_t> const order = StoredOrder();
    struct Row {
        uint32_t position, index, after;
    } const rows[] = {{0, 0, 1}, {2, 2, 3}, {4, 0, 1}};
    for (Row const& r : rows) {
        Save().Set(D::kA4ListSeed, 99);
        Save().Set(D::kA4ListPosition, r.position);
        EXPECT_EQ(Choose(), order[r.index]) << r.position;
        EXPECT_EQ(Save().Get(D::kA4ListPosition), r.after);
        EXPECT_EQ(Save().Get(D::kA4ListSeed), 99);
    }
}

TEST_F(A4ChoiceTest, UsingUpAnOrderNeverWaitsOnTheClock)
{
    // Under the manual clock every retry the clock could give is the same second: the
    // new orders are drawn one after another until one starts elsewhere.
    Requested({0, 1, 2});
    for (uint32_t seed = 0; seed < 40; ++seed) {
        Save().Set(D::kA4ListSeed, seed);
        Save().Set(D::kA4ListPosition, 2);
        uint32_t const last = Choose();
        ASSERT_EQ(Save().Get(D::kA4ListPosition), 0);
        EXPECT_NE(StoredOrder().front(), last) << seed;
        // The stored order is the one the next visit plays.
        std::vector<uint32_t> const next = StoredOrder();
        EXPECT_EQ(Choose(), next[0]);
        EXPECT_EQ(Save().Get(D::kA4ListPosition), 1);
    }
}

} // namespace
