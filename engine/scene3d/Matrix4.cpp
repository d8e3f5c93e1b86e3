/*
 * Implements the column-major 16.16 matrix: element-wise sums, the product, transposes and
 * inverses, column, row, translation and scale access, and point and normal transforms. The
 * product builds each element with ProductElement. Inverse alone leaves fixed point: it converts
 * the raw words to doubles, expands the determinant along row 0 with Cofactor, and rounds each
 * result back to a raw word. Every vector accessor goes through Pick and Place, which take three
 * storage indices.
 */
#include "engine/scene3d/Matrix4.h"

#include <cmath>

#include "engine/platform/Debug_pf.h"
#include "engine/scene3d/NormalTable.h"

namespace hv {

namespace {

// Element (row r, column c) of a * b: four products, each rounded on its own.
inline Fixed ProductElement(Fixed const* a, Fixed const* b, uint32_t r, uint32_t c)
{
    // a[r + 4k] is row r, column k of a, and b[4c + k] is row k, column c of b; with a the
    // identity the sum is b[4c + r], so b comes back unchanged.
    return a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2] + a[12 + r] * b[4 * c + 3];
}

// The signed determinant of what is left of the column-major m without row and column.
double Cofactor(double const* m, uint32_t row, uint32_t column)
{
    uint32_t r[3], c[3];
    // r and c collect the three kept rows and columns in increasing order; for row 1, column 2
    // they are {0, 2, 3} and {0, 1, 3}.
    for (uint32_t i = 0, k = 0, l = 0; i < 4; ++i) {
        if (i != row)
            r[k++] = i;
        if (i != column)
            c[l++] = i;
    }
    // e(i, j) is row i, column j of the 3x3 minor, read column-major from m.
    auto e = [&](uint32_t i, uint32_t j) { return m[4 * c[j] + r[i]]; };
    double minor = e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
                   e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
                   e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
    // Checkerboard sign: (0, 0) keeps the minor, (0, 1) negates it.
    return ((row + column) % 2 == 0) ? minor : -minor;
}

} // namespace

Matrix4::Matrix4(Fixed const* values)
{
    SetZero();
    if (values != nullptr)
        Set(values);
}

void Matrix4::Set(Fixed const* values)
{
    for (uint32_t i = 0; i < 16; ++i)
        m_afElements[i] = values[i];
}

void Matrix4::SetZero()
{
    for (Fixed& e : m_afElements)
        e = Fixed();
}

void Matrix4::SetIdentity()
{
    SetZero();
    m_afElements[0] = m_afElements[5] = m_afElements[10] = m_afElements[15] = Fixed(1);
}

Matrix4 Matrix4::operator+(Matrix4 const& m) const
{
    Matrix4 r;
    for (uint32_t i = 0; i < 16; ++i)
        r.m_afElements[i] = m_afElements[i] + m.m_afElements[i];
    return r;
}

Matrix4 Matrix4::operator-(Matrix4 const& m) const
{
    Matrix4 r;
    for (uint32_t i = 0; i < 16; ++i)
        r.m_afElements[i] = m_afElements[i] - m.m_afElements[i];
    return r;
}

Matrix4 Matrix4::operator*(Matrix4 const& m) const
{
    Fixed const* a = m_afElements;
    Fixed const* b = m.m_afElements;
    Matrix4 r;
    Fixed* e = r.m_afElements;
    // Written out: this runs for every transform of every frame.
    e[0] = ProductElement(a, b, 0, 0);
    e[1] = ProductElement(a, b, 1, 0);
    e[2] = ProductElement(a, b, 2, 0);
    e[3] = ProductElement(a, b, 3, 0);
    e[4] = ProductElement(a, b, 0, 1);
    e[5] = ProductElement(a, b, 1, 1);
    e[6] = ProductElement(a, b, 2, 1);
    e[7] = ProductElement(a, b, 3, 1);
    e[8] = ProductElement(a, b, 0, 2);
    e[9] = ProductElement(a, b, 1, 2);
    e[10] = ProductElement(a, b, 2, 2);
    e[11] = ProductElement(a, b, 3, 2);
    e[12] = ProductElement(a, b, 0, 3);
    e[13] = ProductElement(a, b, 1, 3);
    e[14] = ProductElement(a, b, 2, 3);
    e[15] = ProductElement(a, b, 3, 3);
    return r;
}

void Matrix4::Transpose(Matrix4& out) const
{
    Matrix4 t; // out may be this matrix
    for (uint32_t c = 0; c < 4; ++c)
        for (uint32_t r = 0; r < 4; ++r)
            t.m_afElements[4 * r + c] = m_afElements[4 * c + r];
    out = t;
}

void Matrix4::OrthogonalInverse(Matrix4& out) const
{
    // t starts all zero, so elements 3, 7 and 11 (row 3 of the first three columns) stay zero.
    Matrix4 t;
    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t r = 0; r < 3; ++r)
            t.m_afElements[4 * r + c] = m_afElements[4 * c + r];
    // Example: a pure translation by (2, 0, 0) gives the identity with translation (-2, 0, 0).
    t.m_afElements[12] = -m_afElements[12];
    t.m_afElements[13] = -m_afElements[13];
    t.m_afElements[14] = -m_afElements[14];
    t.m_afElements[15] = Fixed(1);
    out = t;
}

