#ifndef HV_CORE_FIXEDPOINT_H
#define HV_CORE_FIXEDPOINT_H

// Signed fixed-point numbers (16.16 in practice) and the math built on them.
//
// The raw value is always a 32-bit word, whatever the storage parameter says:
// the engine is written for a 32-bit device and every result must match it
// bit for bit on a 64-bit build. Overflow wraps (low 32 bits kept); nothing
// saturates, and no operation here has undefined behaviour.

#include <cstdint>
#include <type_traits>

namespace hv {

namespace fixed_detail {

// Two's-complement reinterpretation without implementation-defined casts.
constexpr int32_t ToSigned(uint32_t u)
{
    return u <= 0x7FFFFFFFu ? static_cast<int32_t>(u)
                            : static_cast<int32_t>(u - 0x80000000u) - 0x7FFFFFFF - 1;
}

// Truncation toward zero; out-of-range values saturate and NaN gives 0, as the
// device's float-to-int conversion does (a plain C++ cast would be undefined).
constexpr int32_t TruncateToRaw(double d)
{
    return (d != d) ? 0
         : (d >= 2147483648.0) ? 0x7FFFFFFF
         : (d <= -2147483648.0) ? (-0x7FFFFFFF - 1)
         : static_cast<int32_t>(d);
}

} // namespace fixed_detail

template <typename T, unsigned F>
class FixedPoint
{
    static_assert(F > 0u && F <= 16u, "fraction bits must be 1..16");

public:
    typedef int32_t RawType;
    static constexpr unsigned kFractionBits = F;
    static constexpr int32_t kOneRaw = int32_t(1) << F;

    constexpr FixedPoint() : m_iRaw(0) {}

    // From an integer: n << F, keeping the low 32 bits (the device's long is 32 bits).
    template <typename I, typename std::enable_if<std::is_integral<I>::value, int>::type = 0>
    constexpr FixedPoint(I n)
        : m_iRaw(fixed_detail::ToSigned(static_cast<uint32_t>(static_cast<uint64_t>(n)) << F))
    {
    }

    // From floating point: f * 2^F truncated toward zero.
    template <typename R, typename std::enable_if<std::is_floating_point<R>::value, int>::type = 0>
    constexpr FixedPoint(R f) : m_iRaw(fixed_detail::TruncateToRaw(static_cast<double>(f) * kOneRaw))
    {
    }

    static constexpr FixedPoint FromRaw(int32_t raw)
    {
        FixedPoint r;
        r.m_iRaw = raw;
        return r;
    }

    constexpr int32_t GetRaw() const { return m_iRaw; }
    void SetRaw(int32_t raw) { m_iRaw = raw; }

    // Integer part, rounded toward minus infinity (-0.5 gives -1).
    constexpr int32_t ToInt() const { return m_iRaw >> F; }
    constexpr float ToFloat() const { return static_cast<float>(m_iRaw) * (1.0f / kOneRaw); }
    constexpr double ToDouble() const { return static_cast<double>(ToFloat()); }

    template <typename I, typename std::enable_if<std::is_integral<I>::value &&
                                                      !std::is_same<I, bool>::value, int>::type = 0>
    explicit constexpr operator I() const
    {
        return static_cast<I>(ToInt());
    }
    template <typename R, typename std::enable_if<std::is_floating_point<R>::value, int>::type = 0>
    explicit constexpr operator R() const
    {
        return static_cast<R>(ToFloat());
    }
    explicit constexpr operator bool() const { return m_iRaw != 0; }

    // The whole part with the fraction cleared (rounds toward minus infinity).
    constexpr FixedPoint Floor() const
    {
        return FromRaw(fixed_detail::ToSigned(static_cast<uint32_t>(m_iRaw) & ~(uint32_t(kOneRaw) - 1u)));
    }
    // |x|; the most negative value stays as it is, as on the device.
    constexpr FixedPoint Abs() const
    {
        return m_iRaw < 0 ? FromRaw(fixed_detail::ToSigned(0u - static_cast<uint32_t>(m_iRaw))) : *this;
    }

    constexpr FixedPoint& operator+=(FixedPoint b)
    {
        m_iRaw = fixed_detail::ToSigned(static_cast<uint32_t>(m_iRaw) + static_cast<uint32_t>(b.m_iRaw));
        return *this;
    }
    constexpr FixedPoint& operator-=(FixedPoint b)
    {
        m_iRaw = fixed_detail::ToSigned(static_cast<uint32_t>(m_iRaw) - static_cast<uint32_t>(b.m_iRaw));
        return *this;
    }
    // 64-bit product, arithmetic shift right by F (rounds toward minus infinity), low 32 bits.
    constexpr FixedPoint& operator*=(FixedPoint b)
    {
        int64_t p = static_cast<int64_t>(m_iRaw) * static_cast<int64_t>(b.m_iRaw);
        m_iRaw = fixed_detail::ToSigned(static_cast<uint32_t>(static_cast<uint64_t>(p >> F)));
        return *this;
    }
    // (a << 2F) / b truncated toward zero, then arithmetic shift right by F, low 32 bits.
    // A zero divisor gives 0 instead of trapping.
    constexpr FixedPoint& operator/=(FixedPoint b)
    {
        if (b.m_iRaw == 0) {
            m_iRaw = 0;
        } else if (b.m_iRaw == -1) {
            // -(a << 2F) can exceed int64 for the most negative a; the low bits are -a << F.
            m_iRaw = fixed_detail::ToSigned((0u - static_cast<uint32_t>(m_iRaw)) << F);
        } else {
            int64_t n = static_cast<int64_t>(m_iRaw) * (int64_t(1) << (2u * F));
            int64_t q = n / static_cast<int64_t>(b.m_iRaw);
            m_iRaw = fixed_detail::ToSigned(static_cast<uint32_t>(static_cast<uint64_t>(q >> F)));
        }
        return *this;
    }

