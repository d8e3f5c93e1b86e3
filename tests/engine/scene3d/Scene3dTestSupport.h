#ifndef TESTS_ENGINE_SCENE3D_SCENE3DTESTSUPPORT_H
#define TESTS_ENGINE_SCENE3D_SCENE3DTESTSUPPORT_H

// Double-precision models of the 3D maths, and small helpers to compare with them.
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/scene3d/Matrix4.h"

namespace scene3d_test {

using hv::Fixed;
using hv::Matrix4;
using hv::Vector3;

using Dm = std::array<double, 16>; // column-major, as Matrix4

inline double D(Fixed f)
{
    // Raw units are 1/65536, so raw 98304 reads as 1.5.
    return static_cast<double>(f.GetRaw()) / 65536.0;
}

inline Fixed F(double d)
{
    // Rounds to the nearest raw unit, with halves away from zero: 1.5 gives raw 98304, and
    // 1/131072 gives raw 1.
    return Fixed::FromRaw(static_cast<int32_t>(std::lround(d * 65536.0)));
}

inline Vector3 V(double x, double y, double z)
{
    return Vector3(F(x), F(y), F(z));
}

inline Dm ToDouble(Matrix4 const& m)
{
    Dm d;
    // The index maps straight across, so the Dm keeps Matrix4's column-major order.
    for (uint32_t i = 0; i < 16; ++i)
        d[i] = D(m[i]);
    return d;
}

inline Matrix4 FromDouble(Dm const& d)
{
    Matrix4 m;
    for (uint32_t i = 0; i < 16; ++i)
        m[i] = F(d[i]);
    return m;
}

inline Dm Multiply(Dm const& a, Dm const& b)
{
    // Zeroed first, because the inner loop accumulates into each element.
    Dm r{};
    // Computes a times b in column-major storage: row of a times column of b, so r[0] = a[0]b[0] +
    // a[4]b[1] + a[8]b[2] + a[12]b[3].
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[4 * c + row] += a[4 * k + row] * b[4 * c + k];
    return r;
}

// Every element within tolerance raw units of the model.
inline ::testing::AssertionResult Near(Matrix4 const& m, Dm const& model, double tolerance)
{
    for (uint32_t i = 0; i < 16; ++i) {
        // Error in raw units: the model scaled by 65536 against the raw integer, so a tolerance of
        // 6 allows six 1/65536 steps.
        double err = std::fabs(m[i].GetRaw() - model[i] * 65536.0);
        if (err > tolerance)
            return ::testing::AssertionFailure() << "element " << i << " is " << D(m[i]) << ", model "
                                                 << model[i] << " (" << err << " raw off)";
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(Vector3 const& v, double x, double y, double z, double tolerance)
{
    double const want[3] = {x, y, z};
    Fixed const got[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(got[i].GetRaw() - want[i] * 65536.0) > tolerance)
            return ::testing::AssertionFailure() << "component " << i << " is " << D(got[i]) << ", want "
                                                 << want[i];
    return ::testing::AssertionSuccess();
}

// A matrix of values in (-range, range), on the 16.16 grid, from a fixed seed.
inline Matrix4 RandomMatrix(std::mt19937& rng, double range)
{
    // Draws raw integers directly, so every value lands exactly on the grid; range 2 gives raw
    // values from -131072 to 131072.
    std::uniform_int_distribution<int32_t> raw(static_cast<int32_t>(-range * 65536.0),
                                               static_cast<int32_t>(range * 65536.0));
    Matrix4 m;
    for (uint32_t i = 0; i < 16; ++i)
        m[i] = Fixed::FromRaw(raw(rng));
    return m;
}

} // namespace scene3d_test

#endif
