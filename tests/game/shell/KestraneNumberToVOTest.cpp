// Numbers as clip ids in the two spoken series.
#include "src/common/activity/shared/KestraneNumberToVO.h"

#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "src/common/activity/shared/EndInflectionVOStrategy.h"
#include "src/common/activity/shared/InflectionFunctor.h"
#include "src/common/activity/shared/MiddleInflectionVOStrategy.h"
#include "tests/support/DeviceFixture.h"

namespace {

using game::InflectionFunctor;
using game::KestraneNumberToVO;

// Each call wraps a new strategy object in its own shared_ptr, so converters made by separate
// calls share nothing.
KestraneNumberToVO Middle()
{
    return KestraneNumberToVO(
        boost::shared_ptr<KestraneNumberToVO::VOStrategy>(new game::MiddleInflectionVOStrategy()));
}
KestraneNumberToVO End()
{
    return KestraneNumberToVO(boost::shared_ptr<KestraneNumberToVO::VOStrategy>(new game::EndInflectionVOStrategy()));
}

TEST(KestraneNumberToVOTest, NumbersMapToTheirSeries)
{
    struct Case {
        int n;
        char const* middle;
        char const* end;
    };
    // Middle ids run from KVNA0778 at 0 up by one per number to 0877 at 99, then one per hundred
    // to 0886 at 900, then up by ten per thousand. End ids run from 0669 up to 0777 the same way,
    // and the thousands add a b to e suffix. Below 1000 a number drops to its hundred (150 and 100
    // share an id); above 1000 only whole thousands up to 4000 have one.
    Case const cases[] = {
        {0, "KVNA0778", "KVNA0669"},
        {1, "KVNA0779", "KVNA0670"},
        {42, "KVNA0820", "KVNA0711"},
        {99, "KVNA0877", "KVNA0768"},
        {100, "KVNA0878", "KVNA0769"},
        {150, "KVNA0878", "KVNA0769"},
        {200, "KVNA0879", "KVNA0770"},
        {250, "KVNA0879", "KVNA0770"},
        {900, "KVNA0886", "KVNA0777"},
        {999, "KVNA0886", "KVNA0777"},
        {1000, "KVNA0887", "KVNA0777b"},
        {2000, "KVNA0897", "KVNA0777c"},
        {3000, "KVNA0907", "KVNA0777d"},
        {4000, "KVNA0917", "KVNA0777e"},
        // Past the recorded clips, and below zero: nothing to say.
        {1001, "", ""},
        {1500, "", ""},
        {3999, "", ""},
        {4100, "", ""},
        {5000, "", ""},
        {INT_MAX, "", ""},
        {-1, "", ""},
        {-100, "", ""},
        {INT_MIN, "", ""},
    };
    KestraneNumberToVO const middle = Middle();
    KestraneNumberToVO const end = End();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(middle.GetVO(c.n), c.middle);
        EXPECT_EQ(end.GetVO(c.n), c.end);
        // The static builder, given the matching base constant, must give exactly what the
        // strategy objects give.
        EXPECT_EQ(InflectionFunctor::CreateSimpleVO(c.n, InflectionFunctor::kMiddleBase), c.middle);
        EXPECT_EQ(InflectionFunctor::CreateSimpleVO(c.n, InflectionFunctor::kEndBase), c.end);
    }
}

// Every number that has a clip has its own, and the two series never share one.
TEST(KestraneNumberToVOTest, SeriesAreDistinctAndComplete)
{
    std::set<std::string> middle;
    std::set<std::string> end;
    for (int n = 0; n <= 5000; ++n) {
        // There are 100 numbers below 100, 9 hundreds and 4 thousands, so 113 in all, the size
        // each set must reach if no two numbers share an id.
        bool const recorded = n <= 99 || (n <= 900 && n % 100 == 0) || (n % 1000 == 0 && n <= 4000);
        if (!recorded)
            continue;
        middle.insert(Middle().GetVO(n));
        end.insert(End().GetVO(n));
    }
    EXPECT_EQ(middle.size(), 113u);
    EXPECT_EQ(end.size(), 113u);
    for (std::string const& id : middle)
        EXPECT_EQ(end.count(id), 0u) << id;
    EXPECT_EQ(middle.count(""), 0u);
    EXPECT_EQ(end.count(""), 0u);
}

TEST(KestraneNumberToVOTest, CopiesShareTheStrategy)
{
    boost::shared_ptr<KestraneNumberToVO::VOStrategy> strategy(new game::EndInflectionVOStrategy());
    {
        KestraneNumberToVO const first(strategy);
        KestraneNumberToVO const second = first;
        // Three owners: the local pointer, first and second. The copy shares the strategy instead
        // of cloning it.
        EXPECT_EQ(strategy.use_count(), 3);
        EXPECT_EQ(second.GetVO(7), "KVNA0676");
    }
    EXPECT_EQ(strategy.use_count(), 1);
}

class KestraneNumberToVODeviceTest : public DeviceTest {};

TEST_F(KestraneNumberToVODeviceTest, WithoutAStrategyItSaysNothing)
{
    device::ClearDebugLines();
    // The extra parentheses keep the line from parsing as a function declaration.
    KestraneNumberToVO const none((boost::shared_ptr<KestraneNumberToVO::VOStrategy>()));
    EXPECT_EQ(none.GetVO(7), "");
    bool reported = false;
    // Without a strategy the converter reports it in the debug output as well as returning an
    // empty id.
    for (std::string const& line : device::DebugLines())
        reported = reported || line.find("no strategy") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
