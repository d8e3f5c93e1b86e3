/*
 * Provides 16.16 fixed-point maths. Sine takes degrees and comes from a quarter-wave table with
 * linear interpolation between entries; cosine and tangent are built from it. Atan2 goes through
 * double, Sqrt takes a bit-by-bit root of the raw value, and RandReal scales std::rand into a
 * range. u64_sqrt takes integer roots of 64-bit values by Newton's method.
 */
#include "engine/core/FixedPoint.h"

#include <cmath>
#include <cstdlib>

namespace hv {

namespace {

// 65536 * sin(i / 4 degrees), rounded, for i = 0..359 (0 to 89.75 degrees).
const uint16_t sin_table[360] = {
        0,   286,   572,   858,  1144,  1430,  1716,  2001,  2287,  2573,  2859,  3144,
     3430,  3715,  4001,  4286,  4572,  4857,  5142,  5427,  5712,  5997,  6281,  6566,
     6850,  7135,  7419,  7703,  7987,  8271,  8554,  8838,  9121,  9404,  9687,  9970,
    10252, 10534, 10817, 11098, 11380, 11662, 11943, 12224, 12505, 12785, 13066, 13346,
    13626, 13905, 14185, 14464, 14742, 15021, 15299, 15577, 15855, 16132, 16409, 16686,
    16962, 17238, 17514, 17789, 18064, 18339, 18613, 18887, 19161, 19434, 19707, 19980,
    20252, 20524, 20795, 21066, 21336, 21607, 21876, 22146, 22415, 22683, 22951, 23219,
    23486, 23753, 24019, 24285, 24550, 24815, 25080, 25343, 25607, 25870, 26132, 26394,
    26656, 26917, 27177, 27437, 27697, 27956, 28214, 28472, 28729, 28986, 29242, 29498,
    29753, 30007, 30261, 30515, 30767, 31019, 31271, 31522, 31772, 32022, 32271, 32520,
    32768, 33015, 33262, 33508, 33754, 33998, 34242, 34486, 34729, 34971, 35212, 35453,
    35693, 35933, 36172, 36410, 36647, 36884, 37120, 37355, 37590, 37824, 38057, 38289,
    38521, 38752, 38982, 39212, 39441, 39669, 39896, 40122, 40348, 40573, 40797, 41021,
    41243, 41465, 41686, 41906, 42126, 42344, 42562, 42779, 42995, 43211, 43425, 43639,
    43852, 44064, 44275, 44486, 44695, 44904, 45112, 45319, 45525, 45730, 45935, 46138,
    46341, 46543, 46744, 46944, 47143, 47341, 47538, 47735, 47930, 48125, 48318, 48511,
    48703, 48894, 49084, 49273, 49461, 49648, 49834, 50019, 50203, 50387, 50569, 50751,
    50931, 51111, 51289, 51467, 51643, 51819, 51993, 52167, 52339, 52511, 52682, 52851,
    53020, 53187, 53354, 53519, 53684, 53847, 54010, 54171, 54332, 54491, 54650, 54807,
    54963, 55118, 55273, 55426, 55578, 55729, 55879, 56028, 56175, 56322, 56468, 56612,
    56756, 56898, 57040, 57180, 57319, 57457, 57594, 57730, 57865, 57999, 58131, 58263,
    58393, 58522, 58650, 58777, 58903, 59028, 59152, 59274, 59396, 59516, 59635, 59753,
    59870, 59986, 60100, 60214, 60326, 60437, 60547, 60656, 60764, 60870, 60976, 61080,
    61183, 61285, 61386, 61485, 61584, 61681, 61777, 61872, 61966, 62058, 62149, 62239,
    62328, 62416, 62503, 62588, 62672, 62755, 62837, 62918, 62997, 63075, 63152, 63228,
    63303, 63376, 63449, 63520, 63589, 63658, 63725, 63791, 63856, 63920, 63983, 64044,
    64104, 64163, 64220, 64277, 64332, 64386, 64439, 64490, 64540, 64589, 64637, 64684,
    64729, 64773, 64816, 64858, 64898, 64937, 64975, 65012, 65048, 65082, 65115, 65146,
    65177, 65206, 65234, 65261, 65287, 65311, 65334, 65356, 65376, 65396, 65414, 65431,
    65446, 65461, 65474, 65485, 65496, 65505, 65514, 65520, 65526, 65530, 65534, 65535,
};

// Raw 16.16 forms of the angles. 360 << 16 still fits in int32.
const int32_t kRaw90 = 90 << 16;
const int32_t kRaw180 = 180 << 16;
const int32_t kRaw360 = 360 << 16;

// Folds any angle into 0 to 90 degrees by the symmetries of sine. Cases that keep the sign loop,
// and cases that flip it recurse once and negate.
int32_t SinRaw(int32_t x)
{
    for (;;) {
        if (x == 0)
            return 0;
        if (x == kRaw90)
            return 0x10000;
        if (x < 0) {
            // The most negative angle cannot be negated: reduce it by whole turns first.
            if (x == INT32_MIN)
                x %= kRaw360;
            return -SinRaw(-x);
        }
        if (x >= kRaw360) {
            x %= kRaw360;
            continue;
        }
        // sin(x) = -sin(x - 180).
        if (x >= kRaw180)
            return -SinRaw(x - kRaw180);
        if (x > kRaw90) {
            // sin(x) = sin(180 - x) between 90 and 180 degrees.
            x = kRaw180 - x;
            continue;
        }
        // One table step is a quarter degree, which is 2^14 raw units, so i is the step and f is
        // the 14-bit position inside it. Below 90 degrees, i is at most 359.
        uint32_t i = static_cast<uint32_t>(x) >> 14;
        uint32_t f = static_cast<uint32_t>(x) & 0x3FFFu;
        uint32_t p = sin_table[i];
        // The entry after the last one is sin 90 = 1.0, which the table does not hold.
        uint32_t q = (i == 359u) ? 0x10000u : sin_table[i + 1];
        // f = 0x2000 (half a step) gives p + (q - p) / 2.
        return static_cast<int32_t>(p + ((f * (q - p)) >> 14));
    }
}

} // namespace

namespace fixed_detail {

Fixed Sin(Fixed degrees)
{
    return Fixed::FromRaw(SinRaw(degrees.GetRaw()));
}

Fixed Cos(Fixed degrees)
{
    // cos(x) = sin(x + 90).
    return Sin(degrees + Fixed(90));
}

Fixed Tan(Fixed degrees)
{
    return Sin(degrees) / Cos(degrees);
}

Fixed Atan2(Fixed y, Fixed x)
{
    double a = std::atan2(static_cast<double>(y.ToFloat()), static_cast<double>(x.ToFloat()));
    // The angle std::atan2 returns, times 65536 and converted to raw form by TruncateToRaw.
    return Fixed::FromRaw(TruncateToRaw(a * 65536.0));
}

Fixed Sqrt(Fixed v)
{
    // Digit-by-digit root of the raw value with 16 zero bits appended: 24 steps of 2 bits.
    const uint64_t n = static_cast<uint64_t>(static_cast<uint32_t>(v.GetRaw())) << 16;
    uint64_t root = 0;
    uint64_t rem = 0;
    for (int step = 0; step < 24; ++step) {
        root <<= 1;
        // Brings down the next bit pair, from bits 47 and 46 at step 0 to bits 1 and 0 at step 23.
        rem = (rem << 2) | ((n >> (46 - 2 * step)) & 3u);
        // The next root bit is 1 when the remainder covers 2 * root + 1.
        if (rem >= 2 * root + 1) {
            rem -= 2 * root + 1;
            root += 1;
        }
    }
    return Fixed::FromRaw(static_cast<int32_t>(root));
}

Fixed RandReal(Fixed lo, Fixed hi)
{
    int r = std::rand();
    // Both scalings are powers of two, so the single-precision product is exact.
    float ft = static_cast<float>(r) * (1.0f / 2147483648.0f) * 65536.0f;
    // The random value as a 16-bit fraction of one.
    int64_t t = static_cast<int64_t>(ft);
    // Subtracted as unsigned, so the range wraps instead of overflowing a signed value.
    int32_t range = ToSigned(static_cast<uint32_t>(hi.GetRaw()) - static_cast<uint32_t>(lo.GetRaw()));
    // Range times the fraction: t = 32768 (0.5) with lo = 0 and hi = 10 gives 5.0.
    int64_t scaled = (t * static_cast<int64_t>(range)) >> 16;
    return lo + Fixed::FromRaw(ToSigned(static_cast<uint32_t>(static_cast<uint64_t>(scaled))));
}

} // namespace fixed_detail

// Newton's method for the square root, capped at 32 bits.
uint32_t u64_sqrt(unsigned long long n)
{
    // The 32-bit first guess only holds n / 2 below 2^33; larger arguments start
    // from the largest guess instead of a truncated (possibly zero) one.
    uint64_t half = n >> 1;
    uint32_t g = half > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(half);
    // A guess of 0 means n is 0 or 1, which are their own roots.
    if (g == 0)
        return static_cast<uint32_t>(n);
    uint32_t next = g;
    // Ends after 26 rounds, or sooner when successive guesses differ by at most 1. For n = 100 the
    // guesses go 50, 26, 14, 10, 10 and 10 is returned.
    for (int iter = 0; iter < 26; ++iter) {
        uint64_t q = n / g;
        uint64_t avg = (q + g) / 2;
        // The average is clamped so the next guess fits 32 bits.
        next = avg > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(avg);
        uint32_t diff = next > g ? next - g : g - next;
        if (diff <= 1 || next == 0)
            break;
        g = next;
    }
    return next;
}

} // namespace hv
