// Randomised comparison of the fixed-point core against a deliberately naive
// wide-integer model (128-bit products, floor division written out, angles
// reduced by exact modular arithmetic, roots by binary search).

#include "engine/core/FixedPoint.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {

using hv::Fixed;

// A signed 128-bit integer in two's complement, written out in two 64-bit halves so
// the model is the same on 32-bit targets, which have no native one. Only what the
// model needs: products, truncating division and remainder, the sign, the low word.
class Wide {
public:
    Wide(int64_t v) : m_uHi(v < 0 ? ~uint64_t(0) : 0), m_uLo(static_cast<uint64_t>(v)) {}

    bool IsNegative() const { return (m_uHi >> 63) != 0; }
    bool IsZero() const { return m_uHi == 0 && m_uLo == 0; }
    uint32_t LowWord() const { return static_cast<uint32_t>(m_uLo); }

    // The low 128 bits of the product, as a native 128-bit type would give.
    friend Wide operator*(Wide a, Wide b)
    {
        Wide p = Product(a.m_uLo, b.m_uLo);
        p.m_uHi += a.m_uHi * b.m_uLo + a.m_uLo * b.m_uHi;
        return p;
    }
    // Truncates toward zero; the remainder takes the dividend's sign.
    friend Wide operator/(Wide a, Wide b)
    {
        Wide q(0), r(0);
        Divide(a.Magnitude(), b.Magnitude(), q, r);
        return a.IsNegative() != b.IsNegative() ? q.Negated() : q;
    }
    friend Wide operator%(Wide a, Wide b)
    {
        Wide q(0), r(0);
        Divide(a.Magnitude(), b.Magnitude(), q, r);
        return a.IsNegative() ? r.Negated() : r;
    }
    Wide operator-(Wide b) const { return Add(*this, b.Negated()); }

#ifdef __SIZEOF_INT128__
    __int128 Native() const
    {
        return static_cast<__int128>((static_cast<unsigned __int128>(m_uHi) << 64) | m_uLo);
    }
#endif

private:
    Wide(uint64_t hi, uint64_t lo) : m_uHi(hi), m_uLo(lo) {}

    static Wide Add(Wide a, Wide b)
    {
        uint64_t lo = a.m_uLo + b.m_uLo;
        return Wide(a.m_uHi + b.m_uHi + (lo < a.m_uLo ? 1 : 0), lo);
    }
    Wide Negated() const { return Add(Wide(~m_uHi, ~m_uLo), Wide(0, 1)); }
    Wide Magnitude() const { return IsNegative() ? Negated() : *this; }
    bool AtLeast(Wide b) const { return m_uHi != b.m_uHi ? m_uHi > b.m_uHi : m_uLo >= b.m_uLo; } // unsigned

    // The full 128-bit product of two 64-bit words, from 32-bit halves.
    static Wide Product(uint64_t a, uint64_t b)
    {
        const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        return Wide(p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (p00 & 0xFFFFFFFFu) | (mid << 32));
    }
    // Unsigned long division, one bit at a time.
    static void Divide(Wide n, Wide d, Wide& q, Wide& r)
    {
        q = Wide(0, 0);
        r = Wide(0, 0);
        for (int bit = 127; bit >= 0; --bit) {
            const uint64_t in = bit >= 64 ? (n.m_uHi >> (bit - 64)) & 1u : (n.m_uLo >> bit) & 1u;
            r = Wide((r.m_uHi << 1) | (r.m_uLo >> 63), (r.m_uLo << 1) | in);
            if (r.AtLeast(d)) {
                r = r - d;
                if (bit >= 64)
                    q.m_uHi |= uint64_t(1) << (bit - 64);
                else
                    q.m_uLo |= uint64_t(1) << bit;
            }
        }
    }

    uint64_t m_uHi;
    uint64_t m_uLo;
};

int32_t LowWord(Wide v)
{
    uint32_t low = v.LowWord();
    return static_cast<int32_t>(static_cast<int64_t>(low) - (low >= 0x80000000u ? (int64_t(1) << 32) : 0));
}

Wide FloorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if (!(a % b).IsZero() && (a.IsNegative() != b.IsNegative()))
        q = q - 1;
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
    Wide q = (Wide(a) * Wide(int64_t(1) << 32)) / Wide(b);  // truncates toward zero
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

#ifdef __SIZEOF_INT128__
// Where the compiler has a 128-bit integer of its own, the written-out one agrees with
// it, signs and wrap-around included; the model is then trusted where there is none.
TEST(FixedPointDifferential, TheWideModelAgreesWithTheNativeOne)
{
    std::mt19937_64 rng(5u);
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes of every size, both signs.
        const int64_t a = static_cast<int64_t>(rng()) >> (rng() % 64);
        const int64_t b = static_cast<int64_t>(rng()) >> (rng() % 64);
        const int64_t c = static_cast<int64_t>(rng()) >> (rng() % 64);
        if (c == 0)
            continue;
        const Wide p = Wide(a) * Wide(b);
        const __int128 native = static_cast<__int128>(a) * b;
        ASSERT_TRUE(p.Native() == native) << a << " * " << b;
        ASSERT_TRUE((p / Wide(c)).Native() == native / c) << a << " * " << b << " / " << c;
        ASSERT_TRUE((p % Wide(c)).Native() == native % c) << a << " * " << b << " % " << c;
        ASSERT_TRUE((p - Wide(c)).Native() == native - c) << a << " * " << b << " - " << c;
        // A product past 128 bits keeps its low 128, as the native type's does.
        const unsigned __int128 wrapped = static_cast<unsigned __int128>(native) * static_cast<unsigned __int128>(native);
        ASSERT_TRUE((p * p).Native() == static_cast<__int128>(wrapped)) << a << " * " << b << " squared";
    }
}
#endif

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