    constexpr FixedPoint operator-() const
    {
        return FromRaw(fixed_detail::ToSigned(0u - static_cast<uint32_t>(m_iRaw)));
    }
    constexpr FixedPoint operator+() const { return *this; }

    friend constexpr FixedPoint operator+(FixedPoint a, FixedPoint b) { return a += b; }
    friend constexpr FixedPoint operator-(FixedPoint a, FixedPoint b) { return a -= b; }
    friend constexpr FixedPoint operator*(FixedPoint a, FixedPoint b) { return a *= b; }
    friend constexpr FixedPoint operator/(FixedPoint a, FixedPoint b) { return a /= b; }

    friend constexpr bool operator==(FixedPoint a, FixedPoint b) { return a.m_iRaw == b.m_iRaw; }
    friend constexpr bool operator!=(FixedPoint a, FixedPoint b) { return a.m_iRaw != b.m_iRaw; }
    friend constexpr bool operator<(FixedPoint a, FixedPoint b) { return a.m_iRaw < b.m_iRaw; }
    friend constexpr bool operator<=(FixedPoint a, FixedPoint b) { return a.m_iRaw <= b.m_iRaw; }
    friend constexpr bool operator>(FixedPoint a, FixedPoint b) { return a.m_iRaw > b.m_iRaw; }
    friend constexpr bool operator>=(FixedPoint a, FixedPoint b) { return a.m_iRaw >= b.m_iRaw; }

private:
    int32_t m_iRaw;
};

// The engine's number type; the only instance of the template.
typedef FixedPoint<long, 16u> Fixed;

static_assert(sizeof(Fixed) == 4, "a fixed-point value is one 32-bit word");
static_assert(std::is_trivially_copyable<Fixed>::value, "copied as one word");

// --- Math on Fixed -------------------------------------------------------
// The public functions are templates on purpose: inside namespace hv an
// unqualified sin(2.0) or sqrt(x) on a double must fail to compile rather than
// silently convert to Fixed and call the fixed-point version.

namespace fixed_detail {
Fixed Sin(Fixed degrees);
Fixed Cos(Fixed degrees);
Fixed Tan(Fixed degrees);
Fixed Atan2(Fixed y, Fixed x);
Fixed Sqrt(Fixed v);
Fixed RandReal(Fixed lo, Fixed hi);
} // namespace fixed_detail

template <typename T, unsigned F>
using EnableIfFixed16 = typename std::enable_if<std::is_same<FixedPoint<T, F>, Fixed>::value, Fixed>::type;

// Trigonometry takes DEGREES (a quarter-degree sine table, linearly interpolated).
// tan/sec/csc/cot where the divisor is 0 give 0 (the division's zero rule).
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> sin(FixedPoint<T, F> degrees) { return fixed_detail::Sin(degrees); }
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> cos(FixedPoint<T, F> degrees) { return fixed_detail::Cos(degrees); }
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> tan(FixedPoint<T, F> degrees) { return fixed_detail::Tan(degrees); }
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> sec(FixedPoint<T, F> degrees) { return Fixed(1) / fixed_detail::Cos(degrees); }
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> csc(FixedPoint<T, F> degrees) { return Fixed(1) / fixed_detail::Sin(degrees); }
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> cot(FixedPoint<T, F> degrees) { return Fixed(1) / fixed_detail::Tan(degrees); }

// The angle of (x, y) in RADIANS, -pi..pi (pi is raw 205887). Not degrees.
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> atan2(FixedPoint<T, F> y, FixedPoint<T, F> x) { return fixed_detail::Atan2(y, x); }

// floor(sqrt(v)) to 1/65536; a negative argument is read as its unsigned bit pattern.
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> sqrt(FixedPoint<T, F> v) { return fixed_detail::Sqrt(v); }

template <typename T, unsigned F>
inline FixedPoint<T, F> abs(FixedPoint<T, F> v) { return v.Abs(); }

// A value from lo to hi drawn from the C library's rand() (seeded by the game host).
template <typename T, unsigned F>
inline EnableIfFixed16<T, F> rand_real(FixedPoint<T, F> lo, FixedPoint<T, F> hi) { return fixed_detail::RandReal(lo, hi); }

// Integer square root by Newton's iteration: the root of n or one more (3 gives 2).
// Exact enough for the sums of squares below 2^32 that vector lengths pass.
uint32_t u64_sqrt(unsigned long long n);

} // namespace hv

#endif
