/*
 * Length and normalisation of fixed-point 3D vectors: magnitude chooses between a fixed-point root
 * and an integer root of the whole parts, depending on component size, and both normalisations
 * divide by its result.
 */
#include "engine/core/Vector3.h"

#include <cmath>

namespace hv {

namespace {

// |raw| as an unsigned value, so the most negative component counts as 32768.0.
uint32_t AbsRaw3(Fixed v)
{
    int32_t r = v.GetRaw();
    return r < 0 ? 0u - static_cast<uint32_t>(r) : static_cast<uint32_t>(r);
}

// 40.0 keeps the fast-path sum of squares below 3 × 1600 = 4800.0, inside the signed 16.16 range.
const uint32_t kFastBound3 = 40u << 16;

} // namespace

Fixed Vector3::magnitude() const
{
    if (AbsRaw3(x) < kFastBound3 && AbsRaw3(y) < kFastBound3 && AbsRaw3(z) < kFastBound3)
        return hv::sqrt(x * x + y * y + z * z);
    // Beyond the bound only whole parts are squared, in 64 bits: (100, 0, 0) gives 10000, root
    // 100, returned as raw 100 << 16.
    int64_t xi = x.ToInt();
    int64_t yi = y.ToInt();
    int64_t zi = z.ToInt();
    uint32_t root = u64_sqrt(static_cast<unsigned long long>(xi * xi + yi * yi + zi * zi));
    return Fixed::FromRaw(fixed_detail::ToSigned(root << 16));
}

Fixed Vector3::preciseMagnitude() const
{
    float fx = x.ToFloat();
    float fy = y.ToFloat();
    float fz = z.ToFloat();
    float sum = fx * fx + fy * fy + fz * fz;
    return Fixed::FromRaw(fixed_detail::TruncateToRaw(std::sqrt(static_cast<double>(sum)) * 65536.0));
}

Vector3 Vector3::normalize() const
{
    Vector3 out;
    safeNormalize(out);
    return out;
}

bool Vector3::safeNormalize(Vector3& out) const
{
    Fixed m = magnitude();
    // Returns false with out untouched, so normalize hands back its default zero vector.
    if (m.GetRaw() == 0)
        return false;
    // One reciprocal and three multiplies instead of three divisions.
    Fixed r = Fixed(1) / m;
    out = Vector3(x * r, y * r, z * r);
    return true;
}

} // namespace hv