bool Matrix4::Inverse(Matrix4& out) const
{
    // The cofactors of sixteen 32-bit words do not fit any integer type the device
    // has, so they are formed in doubles from the exact raw values.
    double m[16];
    for (uint32_t i = 0; i < 16; ++i)
        m[i] = static_cast<double>(m_afElements[i].GetRaw()) / 65536.0;

    // Expansion along row 0: m[4c] is row 0 of column c, times its signed cofactor.
    double det = 0.0;
    for (uint32_t c = 0; c < 4; ++c)
        det += m[4 * c] * Cofactor(m, 0, c);
    Matrix4 r;
    // A zero or non-finite determinant skips both loops with ok false.
    bool ok = det != 0.0 && std::isfinite(det);
    for (uint32_t row = 0; ok && row < 4; ++row) {
        for (uint32_t col = 0; ok && col < 4; ++col) {
            // The inverse is the transposed cofactor matrix over the determinant.
            double raw = std::nearbyint(Cofactor(m, col, row) / det * 65536.0);
            // The first value outside int32 stops both loops, so r is then only partly filled.
            ok = raw >= -2147483648.0 && raw <= 2147483647.0;
            if (ok)
                r.m_afElements[4 * col + row] = Fixed::FromRaw(static_cast<int32_t>(raw));
        }
    }
    // Any failure writes the identity to out, never the partly filled r.
    if (!ok) {
        AutomationPrintf("Matrix4::Inverse: the matrix has no inverse in 16.16; identity used");
        out.SetIdentity();
        return false;
    }
    out = r;
    return true;
}

Vector3 Matrix4::Pick(uint32_t a, uint32_t b, uint32_t c) const
{
    return Vector3(m_afElements[a], m_afElements[b], m_afElements[c]);
}

void Matrix4::Place(uint32_t a, uint32_t b, uint32_t c, Vector3 const& v)
{
    m_afElements[a] = v.x;
    m_afElements[b] = v.y;
    m_afElements[c] = v.z;
}

void Matrix4::SetColumn(uint32_t column, Vector3 const& v, Fixed w)
{
    if (column > 3)
        return;
    // Column n occupies elements 4n to 4n + 3, and w goes to the last of them, row 3.
    Place(4 * column, 4 * column + 1, 4 * column + 2, v);
    m_afElements[4 * column + 3] = w;
}

Vector3 Matrix4::GetColumn(uint32_t column) const
{
    return column > 3 ? Vector3() : Pick(4 * column, 4 * column + 1, 4 * column + 2);
}

void Matrix4::SetRow(uint32_t row, Vector3 const& v, Fixed w)
{
    if (row > 3)
        return;
    // Row n is every fourth element from n: n, n + 4 and n + 8, with w at n + 12.
    Place(row, row + 4, row + 8, v);
    m_afElements[row + 12] = w;
}

Vector3 Matrix4::GetRow(uint32_t row) const
{
    return row > 3 ? Vector3() : Pick(row, row + 4, row + 8);
}

Vector3 Matrix4::GetTranslationPortion() const
{
    return Pick(12, 13, 14);
}

void Matrix4::SetTranslationPortion(Vector3 const& t)
{
    Place(12, 13, 14, t);
}

void Matrix4::CreateTranslation(Vector3 const& t)
{
    SetIdentity();
    SetTranslationPortion(t);
}

Vector3 Matrix4::GetScalePortion() const
{
    return Pick(0, 5, 10);
}

void Matrix4::SetScalePortion(Vector3 const& s)
{
    Place(0, 5, 10, s);
}

void Matrix4::CreateScale(Vector3 const& s)
{
    SetIdentity();
    SetScalePortion(s);
}

Matrix4 Matrix4::GetRotation() const
{
    // r starts zero, so its translation and row 3 are zero; only element 15 is set to 1.
    Matrix4 r;
    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t row = 0; row < 3; ++row)
            r.m_afElements[4 * c + row] = m_afElements[4 * c + row];
    r.m_afElements[15] = Fixed(1);
    return r;
}

Vector3 Matrix4::FastTransformPoint(Vector3 const& p) const
{
    Fixed const* e = m_afElements;
    // Row r uses elements r, r + 4 and r + 8 for x, y and z, and adds element r + 12 as the
    // translation.
    return Vector3(e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12],
                   e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13],
                   e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14]);
}

void Matrix4::FastTransformPoint(uint8_t const* p, Vector3& out) const
{
    // Fixed(p[i]) makes whole numbers: byte 3 becomes 3.0, raw 196608.
    out = FastTransformPoint(Vector3(Fixed(p[0]), Fixed(p[1]), Fixed(p[2])));
}

Vector3 Matrix4::FastTransformNormal(Vector3 const& d) const
{
    Fixed const* e = m_afElements;
    return Vector3(e[0] * d.x + e[4] * d.y + e[8] * d.z,
                   e[1] * d.x + e[5] * d.y + e[9] * d.z,
                   e[2] * d.x + e[6] * d.y + e[10] * d.z);
}

void Matrix4::FastTransformNormal(uint8_t index, Vector3& out) const
{
    out = NormalFromIndex(index);
}

bool operator==(Matrix4 const& a, Matrix4 const& b)
{
    for (uint32_t i = 0; i < 16; ++i)
        if (a.m_afElements[i] != b.m_afElements[i])
            return false;
    return true;
}

} // namespace hv
