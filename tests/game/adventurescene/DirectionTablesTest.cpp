// The direction lookup, the heroine's headings, depth by height, the scale percentages.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/AdventureAnimData.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/ArenaScaler.h"

namespace {

using game::AdventureAnimData;
using game::angles2names;

// Converts radians to 16.16 fixed point by scaling with 65536 and truncating toward zero in the
// int cast; 0.80 gives 52428.8, kept as 52428.
hv::Fixed Rad(double r)
{
    return hv::Fixed::FromRaw(static_cast<int32_t>(r * 65536.0));
}

// Each expected raw is the constant times 65536 with its fraction dropped: pi gives 205887.4, pi/2
// 102943.7 and pi/4 51471.8, so these pin truncation rather than rounding.
TEST(DirectionTablesTest, AngleConstantsAreTheSharedRawValues)
{
    EXPECT_EQ(game::pi.GetRaw(), 205887);
    EXPECT_EQ(game::piHalf.GetRaw(), 102943);
    EXPECT_EQ(game::piQuart.GetRaw(), 51471);
}

TEST(DirectionTablesTest, NearestRowGoesRoundTheCircleAndTiesTakeTheEarlierRow)
{
    // Eight rows a quarter pi apart, starting east and turning counterclockwise; each hash is left
    // 0 for the lookup's constructor to fill.
    angles2names table[8];
    char const* const names[8] = {"E", "NE", "N", "NW", "W", "SW", "S", "SE"};
    int32_t const raws[8] = {0, 51471, 102943, 154414, 205887, 257358, 308830, 360301};
    for (int i = 0; i < 8; ++i)
        table[i] = {hv::Fixed::FromRaw(raws[i]), 0, names[i]};
    AdventureAnimData lookup("Walk", table, 8);
    // The hashes are filled in by the lookup.
    EXPECT_EQ(table[3].hash, hv::HashString("NW"));
    struct Case {
        double angle;
        char const* row;
    };
    // Traced in raw units: 6.2 is 406323, only 5451 short of the 2pi wrap at 411774 but 46022 past
    // SE, so E wins only because distance wraps; 3.2 is 209715, 3828 past W; 5.49 is 359792, 509
    // short of SE.
    Case const cases[] = {
        {6.2, "E"},          // 0.083 the other way round, not 7pi/4
        {0.0, "E"},
        {0.80, "NE"},
        {3.2, "W"},
        {5.49, "SE"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_STREQ(lookup.Angle2AnimSeq(Rad(c.angle)).name, c.row);
    }
    // Exactly between two rows: the earlier wins.
    angles2names two[2] = {{hv::Fixed::FromRaw(0), 0, "A"}, {hv::Fixed::FromRaw(1000), 0, "B"}};
    AdventureAnimData pair("P", two, 2);
    // 500 lies 500 from both rows, so only the tie rule decides; 501 is one step nearer B.
    EXPECT_STREQ(pair.Angle2AnimSeq(hv::Fixed::FromRaw(500)).name, "A");
    EXPECT_STREQ(pair.Angle2AnimSeq(hv::Fixed::FromRaw(501)).name, "B");
}

TEST(DirectionTablesTest, IndexFromHashFindsTheFirstRowOrGivesTheCount)
{
    angles2names rows[3] = {{hv::Fixed(), 0, "Walk2"}, {hv::Fixed(1), 0, "Walk8"}, {hv::Fixed(2), 0, "Walk8"}};
    AdventureAnimData lookup("Flee", rows, 3);
    // Rows 1 and 2 share the hash, and the lookup returns 1, the first of them.
    EXPECT_EQ(lookup.GetIndexFromHash(hv::HashString("Walk8")), 1u);
    // A name absent from the table yields the row count, one past the last index; the empty table
    // likewise yields 0.
    EXPECT_EQ(lookup.GetIndexFromHash(hv::HashString("Walk5")), 3u);
    AdventureAnimData empty("None", nullptr, 0);
    EXPECT_EQ(empty.GetIndexFromHash(hv::HashString("Walk5")), 0u);
    // Re-pointed at another table: its hashes are filled in too.
    angles2names other[1] = {{hv::Fixed(), 0, "Idle9"}};
    lookup.Reinit("Other", other, 1);
    EXPECT_EQ(lookup.GetIndexFromHash(hv::HashString("Idle9")), 0u);
}

TEST(DirectionTablesTest, WalkAndFleeTablesPickTheirSequences)
{
    // Both lookups carry the same name but read different tables, so one angle can map to
    // different sequences, as at pi, where walking shows Walk6 and fleeing Walk8.
    AdventureAnimData walk("TamsraWalk", game::WalksTable, 8);
    AdventureAnimData flee("TamsraWalk", game::FleeTable, 8);
    struct Case {
        hv::Fixed angle;
        char const* walk;
        char const* flee;
    };
    Case const cases[] = {
        {hv::Fixed(), "Walk2", "Walk9"},
        {game::piHalf, "Walk0", "Walk0"},
        {game::pi, "Walk6", "Walk8"},
        {hv::Fixed::FromRaw(257358), "Walk5", "Walk8"},
        {hv::Fixed::FromRaw(360301), "Walk3", "Walk9"},
    };
    for (Case const& c : cases) {
        EXPECT_STREQ(walk.Angle2AnimSeq(c.angle).name, c.walk);
        EXPECT_STREQ(flee.Angle2AnimSeq(c.angle).name, c.flee);
    }
    // Every idle by name: row 4g + d.
    EXPECT_EQ(game::IdleHashes[7].hash, hv::HashString("Idle7"));
    EXPECT_STREQ(game::IdleHashes[19].name, "Idle19");
}

TEST(DirectionTablesTest, GetAngleByQuadrantAndOnTheAxes)
{
    using game::AdventureWalker;
    hv::Fixed const pi = game::pi;
    // 3pi/2 as truncated 16.16: 4.712389 times 65536 is 308830.7, kept as 308830.
    hv::Fixed const threeHalves = hv::Fixed::FromRaw(308830);
    struct Case {
        int x, y;
        hv::Fixed expected;
    };
    hv::Fixed const q = game::piQuart;
    // atan2 of equal sides gives pi/4 give or take its table's rounding.
    Case const cases[] = {
        {5, 5, q},
        {-5, 5, pi - q},
        {-5, -5, pi + q},
        {5, -5, hv::Fixed::FromRaw(2 * 205887) - q},
        {0, 3, game::piHalf},
        {0, -3, threeHalves},
        {0, 0, hv::Fixed()},
        {4, 0, hv::Fixed()},
        {-4, 0, pi},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        hv::Fixed const a = AdventureWalker::GetAngle(hv::Vector2(hv::Fixed(c.x), hv::Fixed(c.y)));
        // The tolerance of 64 raw, about 0.001 radian, absorbs the atan table's rounding; the
        // range checks require [0, 2pi), so a negative y gives an angle past pi, never a negative
        // one.
        EXPECT_NEAR(a.GetRaw(), c.expected.GetRaw(), 64);
        EXPECT_GE(a.GetRaw(), 0);
        EXPECT_LT(a.GetRaw(), 2 * 205887);
    }
    // On the axes the result is exact.
    EXPECT_EQ(AdventureWalker::GetAngle(hv::Vector2(hv::Fixed(0), hv::Fixed(-3))), threeHalves);
    EXPECT_EQ(AdventureWalker::GetAngle(hv::Vector2(hv::Fixed(-4), hv::Fixed(0))), pi);
}

TEST(DirectionTablesTest, DepthFollowsHeightAndAFlatAreaStaysAtTheBack)
{
    using game::AdventureCharacter;
    struct Case {
        int y, height;
        int32_t depthRaw;
    };
    // Expected depth falls linearly from 500 at y 0 to 10 at the full height: for 272 of 544, 500
    // - 490 * 272 / 544 = 255. A zero height keeps 500 whatever y is.
    Case const cases[] = {
        {0, 544, 500 << 16},
        {272, 544, 255 << 16},
        {544, 544, 10 << 16},
        {300, 0, 500 << 16}, // no height: no division by zero
        {0, 0, 500 << 16},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " of " << c.height);
        EXPECT_EQ(AdventureCharacter::DepthFromHeight(hv::Fixed(c.y), c.height).GetRaw(), c.depthRaw);
    }
}

TEST(DirectionTablesTest, ScalerPercentagesAreTruncatedSixteenSixteen)
{
    struct Case {
        uint32_t percent;
        int32_t raw;
    };
    // Expected raws are percent * 65536 / 100 with the fraction dropped: 80 gives 52428.8, kept as
    // 52428, and 33 gives 21626.88, kept as 21626; 100 is exactly 1.0.
    Case const cases[] = {{80, 52428}, {100, 65536}, {50, 32768}, {0, 0}, {33, 21626}};
    for (Case const& c : cases)
        EXPECT_EQ(game::ArenaScaler::ScaleFromPercent(c.percent).GetRaw(), c.raw) << c.percent;
}

} // namespace
