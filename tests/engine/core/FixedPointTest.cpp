/*
 * Table-driven checks of hv::Fixed, a 16.16 value whose raw word is the value times 65536. The
 * cases cover construction and conversion, wrap-around arithmetic, rounding in multiply and
 * divide, degree-based trigonometry, radian atan2, square roots and rand_real. Each expected raw
 * word is worked from that scale.
 */
#include "engine/core/FixedPoint.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/FixedPointHelpers.h"

namespace {

using fixedtest::Raw;
using fixedtest::RawOf;
using hv::Fixed;

TEST(FixedPoint, ConstructionAndConversion)
{
    struct Case { const char* what; Fixed value; int32_t raw; };
    const Case cases[] = {
        {"1", Fixed(1), 0x10000},
        {"-1", Fixed(-1), -0x10000},
        {"0.5", Fixed(0.5), 0x8000},
        {"-0.5f", Fixed(-0.5f), -0x8000},
        {"int wraps at 32768", Fixed(32768), INT32_MIN},
        {"64-bit long keeps its low word", Fixed(0x100000001LL), 0x10000},
        {"float truncates toward zero", Fixed(-1.00001), -0x10000},
        {"float too large saturates", Fixed(1.0e12), INT32_MAX},
        {"float too small saturates", Fixed(-1.0e12), INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.GetRaw(), c.raw) << c.what;

    // Raw -32768 shifted right by 16 floors to -1. Raw 0x1FFFE is 131070 / 65536, which is about
    // 1.99997, and gives 1.
    EXPECT_EQ(Fixed(-0.5).ToInt(), -1);   // rounds toward minus infinity
    EXPECT_EQ(Raw(0x1FFFE).ToInt(), 1);   // 1.99998
    EXPECT_EQ(static_cast<long>(Fixed(-3)), -3L);
    EXPECT_FLOAT_EQ(static_cast<float>(Fixed(0.25)), 0.25f);
    EXPECT_TRUE(static_cast<bool>(Raw(1)));
    EXPECT_FALSE(static_cast<bool>(Fixed()));
    EXPECT_EQ(Fixed(-1.5).Floor(), Fixed(-2));
    // Negating INT32_MIN wraps back to itself, so its absolute value stays negative.
    EXPECT_EQ(hv::abs(Raw(INT32_MIN)).GetRaw(), INT32_MIN);
}

TEST(FixedPoint, AddSubtractNegateWrap)
{
    EXPECT_EQ((Raw(INT32_MAX) + Raw(1)).GetRaw(), INT32_MIN);
    EXPECT_EQ((Raw(INT32_MIN) - Raw(1)).GetRaw(), INT32_MAX);
    EXPECT_EQ((-Raw(INT32_MIN)).GetRaw(), INT32_MIN);
    EXPECT_EQ(Fixed(1.5) + 2, Fixed(3.5));
    EXPECT_TRUE(Fixed(-1) < Fixed(0.5));
}

TEST(FixedPoint, Multiply)
{
    struct Case { int32_t a, b, product; };
    const Case cases[] = {
        {RawOf(1.5), RawOf(2), RawOf(3)},
        {-1, 0x8000, -1},                            // raw -1 x 0.5 rounds down
        {1, 0x8000, 0},
        {RawOf(-2), RawOf(-3), RawOf(6)},
        {RawOf(200), RawOf(200), static_cast<int32_t>(0x9C400000u)},  // 40000.0 wraps
        {INT32_MIN, INT32_MIN, 0},                   // 2^46: low word of the shifted product
    };
    for (const Case& c : cases)
        EXPECT_EQ((Raw(c.a) * Raw(c.b)).GetRaw(), c.product) << c.a << " * " << c.b;
}

TEST(FixedPoint, Divide)
{
    struct Case { int32_t a, b, quotient; };
    const Case cases[] = {
        {RawOf(1), RawOf(3), 21845},
        {RawOf(-1), RawOf(3), -21846},    // truncated quotient, then a flooring shift
        {RawOf(1), RawOf(-3), -21846},
        {RawOf(6), RawOf(2), RawOf(3)},
        {RawOf(1), RawOf(1000), 65},
        {RawOf(1), 0, 0},                 // zero divisor gives 0, never traps
        {INT32_MIN, 0, 0},
        {INT32_MIN, -1, 0},               // the one quotient that overflows 64 bits
        {RawOf(1), -1, 0},                // -2^32 keeps no low bits
        {3, -1, static_cast<int32_t>(0u - (3u << 16))},
        {RawOf(0.5), 1, INT32_MIN},       // 0.5 / raw 1 leaves the low bits moved up
    };
    for (const Case& c : cases)
        EXPECT_EQ((Raw(c.a) / Raw(c.b)).GetRaw(), c.quotient) << c.a << " / " << c.b;
}

TEST(FixedPoint, SineCosineAndReciprocals)
{
    struct Case { const char* what; Fixed got; int32_t raw; };
    const Case cases[] = {
        {"sin 0", hv::sin(Fixed(0)), 0},
        {"sin 0.25", hv::sin(Fixed(0.25)), 286},
        {"sin 1", hv::sin(Fixed(1)), 1144},
        {"sin 30", hv::sin(Fixed(30)), 32768},
        {"sin 45", hv::sin(Fixed(45)), 46341},
        {"sin 60", hv::sin(Fixed(60)), 56756},
        {"sin 89.5", hv::sin(Fixed(89.5)), 65534},
        {"sin 89.9", hv::sin(Fixed(89.9)), 65535},
        {"sin 90", hv::sin(Fixed(90)), 65536},
        {"sin 0.125 interpolates", hv::sin(Fixed(0.125)), 143},
        {"sin 180", hv::sin(Fixed(180)), 0},
        {"sin 270", hv::sin(Fixed(270)), -65536},
        {"sin -90", hv::sin(Fixed(-90)), -65536},
        {"sin 450", hv::sin(Fixed(450)), 65536},
        {"sin 150", hv::sin(Fixed(150)), 32768},
        {"sin 352", hv::sin(Fixed(352)), -9121},
        {"sin -32768", hv::sin(Raw(INT32_MIN)), -9121},
        {"cos 0", hv::cos(Fixed(0)), 65536},
        {"cos 60", hv::cos(Fixed(60)), 32768},
        {"cos 180", hv::cos(Fixed(180)), -65536},
        {"tan 45", hv::tan(Fixed(45)), 65536},
        {"tan 30", hv::tan(Fixed(30)), 37837},
        {"tan 90 (zero divisor)", hv::tan(Fixed(90)), 0},
        {"csc 30", hv::csc(Fixed(30)), 131072},
        {"sec 60", hv::sec(Fixed(60)), 131072},
        {"cot 45", hv::cot(Fixed(45)), 65536},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.GetRaw(), c.raw) << c.what;
}

TEST(FixedPoint, Atan2GivesRadians)
{
    // The first argument is y. pi/2 × 65536 is 102943.7, and pi/4 × 65536 is 51471.85, so both are
    // expected with the fraction dropped.
    EXPECT_EQ(hv::atan2(Fixed(1), Fixed(0)).GetRaw(), 102943);   // pi/2, not 90 degrees
    EXPECT_EQ(hv::atan2(Fixed(0), Fixed(-1)).GetRaw(), 205887);  // pi
    EXPECT_EQ(hv::atan2(Fixed(-1), Fixed(0)).GetRaw(), -102943);
    EXPECT_EQ(hv::atan2(Fixed(1), Fixed(1)).GetRaw(), 51471);
    EXPECT_EQ(hv::atan2(Fixed(0), Fixed(0)).GetRaw(), 0);
}

TEST(FixedPoint, SquareRoots)
{
    struct Case { int32_t v, root; };
    const Case cases[] = {
        {0, 0},
        {RawOf(1), RawOf(1)},
        {RawOf(2), 92681},
        {RawOf(4), RawOf(2)},
        {RawOf(0.25), RawOf(0.5)},
        {1, 256},
        {-1, (1 << 24) - 1},           // all 32 bits set: just below 256.0
        {RawOf(-1), 16777087},          // a negative value is read unsigned (65535.0)
    };
    for (const Case& c : cases)
        EXPECT_EQ(hv::sqrt(Raw(c.v)).GetRaw(), c.root) << c.v;

    struct U64Case { unsigned long long n; uint32_t root; };
    const U64Case u64[] = {
        {0, 0}, {1, 1}, {3, 2}, {8, 3}, {16, 4}, {48, 7}, {63, 8},
        {25, 5}, {0xFFFFFFFFull, 65535}, {1ull << 33, 92681},
        {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFu},  // large arguments stay well defined
    };
    for (const U64Case& c : u64)
        EXPECT_EQ(hv::u64_sqrt(c.n), c.root) << c.n;
}

TEST(FixedPoint, RandRealDrawsFromTheLibraryGenerator)
{
    // Reseeding with the same value makes rand_real see the very draw r1 recorded here.
    std::srand(1);
    int32_t r1 = std::rand();
    std::srand(1);
    Fixed v = hv::rand_real(Fixed(-2), Fixed(2));
    // t = r in single precision, scaled to a 0..1.0 fraction and truncated.
    int64_t t = static_cast<int64_t>(static_cast<float>(r1) / 32768.0f);
    EXPECT_EQ(v.GetRaw(), RawOf(-2) + static_cast<int32_t>((t * RawOf(4)) >> 16));

    std::srand(7);
    // Every draw from seed 7 must lie within the requested bounds, both ends included.
    for (int i = 0; i < 1000; ++i) {
        Fixed w = hv::rand_real(Fixed(10), Fixed(20));
        ASSERT_GE(w, Fixed(10));
        ASSERT_LE(w, Fixed(20));
    }
}

} // namespace
