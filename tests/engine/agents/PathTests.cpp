/*
 * Checks how hv::Path reads a path from whitespace-separated text and what it answers afterwards.
 * Each test builds the text with LevelWriter::PathText or writes it by hand, feeds it through an
 * istringstream to Initialise, then queries points, triggers, interpolation and the parameter
 * helpers. Tables of cases drive interpolation along the straight three-point path and the
 * malformed inputs. A malformed input must leave the path empty, log one debug line and still
 * consume its words, so that a following path on the same stream reads.
 */
#include "tests/engine/agents/AgentsTestSupport.h"
#include "tests/support/FixedPointHelpers.h"

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/core/Path.h"
#include "tests/support/content/LevelWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using content::LevelPath;
using content::LevelWriter;

using fixedtest::Raw;

// (0,0) length 0, (10,0) length 10, (20,0) length 20; values 0, 5, 10.
LevelPath Straight()
{
    // The triggers are (parameter, id) pairs with the larger parameter first; the reading test
    // expects them back in this order, not sorted by parameter.
    LevelPath p;
    p.points = { { 0, 0, 1, 0, 0, 0 }, { 10, 0, 1, 0, 5, 10 }, { 20, 0, 1, 0, 10, 20 } };
    p.triggers = { { 15, 7 }, { 3, 9 } };
    return p;
}

// Wraps the text in a stream so a test can read a path from a literal, and returns Initialise's
// success flag.
bool ReadPath(hv::Path& path, std::string const& text)
{
    std::istringstream in(text);
    return path.Initialise(in);
}

TEST(Path, ReadsPointsAndTriggersInFileOrder)
{
    hv::Path path;
    ASSERT_TRUE(ReadPath(path, LevelWriter::PathText(Straight())));
    ASSERT_EQ(path.GetNumPoints(), 3u);
    EXPECT_EQ(path.GetPoint(1).m_vPosition.x, hv::Fixed(10));
    EXPECT_EQ(path.GetPoint(2).m_rValue, hv::Fixed(10));
    // The arc length, 20, equals the last point's cumulative length.
    EXPECT_EQ(path.GetArcLength(), hv::Fixed(20));
    ASSERT_EQ(path.GetTriggers().size(), 2u);
    EXPECT_EQ(path.GetTriggers()[0].m_rParameter, hv::Fixed(15));
    EXPECT_EQ(path.GetTriggers()[0].m_uId, 7u);
    EXPECT_EQ(path.GetTriggers()[1].m_uId, 9u);
}

// One row: the parameter, the expected x and the expected value, all as raw fixed-point numbers
// where 0x10000 is 1.0.
struct InterpolateCase {
    int32_t tRaw;
    int32_t xRaw;
    int32_t valueRaw;
};

class PathInterpolate : public ::testing::TestWithParam<InterpolateCase> {};

TEST_P(PathInterpolate, StraightPath)
{
    InterpolateCase const& c = GetParam();
    hv::Path path;
    ASSERT_TRUE(ReadPath(path, LevelWriter::PathText(Straight())));
    hv::Vector2 position, direction;
    hv::Fixed value, length;
    // Both overloads are checked: the full one fills position, direction, value and length, and
    // the short one returns only the position. Every point has direction (1, 0), so direction.x is
    // always 1.
    path.Interpolate(Raw(c.tRaw), position, direction, value, length);
    EXPECT_EQ(position.x.GetRaw(), c.xRaw) << c.tRaw;
    EXPECT_EQ(position.y, hv::Fixed());
    EXPECT_EQ(value.GetRaw(), c.valueRaw) << c.tRaw;
    EXPECT_EQ(direction.x, hv::Fixed(1));
    EXPECT_EQ(path.Interpolate(Raw(c.tRaw)).x.GetRaw(), c.xRaw);
}

