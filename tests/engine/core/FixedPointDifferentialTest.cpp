// Randomised comparison of the fixed-point core against a deliberately naive
// wide-integer model (128-bit products, floor division written out, angles
// reduced by exact modular arithmetic, roots by binary search).

#include "engine/core/FixedPoint.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {

using hv::Fixed;
typedef __int128 Wide;

int32_t LowWord(Wide v)
{
    uint32_t low = static_cast<uint32_t>(static_cast<unsigned __int128>(v) & 0xFFFFFFFFu);
    return static_cast<int32_t>(static_cast<int64_t>(low) - (low >= 0x80000000u ? (int64_t(1) << 32) : 0));
}

Wide FloorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int32_t ModelMultiply(int32_t a, int32_t b)
{
    return LowWord(FloorDiv(Wide(a) * Wide(b), 65536));
}

int32_t ModelDivide(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    Wide q = (Wide(a) * (Wide(1) << 32)) / Wide(b);  // truncates toward zero
    return LowWord(FloorDiv(q, 65536));
}

int32_t ModelSin(int32_t raw)
{
    static int32_t table[361];
    static bool built = false;
    if (!built) {
        for (int i = 0; i < 360; ++i)
            table[i] = static_cast<int32_t>(std::lround(65536.0 * std::sin(i * M_PI / 720.0)));
        table[360] = 65536;
        built = true;
    }
    const int64_t turn = 360LL * 65536;
    int64_t a = raw;
    int sign = 1;
    if (a < 0) {
        a = -a;
        sign = -1;
    }
    a %= turn;
    if (a >= turn / 2) {
        a -= turn / 2;
        sign = -sign;
    }
    if (a > turn / 4)
        a = turn / 2 - a;
    int64_t i = a / 16384;
    int64_t f = a % 16384;
    int64_t v = (a == turn / 4) ? 65536 : table[i] + (f * (table[i + 1] - table[i])) / 16384;
    return static_cast<int32_t>(sign * v);
}

int32_t ModelSqrt(int32_t raw)
{
    uint64_t n = uint64_t(static_cast<uint32_t>(raw)) << 16;
    uint64_t lo = 0, hi = 1u << 24;  // root < 2^24
    while (hi - lo > 1) {
        uint64_t mid = (lo + hi) / 2;
        if (mid * mid <= n)
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<int32_t>(lo);
}

int32_t Interesting(std::mt19937& rng)
{
    // Mix full-range words with small magnitudes and the edges, where faults hide.
    switch (rng() % 4) {
    case 0: return static_cast<int32_t>(rng());
    case 1: return static_cast<int32_t>(rng() % 0x200000u) - 0x100000;
    case 2: return static_cast<int32_t>(rng() % 64u) - 32;
    default: {
        const int32_t edges[] = {0, 1, -1, INT32_MIN, INT32_MAX, 65536, -65536, 90 << 16, 180 << 16, 360 << 16};
        return edges[rng() % (sizeof edges / sizeof edges[0])];
    }
    }
}

TEST(FixedPointDifferential, MatchesTheWideIntegerModel)
{
    std::mt19937 rng(20261213u);
    for (int i = 0; i < 200000; ++i) {
        int32_t a = Interesting(rng);
        int32_t b = Interesting(rng);
        Fixed fa = Fixed::FromRaw(a), fb = Fixed::FromRaw(b);
        ASSERT_EQ((fa * fb).GetRaw(), ModelMultiply(a, b)) << a << " * " << b;
        ASSERT_EQ((fa / fb).GetRaw(), ModelDivide(a, b)) << a << " / " << b;
        ASSERT_EQ(hv::sin(fa).GetRaw(), ModelSin(a)) << "sin " << a;
        ASSERT_EQ(hv::sqrt(fa).GetRaw(), ModelSqrt(a)) << "sqrt " << a;
    }
}

TEST(FixedPointDifferential, IntegerRootIsTheRootOrOneMore)
{
    std::mt19937_64 rng(99u);
    for (int i = 0; i < 100000; ++i) {
        // Sums of squares of two or three 16-bit integer parts stay below 2^32.
        uint64_t n = (i % 2 == 0) ? (rng() & 0xFFFFFFFFull) : (rng() & ((1ull << (rng() % 33)) - 1));
        uint64_t root = hv::u64_sqrt(n);
        uint64_t lo = 0, hi = 1ull << 17;
        while (hi - lo > 1) {
            uint64_t mid = (lo + hi) / 2;
            if (mid * mid <= n)
                lo = mid;
            else
                hi = mid;
        }
        ASSERT_TRUE(root == lo || root == lo + 1) << n << " gave " << root;
    }
}

TEST(FixedPointDifferential, SineStaysCloseToTheTrueSine)
{
    std::mt19937 rng(7u);
    for (int i = 0; i < 20000; ++i) {
        int32_t raw = static_cast<int32_t>(rng() % (720u << 16)) - (360 << 16);
        double degrees = raw / 65536.0;
        double truth = 65536.0 * std::sin(degrees * M_PI / 180.0);
        ASSERT_NEAR(hv::sin(Fixed::FromRaw(raw)).GetRaw(), truth, 2.0) << degrees;
    }
}

} // namespace
