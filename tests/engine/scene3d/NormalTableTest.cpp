// The normal table: published values truncated to 16.16, every entry of unit length,
// and VectorToIndex finding each entry again.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene3d/NormalTable.h"

namespace {

using hv::Fixed;
using hv::Vector3;

Vector3 Raw(int32_t x, int32_t y, int32_t z)
{
    return Vector3(Fixed::FromRaw(x), Fixed::FromRaw(y), Fixed::FromRaw(z));
}

TEST(NormalTableTest, FirstEntriesAreThePublishedValuesTruncated)
{
    struct Case {
        int index;
        Vector3 want;
    } const cases[] = {
        {0, Raw(-34454, 0, 55748)},   {1, Raw(-29023, 15653, 56635)}, {2, Raw(-19348, 0, 62614)},
        {3, Raw(-20251, 32768, 53019)}, {4, Raw(-10646, 17227, 62328)}, {5, Raw(0, 0, 65536)},
    };
    for (Case const& c : cases)
        EXPECT_EQ(hv::g_NormalTable[c.index], c.want) << "entry " << c.index;
}

TEST(NormalTableTest, EveryEntryIsAUnitVectorFoundAgainByVectorToIndex)
{
    for (uint32_t i = 0; i < hv::kNormalTableSize; ++i) {
        Vector3 const& n = hv::g_NormalTable[i];
        double x = n.x.GetRaw() / 65536.0, y = n.y.GetRaw() / 65536.0, z = n.z.GetRaw() / 65536.0;
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0, 1e-4) << "entry " << i;
        EXPECT_EQ(hv::VectorToIndex(n), i);
    }
}

TEST(NormalTableTest, VectorToIndexEdgeCases)
{
    EXPECT_EQ(hv::VectorToIndex(Vector3()), 0);
    // The shortest direction still finds its axis.
    EXPECT_EQ(hv::VectorToIndex(Raw(1, 0, 0)), 52);
    // Entries 42 and 43 tie for (1, 1, 0): the lower wins.
    EXPECT_EQ(hv::VectorToIndex(Raw(65536, 65536, 0)), 42);
    // Length does not matter.
    EXPECT_EQ(hv::VectorToIndex(Raw(0, 0, 40 << 16)), 5);
    EXPECT_EQ(hv::VectorToIndex(Raw(-100, 0, 0)), hv::VectorToIndex(Raw(-65536, 0, 0)));
}

TEST(NormalTableTest, BytesPastTheTableReadEntryZero)
{
    EXPECT_EQ(hv::NormalFromIndex(161), hv::g_NormalTable[161]);
    EXPECT_EQ(hv::NormalFromIndex(162), hv::g_NormalTable[0]);
    EXPECT_EQ(hv::NormalFromIndex(255), hv::g_NormalTable[0]);
}

} // namespace
