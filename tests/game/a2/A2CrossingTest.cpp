// The one line test every shot uses: an arrow's line against an upright piece of the
// range, with half a pixel of slack on the piece's x range only.
#include <gtest/gtest.h>

#include <utility>

#include "src/common/activity/minigames/a2/A2Crossing.h"

namespace {

hv::Vector2 Pt(double x, double y)
{
    return hv::Vector2(hv::Fixed::FromRaw(static_cast<int32_t>(x * 65536)),
                       hv::Fixed::FromRaw(static_cast<int32_t>(y * 65536)));
}

TEST(A2CrossingTest, SegmentRows)
{
    struct Case {
        char const* name;
        hv::Vector2 o, a, p, q;
        bool crosses;
    };
    // A level arrow 47 pixels long whose head is at x 210.
    auto level = [](double y) { return std::make_pair(Pt(163, y), Pt(210, y)); };
    Case const cases[] = {
        {"upright, through the middle", level(75).first, level(75).second, Pt(200, 50), Pt(200, 100), true},
        {"exactly at the top", level(50).first, level(50).second, Pt(200, 50), Pt(200, 100), true},
        {"exactly at the bottom", level(100).first, level(100).second, Pt(200, 50), Pt(200, 100), true},
        {"a raw unit above the top", level(50 - 1.0 / 65536).first, level(50 - 1.0 / 65536).second, Pt(200, 50),
         Pt(200, 100), false},
        // Leaning pieces: the crossing at y 75 lies 0.5 and 0.6 left of the upper end's x.
        {"0.5 left of the piece", level(75).first, level(75).second, Pt(200, 50), Pt(199, 100), true},
        {"0.6 left of the piece", level(75).first, level(75).second, Pt(200, 50), Pt(198.8, 100), false},
        {"upright arrow, upright piece", Pt(200, 120), Pt(200, 30), Pt(200, 50), Pt(200, 100), false},
        {"head left of its origin", Pt(250, 75), Pt(190, 75), Pt(200, 50), Pt(200, 100), false},
        {"head short of the piece", Pt(150, 75), Pt(199, 75), Pt(200, 50), Pt(200, 100), false},
        {"falling through", Pt(170, 60), Pt(215, 80), Pt(200, 50), Pt(200, 100), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::ArrowCrossesSegment(c.o, c.a, c.p, c.q, true), c.crosses) << "dividing first";
        EXPECT_EQ(game::ArrowCrossesSegment(c.o, c.a, c.p, c.q, false), c.crosses) << "multiplying first";
    }
}

TEST(A2CrossingTest, SlopeIsTheArrowLinesRiseOverRunWithYUp)
{
    float slope = 99.0f;
    ASSERT_TRUE(game::ArrowCrossesSegment(Pt(170, 60), Pt(215, 80), Pt(200, 50), Pt(200, 100), true, &slope));
    EXPECT_FLOAT_EQ(slope, -20.0f / 45.0f);
    slope = 99.0f;
    ASSERT_TRUE(game::ArrowCrossesSegment(Pt(163, 75), Pt(210, 75), Pt(200, 50), Pt(200, 100), true, &slope));
    EXPECT_EQ(slope, 0.0f);
}

} // namespace
