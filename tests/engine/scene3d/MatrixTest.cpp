// hv::Matrix4 against a double-precision model: products round each term toward minus
// infinity and wrap, transforms skip row 3, inverses undo the matrix or fail cleanly.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/scene3d/Matrix4.h"
#include "engine/scene3d/MeshRenderData.h"
#include "engine/scene3d/NormalTable.h"
#include "tests/engine/scene3d/Scene3dTestSupport.h"
#include "tests/support/DeviceFixture.h"

namespace {

using namespace scene3d_test;

Matrix4 Identity()
{
    Matrix4 m;
    m.SetIdentity();
    return m;
}

// Rotation by degrees about z with a translation, built from doubles.
Dm RotZTranslate(double degrees, double tx, double ty, double tz)
{
    double r = degrees * M_PI / 180.0;
    // The sixteen numbers are column-major: (cos, sin, 0, 0) is column 0, and (tx, ty, tz, 1) is
    // column 3.
    return Dm{std::cos(r), std::sin(r), 0, 0, -std::sin(r), std::cos(r), 0, 0, 0, 0, 1, 0, tx, ty, tz, 1};
}

TEST(Matrix4Test, ProductsMatchTheModelWithEachTermRoundedDown)
{
    std::mt19937 rng(17);
    for (int n = 0; n < 200; ++n) {
        Matrix4 a = RandomMatrix(rng, 8.0);
        Matrix4 b = RandomMatrix(rng, 8.0);
        Matrix4 r = a * b;
        Dm exact = Multiply(ToDouble(a), ToDouble(b));
        for (uint32_t i = 0; i < 16; ++i) {
            // err is in raw units, since the exact double is scaled by 65536 to match GetRaw.
            double err = r[i].GetRaw() - exact[i] * 65536.0;
            // Four terms, each floored on its own: never above, less than 4 raw below.
            ASSERT_LE(err, 1e-6) << "case " << n << " element " << i;
            ASSERT_GT(err, -4.0) << "case " << n << " element " << i;
        }
    }
}

TEST(Matrix4Test, IdentityLeavesAProductBitForBit)
{
    std::mt19937 rng(3);
    Matrix4 m = RandomMatrix(rng, 1000.0);
    EXPECT_EQ(Identity() * m, m);
    EXPECT_EQ(m * Identity(), m);
}

TEST(Matrix4Test, ElementProductsRoundTowardMinusInfinityAndWrap)
{
    struct Case {
        int32_t a, b, want;
    } const cases[] = {
        {-1, 0x8000, -1},           // -1/65536 * 0.5
        {1, 0x8000, 0},             // +1/65536 * 0.5
        {256 << 16, 256 << 16, 0},  // 2^48 >> 16 keeps no low bits
        {3 << 16, -(2 << 16), -(6 << 16)},
    };
    // Only element 0 of each factor differs from the identity, so product element 0 is a[0] * b[0]
    // alone: -1 * 0x8000 = -32768 shifted right by 16 is -1, and 2^48 shifted gives 2^32, which
    // wraps to 0 in 32 bits.
    for (Case const& c : cases) {
        Matrix4 a = Identity(), b = Identity();
        a[0] = Fixed::FromRaw(c.a);
        b[0] = Fixed::FromRaw(c.b);
        EXPECT_EQ((a * b)[0].GetRaw(), c.want) << c.a << " x " << c.b;
    }
}

TEST(Matrix4Test, OrthogonalInverseNegatesTheTranslationWithoutRotatingIt)
{
    Matrix4 t;
    t.CreateTranslation(V(1.5, -2, 3));
    Matrix4 inv;
    // For a pure translation the inverse is the translation by the negated vector, bit for bit.
    t.OrthogonalInverse(inv);
    Matrix4 back;
    back.CreateTranslation(V(-1.5, 2, -3));
    EXPECT_EQ(inv, back);

    Matrix4 r = FromDouble(RotZTranslate(90, 1, 0, 0));
    r.OrthogonalInverse(inv);
    // With a 90 degree turn the expected inverse turns back by -90 and has translation (-1, 0, 0),
    // the negated vector left unrotated.
    EXPECT_TRUE(Near(inv, RotZTranslate(-90, -1, 0, 0), 0.5)); // not (0, 1, 0)
    // Passing the matrix itself as the output must give the same bytes as writing into a separate
    // matrix.
    r.OrthogonalInverse(r);                                      // in place
    EXPECT_EQ(r, inv);
}

TEST(Matrix4Test, InverseUndoesInvertibleMatrices)
{
    Dm const cases[] = {
        RotZTranslate(30, 4, -2, 7),
        Dm{2, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 4, 0, -3, 1, 2, 1},                      // scale
        Dm{1, 0.5, 0, 0, 0.25, 1, 0, 0, 0, 0.75, 1, 0, 0, 0, 0, 1},                 // shear
        Dm{2.414, 0, 0, 0, 0, 2.414, 0, 0, 0, 0, -1.002, -1, 0, 0, -2.002, 0},      // perspective
    };
    for (Dm const& model : cases) {
        Matrix4 m = FromDouble(model);
        Matrix4 inv;
        ASSERT_TRUE(m.Inverse(inv));
        // Both orders of the product are checked, each only near the identity, since 16.16 inputs
        // like 2.414 cannot be held exactly.
        EXPECT_TRUE(Near(m * inv, ToDouble(Identity()), 16.0));
        EXPECT_TRUE(Near(inv * m, ToDouble(Identity()), 16.0));
    }
}

class Matrix4DiagnosticTest : public DeviceTest
{
};

TEST_F(Matrix4DiagnosticTest, MatricesWithoutAnInverseGiveTheIdentityAndSaySo)
{
    Dm const cases[] = {
        Dm{},                                                            // zero
        Dm{1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1},              // two columns in line
        Dm{1.0 / 65536, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},  // inverse 65536: out of range
    };
    for (Dm const& model : cases) {
        device::ClearDebugLines();
        // inv starts as a non-identity matrix, so the identity check below proves that a failing
        // Inverse overwrites its output.
        Matrix4 inv = FromDouble(RotZTranslate(10, 1, 2, 3));
        EXPECT_FALSE(FromDouble(model).Inverse(inv));
        EXPECT_EQ(inv, Identity());
        // The debug lines are cleared before each case, so exactly one line naming
        // Matrix4::Inverse comes from each failure.
        ASSERT_EQ(device::DebugLines().size(), 1u);
        EXPECT_NE(device::DebugLines()[0].find("Matrix4::Inverse"), std::string::npos);
    }
}

TEST(Matrix4Test, TransformsSkipRowThreeAndNormalsSkipTheTranslation)
{
    std::mt19937 rng(5);
    Matrix4 m = RandomMatrix(rng, 4.0);
    Dm d = ToDouble(m);
    Vector3 p = V(1.25, -3.5, 2.0);
    double const px = 1.25, py = -3.5, pz = 2.0;
    // Each output coordinate is row r dotted with (x, y, z, 1) through elements r, r + 4, r + 8
    // and r + 12; the model leaves out elements 3, 7, 11 and 15, so there is no w and no divide.
    EXPECT_TRUE(Near(m.FastTransformPoint(p), d[0] * px + d[4] * py + d[8] * pz + d[12],
                     d[1] * px + d[5] * py + d[9] * pz + d[13], d[2] * px + d[6] * py + d[10] * pz + d[14], 3.0));
    // The normal form drops the translation terms d[12] to d[14].
    EXPECT_TRUE(Near(m.FastTransformNormal(p), d[0] * px + d[4] * py + d[8] * pz, d[1] * px + d[5] * py + d[9] * pz,
                     d[2] * px + d[6] * py + d[10] * pz, 3.0));

    uint8_t const bytes[3] = {255, 0, 128};
    Vector3 out;
    // The byte overload treats each byte as a whole number, so 255 stays 255.0 rather than
    // becoming a fraction.
    Identity().FastTransformPoint(bytes, out);
    EXPECT_EQ(out, V(255, 0, 128));
    m.FastTransformPoint(bytes, out);
    EXPECT_EQ(out, m.FastTransformPoint(V(255, 0, 128)));

    // The index overload must return the normal table entry unchanged, whatever the matrix holds.
    for (uint8_t i : {uint8_t(0), uint8_t(5), uint8_t(161)}) {
        m.FastTransformNormal(i, out);
        EXPECT_EQ(out, hv::g_NormalTable[i]) << int(i);
    }
}

TEST(Matrix4Test, RowsColumnsAndPortionsLandInColumnMajorPlaces)
{
    Matrix4 m = Identity();
    // Row 1 fills elements 1, 5, 9 and 13, so 3 lands in m[5] and the fourth value 5 in m[13].
    m.SetRow(1, V(2, 3, 4), Fixed(5));
    EXPECT_EQ(m.GetRow(1), V(2, 3, 4));
    EXPECT_EQ(m[13], Fixed(5));
    EXPECT_EQ(m[5], Fixed(3));
    // Column 2 fills elements 8 to 11, with 9 in m[11]; this also overwrites the 4 that SetRow put
    // in m[9].
    m.SetColumn(2, V(6, 7, 8), Fixed(9));
    EXPECT_EQ(m.GetColumn(2), V(6, 7, 8));
    EXPECT_EQ(m[11], Fixed(9));
    // The translation portion is column 3, elements 12 to 14, replacing the 5 that SetRow put in
    // m[13].
    m.SetTranslationPortion(V(-1, -2, -3));
    EXPECT_EQ(m.GetColumn(3), V(-1, -2, -3));
    // The scale portion reads the diagonal m[0], m[5] and m[10]: 1 from the identity, 3 from
    // SetRow and 8 from SetColumn.
    EXPECT_EQ(m.GetScalePortion(), V(1, 3, 8));

    Matrix4 t;
    m.Transpose(t);
    for (uint32_t r = 0; r < 4; ++r)
        for (uint32_t c = 0; c < 4; ++c)
            EXPECT_EQ(t[4 * c + r], m[4 * r + c]);

    // GetRotation keeps the upper three columns but clears element 11 and the translation, leaving
    // element 15 at 1.
    Matrix4 rot = m.GetRotation();
    EXPECT_EQ(rot.GetTranslationPortion(), Vector3());
    EXPECT_EQ(rot[15], Fixed(1));
    EXPECT_EQ(rot[11], Fixed());
    EXPECT_EQ(rot.GetColumn(1), m.GetColumn(1));

    // Out-of-range rows and columns touch nothing.
    Matrix4 before = m;
    // Row 4 and column 7 are past the end, so the calls must change nothing, and reading row 9
    // gives a zero vector.
    m.SetRow(4, V(1, 1, 1), Fixed(1));
    m.SetColumn(7, V(1, 1, 1), Fixed(1));
    EXPECT_EQ(m, before);
    EXPECT_EQ(m.GetRow(9), Vector3());
}

TEST(Matrix4Test, CompressedToObjectMapsVertexBytesToObjectSpace)
{
    hv::MeshRenderData data{};
    data.m_afScale[0] = F(0.5);
    data.m_afScale[1] = F(2);
    data.m_afScale[2] = F(0.25);
    data.m_afOffset[0] = F(-10);
    data.m_afOffset[1] = F(3);
    data.m_afOffset[2] = F(0);
    Matrix4 m = hv::CreateCompressedToObject(&data);
    uint8_t const q[3] = {10, 255, 4};
    Vector3 out;
    m.FastTransformPoint(q, out);
    // Each byte is scaled and then offset per axis: 10 * 0.5 - 10 = -5, 255 * 2 + 3 = 513 and 4 *
    // 0.25 + 0 = 1.
    EXPECT_EQ(out, V(-10 + 5, 3 + 510, 1));
}

} // namespace
