/*
 * Computes vector lengths in fixed point or in float, and normalizes vectors through one
 * reciprocal of the length.
 */
#include "engine/core/Vector2.h"

#include <cmath>

namespace hv {

namespace {

// |raw| as an unsigned value, so the most negative component counts as 32768.0.
uint32_t AbsRaw(Fixed v)
{
    int32_t r = v.GetRaw();
    return r < 0 ? 0u - static_cast<uint32_t>(r) : static_cast<uint32_t>(r);
}

// Below 127.0 per component, x*x + y*y stays under 2 * 127² = 32258, inside the fixed range that
// the fast root takes.
const uint32_t kFastBound = 127u << 16;

} // namespace

Fixed Vector2::magnitude() const
{
    if (AbsRaw(x) < kFastBound && AbsRaw(y) < kFastBound)
        return hv::sqrt(x * x + y * y);
    int64_t xi = x.ToInt();
    int64_t yi = y.ToInt();
    uint32_t root = u64_sqrt(static_cast<unsigned long long>(xi * xi + yi * yi));
    // Shifting the integer root by 16 places it in the whole part of a fixed value, so the result
    // has no fraction.
    return Fixed::FromRaw(fixed_detail::ToSigned(root << 16));
}

Fixed Vector2::preciseMagnitude() const
{
    float fx = x.ToFloat();
    float fy = y.ToFloat();
    float sum = fx * fx + fy * fy;
    return Fixed::FromRaw(fixed_detail::TruncateToRaw(std::sqrt(static_cast<double>(sum)) * 65536.0));
}

Vector2 Vector2::normalize() const
{
    Vector2 out;
    safeNormalize(out);
    return out;
}

bool Vector2::safeNormalize(Vector2& out) const
{
    Fixed m = magnitude();
    if (m.GetRaw() == 0)
        return false;
    // One division for the reciprocal, then two multiplications by it, one for each component.
    Fixed r = Fixed(1) / m;
    out = Vector2(x * r, y * r);
    return true;
}

} // namespace hv
