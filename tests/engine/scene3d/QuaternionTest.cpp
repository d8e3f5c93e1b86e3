// hv::Quaternion against a double-precision model. ToMatrix keeps the transposed
// rotation in column-major storage, which transformables rely on: it is pinned here.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/scene3d/Matrix4.h"
#include "engine/scene3d/Quaternion.h"
#include "tests/engine/scene3d/Scene3dTestSupport.h"

namespace {

using namespace scene3d_test;
using hv::Quaternion;

// A quaternion in doubles, used as the model side of each comparison, with w as the scalar part,
// so {0, 0, 0, 1} is the identity.
struct Qd {
    double x, y, z, w;
};

Qd Model(Quaternion const& q)
{
    return Qd{D(q.x), D(q.y), D(q.z), D(q.w)};
}

// Hamilton product with w scalar; the order matters, and a*b is compared against Product(a, b),
// not Product(b, a).
Qd Product(Qd a, Qd b)
{
    return Qd{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
              a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The rotation matrix R of a unit quaternion (R v = q v q*), column-major.
Dm Rotation(Qd q)
{
    double x = q.x, y = q.y, z = q.z, w = q.w;
    // The first four values are column 0, the image of x: for 90 degrees about z (z = w = 0.7071)
    // they come to (0, 1, 0), so x turns into y.
    return Dm{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0,
              2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0,
              2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0,
              0, 0, 0, 1};
}

// Swaps rows and columns through t[4c+r] = m[4r+c], which holds whatever the storage order.
Dm Transposed(Dm const& m)
{
    Dm t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t[4 * c + r] = m[4 * r + c];
    return t;
}

// Four normal samples divided by their length give a direction uniform on the 4-sphere; rounding
// each part to 16.16 leaves the length a raw unit or so off 1, which the tolerances absorb.
Quaternion RandomUnit(std::mt19937& rng)
{
    std::normal_distribution<double> n(0.0, 1.0);
    double v[4] = {n(rng), n(rng), n(rng), n(rng)};
    double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    return Quaternion(F(v[0] / len), F(v[1] / len), F(v[2] / len), F(v[3] / len));
}

::testing::AssertionResult NearQ(Quaternion const& q, Qd want, double tolerance)
{
    Qd got = Model(q);
    double const err[4] = {got.x - want.x, got.y - want.y, got.z - want.z, got.w - want.w};
    // Error is scaled to raw units, so a tolerance of 0 demands exact raw equality.
    for (double e : err)
        if (std::fabs(e) * 65536.0 > tolerance)
            return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ", " << got.w
                                                 << ") want (" << want.x << ", " << want.y << ", " << want.z
                                                 << ", " << want.w << ")";
    return ::testing::AssertionSuccess();
}

TEST(QuaternionTest, ProductsAndMatricesMatchTheModel)
{
    // Fixed seed so a failing case number repeats on every run.
    std::mt19937 rng(115);
    for (int n = 0; n < 200; ++n) {
        Quaternion a = RandomUnit(rng), b = RandomUnit(rng);
        ASSERT_TRUE(NearQ(a * b, Product(Model(a), Model(b)), 4.0)) << "case " << n;
        Matrix4 m;
        a.ToMatrix(m);
        // Compared with the transposed rotation, the layout transformables depend on.
        ASSERT_TRUE(Near(m, Transposed(Rotation(Model(a))), 6.0)) << "case " << n;
    }
}

TEST(QuaternionTest, ToMatrixHoldsTheTransposeOfTheRotationItApplies)
{
    // 90 degrees about z: Transform turns x into y, the matrix turns x into -y.
    Quaternion q(V(0, 0, 1), Fixed(90));
    Vector3 turned = q.Transform(V(1, 0, 0));
    EXPECT_TRUE(Near(turned, 0, 1, 0, 8.0));
    Matrix4 m;
    q.ToMatrix(m);
    // Column 0 of the stored matrix is (0, -1, 0), the opposite of what Transform does to x.
    EXPECT_TRUE(Near(m.GetColumn(0), 0, -1, 0, 8.0));
    // The rotation that Transform applies sits in row 0 instead.
    EXPECT_TRUE(Near(m.GetRow(0), 0, 1, 0, 8.0));
    EXPECT_EQ(m[15], Fixed(1));
    EXPECT_EQ(m[3], Fixed());
    EXPECT_EQ(m.GetTranslationPortion(), Vector3());
}

TEST(QuaternionTest, IdentityConjugateAndInverse)
{
    Quaternion id;
    Matrix4 m;
    id.ToMatrix(m);
    Matrix4 identity;
    identity.SetIdentity();
    // The default quaternion must give the identity exactly, not merely within a tolerance.
    EXPECT_EQ(m, identity);
    EXPECT_EQ(id.Transform(V(3, -4, 5)), V(3, -4, 5));

    std::mt19937 rng(9);
    for (int n = 0; n < 20; ++n) {
        Quaternion q = RandomUnit(rng);
        EXPECT_TRUE(NearQ(q * q.Conjugate(), Qd{0, 0, 0, 1}, 8.0));
    }
    // The conjugate of (0, 0, 0, 2) is itself, and dividing it by the squared norm 4 gives w = 0.5
    // exactly; dividing by the norm would give 1.
    Quaternion inv = Quaternion(Fixed(), Fixed(), Fixed(), Fixed(2)).Inverse();
    EXPECT_TRUE(NearQ(inv, Qd{0, 0, 0, 0.5}, 0.0));

    Vector3 v = V(0.6, 0, 0.8);
    // Equal directions give no rotation.
    EXPECT_TRUE(NearQ(Quaternion(v, v), Qd{0, 0, 0, 1}, 4.0));
}

TEST(QuaternionTest, TwoDirectionsGiveTheRotationBetweenThem)
{
    Quaternion q(V(1, 0, 0), V(0, 0, 1));
    EXPECT_TRUE(Near(q.Transform(V(1, 0, 0)), 0, 0, 1, 16.0));
    // y is perpendicular to both x and z, so the rotation leaves it in place.
    EXPECT_TRUE(Near(q.Transform(V(0, 1, 0)), 0, 1, 0, 16.0));
}

TEST(QuaternionTest, AxisAngleHalvesTheAngleWithAnArithmeticShift)
{
    // Raw -3 halves to raw -2, not -1.
    Quaternion q(V(0, 0, 1), Fixed::FromRaw(-3));
    EXPECT_EQ(q.w, hv::cos(Fixed::FromRaw(-2)));
    EXPECT_EQ(q.z, hv::sin(Fixed::FromRaw(-2)));
    // An angle this small reads back as a zero axis and a zero angle.
    EXPECT_EQ(q.GetAxis(), Vector3());
    EXPECT_EQ(q.GetAngle(), Fixed());
    // Pure clears w and keeps the vector part as it is.
    Quaternion p = q.Pure();
    EXPECT_EQ(p.w, Fixed());
    EXPECT_EQ(p.z, q.z);
}

} // namespace
