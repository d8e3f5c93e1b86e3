#ifndef HV_SCENE3D_MATRIX4_H
#define HV_SCENE3D_MATRIX4_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

// A 4x4 transform in 16.16, stored column by column (element = column * 4 + row), so
// its memory image is what GL's fixed-point matrix calls take. Points are column
// vectors: in A * B, B acts on a point first. The translation is in elements 12-14.
//
// Every product of two elements is rounded on its own (64-bit product, arithmetic
// shift right by 16) and the terms of a sum wrap at 32 bits, as the device computes
// them; results repeat bit for bit on every build.
class Matrix4
{
public:
    // All zero, then the sixteen values (in storage order) when given.
    explicit Matrix4(Fixed const* values = nullptr);

    void Set(Fixed const* values);
    void SetIdentity();
    void SetZero();

    Fixed& operator[](uint32_t index) { return m_afElements[index & 15u]; }
    Fixed operator[](uint32_t index) const { return m_afElements[index & 15u]; }
    // The first of the sixteen elements, for GL.
    Fixed const* GetData() const { return m_afElements; }

    Matrix4 operator+(Matrix4 const& m) const;
    Matrix4 operator-(Matrix4 const& m) const;
    // this * m.
    Matrix4 operator*(Matrix4 const& m) const;

    void Transpose(Matrix4& out) const;
    // The inverse of a rotation part with the translation negated as it stands (not
    // rotated back): exact for pure rotations and pure translations only.
    void OrthogonalInverse(Matrix4& out) const;
    // The full inverse. A matrix that has none in 16.16 (determinant 0, or an inverse
    // element out of range) gives the identity, a diagnostic and false.
    bool Inverse(Matrix4& out) const;

    // Column and row numbers above 3 are ignored by the setters and read as zero.
    void SetColumn(uint32_t column, Vector3 const& v, Fixed w);
    Vector3 GetColumn(uint32_t column) const;
    void SetRow(uint32_t row, Vector3 const& v, Fixed w);
    Vector3 GetRow(uint32_t row) const;

    Vector3 GetTranslationPortion() const;
    void SetTranslationPortion(Vector3 const& t);
    void CreateTranslation(Vector3 const& t);
    // The diagonal of the upper 3x3.
    Vector3 GetScalePortion() const;
    void SetScalePortion(Vector3 const& s);
    void CreateScale(Vector3 const& s);
    // The upper 3x3 alone, with w = 1.
    Matrix4 GetRotation() const;

    // M * p with w = 1; row 3 is ignored (no division by w).
    Vector3 FastTransformPoint(Vector3 const& p) const;
    // The same for a quantised point: three bytes, each a whole number 0 to 255.
    void FastTransformPoint(uint8_t const* p, Vector3& out) const;
    // The upper 3x3 times d; not renormalised.
    Vector3 FastTransformNormal(Vector3 const& d) const;
    // The normal-table entry for a packed normal; the matrix is not applied.
    void FastTransformNormal(uint8_t index, Vector3& out) const;

    friend bool operator==(Matrix4 const& a, Matrix4 const& b);
    friend bool operator!=(Matrix4 const& a, Matrix4 const& b) { return !(a == b); }

private:
    // Three elements as a vector, and back.
    Vector3 Pick(uint32_t a, uint32_t b, uint32_t c) const;
    void Place(uint32_t a, uint32_t b, uint32_t c, Vector3 const& v);

    Fixed m_afElements[16];
};

static_assert(sizeof(Matrix4) == 64, "sixteen words, nothing else: GL reads it as it stands");

} // namespace hv

#endif
