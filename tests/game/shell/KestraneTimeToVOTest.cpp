// Durations as the clips that say them, and as narration queued on a script.
#include "src/common/activity/shared/KestraneTimeToVO.h"

#include <climits>

#include <gtest/gtest.h>

#include "tests/game/shell/NarrationFixture.h"

namespace {

using Clips = std::vector<std::string>;

class KestraneTimeToVOTest : public NarrationTest {};

TEST_F(KestraneTimeToVOTest, DurationsAreSaidInOrderAndQueuedAsNarration)
{
    struct Case {
        int minutes;
        int seconds;
        Clips clips;
    };
    Case const cases[] = {
        {0, 0, {}},
        {1, 0, {"KVNA0670", "KVNAVS0103b"}},
        {2, 0, {"KVNA0671", "KVNAVS0104b"}},
        {2, 1, {"KVNA0671", "KVNAVS0104", "KVNA0670", "KVNAVS0105"}},
        {1, 1, {"KVNA0670", "KVNAVS0103", "KVNA0670", "KVNAVS0105"}},
        {0, 1, {"KVNA0670", "KVNAVS0105"}},
        {0, 30, {"KVNA0699", "KVNAVS0106"}},
        {0, 75, {"KVNA0744", "KVNAVS0106"}}, // not carried into minutes
        {100, 0, {"KVNA0769", "KVNAVS0104b"}},
        {1000, 59, {"KVNA0777b", "KVNAVS0104", "KVNA0728", "KVNAVS0106"}},
        // A part that no clip says, or a negative one: nothing at all.
        {1500, 0, {}},
        {2, 1500, {}},
        {-1, 30, {}},
        {2, -5, {}},
        {0, -5, {}},
        {INT_MIN, INT_MIN, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << ":" << c.seconds);
        game::KestraneTimeToVO time;
        EXPECT_EQ(time.GetTimeString(c.minutes, c.seconds), c.clips);
        time.SequenceTimeString(c.minutes, c.seconds, m_seq);
        EXPECT_EQ(Queued(), c.clips);
        m_seq.Empty();
    }
}

} // namespace