// For t = 0x8000 (0.5), s = 0.5 * 20 = 10.0, and x = 10.0 + 10.0 * 3276 / 65536, that is raw
// 655360 + 32760 = 688120; the value is 5.0 + 5.0 * 3276 / 65536 in the same way.
INSTANTIATE_TEST_SUITE_P(Table, PathInterpolate, ::testing::Values(
    InterpolateCase{ 0, 0, 0 },
    InterpolateCase{ -0x8000, 0, 0 },               // before the start: the first point
    InterpolateCase{ 0x10000, 20 << 16, 10 << 16 },
    InterpolateCase{ 0x18000, 20 << 16, 10 << 16 }, // past the end: the last point
    // s = 10.0 falls in the second segment with factor 0 + 1/20 (raw 3276).
    InterpolateCase{ 0x8000, 688120, (5 << 16) + 16380 },
    // s = 5.0: first segment, factor 0.5 + 1/20.
    InterpolateCase{ 0x4000, (10 * (32768 + 3276)), 5 * (32768 + 3276) }),
    [](::testing::TestParamInfo<PathInterpolate::ParamType> const& info) {
        return agents_test::RowName(info.index, std::to_string(info.param.tRaw));
    });

// CheckTiggers at a trigger's own parameter leaves the trigger list unchanged, with the ids still
// in file order.
TEST(Path, TriggersChangeNothing)
{
    hv::Path path;
    ASSERT_TRUE(ReadPath(path, LevelWriter::PathText(Straight())));
    path.CheckTiggers(hv::Fixed(15));
    EXPECT_EQ(path.GetTriggers()[0].m_uId, 7u);
    EXPECT_EQ(path.GetTriggers()[1].m_uId, 9u);
}

TEST(Path, ParameterHelpers)
{
    hv::Path path;
    ASSERT_TRUE(ReadPath(path, LevelWriter::PathText(Straight())));
    // Zero time: 0, then the ease's (1.1 - 1.0) / 2 = raw 3276.
    EXPECT_EQ(path.GetParameterAtConstantSpeed(hv::Fixed(), hv::Fixed(3)), hv::Fixed());
    EXPECT_EQ(path.GetParameterWithEaseInOut(hv::Fixed(), hv::Fixed(3)).GetRaw(), 3276);
    EXPECT_EQ(path.GetParameterWithSuddenInOut(hv::Fixed(), hv::Fixed(3)).GetRaw(), -3276);

    // One tick per frame without a host: frame = raw 1092. 1092 raw * 20.0
    // over one frame gives 20.0, over the length of 20 gives 1.0.
    ASSERT_EQ(hv::GameHost::s_pGameHost, nullptr);
    hv::Fixed const u = path.GetParameterAtConstantSpeed(Raw(1092), hv::Fixed(20));
    EXPECT_EQ(u, hv::Fixed(1));
    EXPECT_EQ(path.GetParameterAtConstantSpeed(hv::Fixed(20), Raw(1092)), u); // symmetric
    // cos(180) = -1: (1.1 + 1) / 2.
    EXPECT_EQ(path.GetParameterWithEaseInOut(Raw(1092), hv::Fixed(20)).GetRaw(), (0x11999 + 0x10000) >> 1);
    // Sudden in-out mirrors ease in-out about 1.0, giving 2.0 minus the eased value; at zero time
    // it therefore gives -3276.
    EXPECT_EQ(path.GetParameterWithSuddenInOut(Raw(1092), hv::Fixed(20)).GetRaw(),
              0x20000 - ((0x11999 + 0x10000) >> 1));
}

// A malformed path text, and a label printed with any failure.
struct BadPathCase {
    char const* text;
    char const* what;
};

class BadPath : public ::testing::TestWithParam<BadPathCase> {};

TEST_P(BadPath, IsLeftEmptyAndSafe)
{
    BadPathCase const& c = GetParam();
    hv::Path path;
    // Debug lines are cleared first, so the single line counted is the one Initialise logs.
    device::ClearDebugLines();
    EXPECT_FALSE(ReadPath(path, c.text)) << c.what;
    EXPECT_EQ(device::DebugLines().size(), 1u) << c.what; // a bad path says so
    EXPECT_TRUE(path.IsEmpty()) << c.what;
    EXPECT_TRUE(path.GetTriggers().empty()) << c.what;
    EXPECT_EQ(path.GetArcLength(), hv::Fixed());
    // The outputs start non-zero, so the check shows that Interpolate writes a zero position
    // rather than leaving (3, 4).
    hv::Vector2 position(hv::Fixed(3), hv::Fixed(4)), direction;
    hv::Fixed value(1), length(1);
    path.Interpolate(Raw(0x8000), position, direction, value, length);
    EXPECT_EQ(position, hv::Vector2());
    EXPECT_EQ(path.GetParameterAtConstantSpeed(hv::Fixed(1), hv::Fixed(1)), hv::Fixed());
}

// In each text the first number is the point count, then six numbers per point, then a trigger
// count and two numbers per trigger; "0 0" is zero points and zero triggers.
INSTANTIATE_TEST_SUITE_P(Table, BadPath, ::testing::Values(
    BadPathCase{ "0 0", "no points" },
    BadPathCase{ "-3 0", "negative count" },
    BadPathCase{ "", "nothing" },
    BadPathCase{ "2 0 0 1 0 0 0  10 0 1 0 0", "truncated point" },
    BadPathCase{ "1 0 0 1 0 0 0 2 5", "truncated trigger" },
    BadPathCase{ "2 0 0 1 0 0 5  10 0 1 0 0 10 0", "first length not 0" },
    BadPathCase{ "3 0 0 1 0 0 0  10 0 1 0 0 10  20 0 1 0 0 5 0", "lengths decrease" },
    BadPathCase{ "2000000000 0 0 1 0 0 0", "count far beyond the words" },
    BadPathCase{ "1 0 0 1 0 0 zero 0", "not a number" }),
    [](::testing::TestParamInfo<BadPath::ParamType> const& info) {
        return agents_test::RowName(info.index, info.param.what);
    });

TEST(Path, BadPathStillConsumesItsWordsSoTheNextPathReads)
{
    // The first text has lengths 0, 10, 5, so it fails, yet Initialise reads all its words; the
    // good path written after it on the same stream then reads with its three points.
    std::istringstream in("3 0 0 1 0 0 0  10 0 1 0 0 10  20 0 1 0 0 5 0\n" + LevelWriter::PathText(Straight()));
    hv::Path bad, good;
    EXPECT_FALSE(bad.Initialise(in));
    EXPECT_TRUE(good.Initialise(in));
    EXPECT_EQ(good.GetNumPoints(), 3u);
}

// One point, (4, 5), followed by a trigger count of 0; with nothing to interpolate between, t =
// 0.5 gives that point.
TEST(Path, SinglePointPathGivesItsPoint)
{
    hv::Path path;
    ASSERT_TRUE(ReadPath(path, "1 4 5 0 1 2 0 0"));
    EXPECT_EQ(path.Interpolate(Raw(0x8000)), hv::Vector2(hv::Fixed(4), hv::Fixed(5)));
}

TEST(Path, RepeatedLengthsFindTheRisingSegment)
{
    // Lengths 0, 0, 10: s = 5.0 lies between the second and third points.
    hv::Path path;
    ASSERT_TRUE(ReadPath(path, "3 0 0 0 0 0 0  0 0 0 0 0 0  10 0 0 0 0 10 0"));
    // The expected x is the second-to-third segment at factor 0.5 plus 0.1 (raw 6553): 10 * (32768
    // + 6553) raw.
    EXPECT_EQ(path.Interpolate(Raw(0x8000)).x.GetRaw(), (10 * (32768 + 6553)));
}

} // namespace
