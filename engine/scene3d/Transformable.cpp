/*
 * Keeps an object's position and axes in step with its two matrices. Setters rebuild both matrices
 * through UpdateTransformations. Moves and turns multiply a translation or rotation onto one
 * matrix and its inverse onto the other, then UpdateAttributes reads position and axes back.
 */
#include "engine/scene3d/Transformable.h"

#include "engine/scene3d/Quaternion.h"

namespace hv {

namespace {

Matrix4 Translation(Vector3 const& d)
{
    Matrix4 t;
    t.CreateTranslation(d);
    return t;
}

Matrix4 Transposed(Matrix4 const& m)
{
    Matrix4 t;
    m.Transpose(t);
    return t;
}

Matrix4 RotationOf(Quaternion const& q)
{
    Matrix4 m;
    q.ToMatrix(m);
    return m;
}

} // namespace

Transformable::Transformable()
{
    m_mView.SetIdentity();
    m_mObjectToWorld.SetIdentity();
    ClearRotation();
}

Transformable::~Transformable() = default;

void Transformable::SetPosition(Vector3 const& p)
{
    m_vPosition = p;
    UpdateTransformations();
}

void Transformable::ClearRotation()
{
    m_avAxes[0] = Vector3(Fixed(1), Fixed(), Fixed());
    m_avAxes[1] = Vector3(Fixed(), Fixed(1), Fixed());
    m_avAxes[2] = Vector3(Fixed(), Fixed(), Fixed(1));
    UpdateTransformations();
}

void Transformable::SetRotation(Quaternion const& q)
{
    Matrix4 r = RotationOf(q);
    for (uint32_t i = 0; i < 3; ++i)
        m_avAxes[i] = r.GetRow(i);
    UpdateTransformations();
}

void Transformable::MoveLocal(Vector3 const& d)
{
    // The inverse goes on the opposite side so the pair stays inverse, while the axes are
    // orthonormal: (O T)^-1 = T^-1 O^-1.
    m_mObjectToWorld = m_mObjectToWorld * Translation(d);
    m_mView = Translation(-d) * m_mView;
    UpdateAttributes();
}

void Transformable::MoveWorld(Vector3 const& d)
{
    m_mObjectToWorld = Translation(d) * m_mObjectToWorld;
    m_mView = m_mView * Translation(-d);
    UpdateAttributes();
}

void Transformable::RotateLocal(Quaternion const& q)
{
    Matrix4 r = RotationOf(q);
    m_mObjectToWorld = m_mObjectToWorld * r;
    // A pure rotation's transpose is its inverse, so no general inversion is needed.
    m_mView = Transposed(r) * m_mView;
    UpdateAttributes();
}

void Transformable::RotateWorld(Quaternion const& q)
{
    Matrix4 r = RotationOf(q);
    m_mObjectToWorld = r * m_mObjectToWorld;
    m_mView = m_mView * Transposed(r);
    UpdateAttributes();
}

void Transformable::UpdateTransformations()
{
    for (uint32_t i = 0; i < 3; ++i)
        m_mView.SetRow(i, m_avAxes[i], Fixed());
    m_mView.SetTranslationPortion(Vector3());
    // The transpose is taken before any translation is added, so the object matrix starts as the
    // bare inverse rotation. The translations then go on opposite sides: view = R T(-p), object =
    // T(p) R^T.
    m_mView.Transpose(m_mObjectToWorld);
    m_mView = m_mView * Translation(-m_vPosition);
    m_mObjectToWorld = Translation(m_vPosition) * m_mObjectToWorld;
}

void Transformable::UpdateAttributes()
{
    for (uint32_t i = 0; i < 3; ++i)
        m_avAxes[i] = m_mView.GetRow(i);
    m_vPosition = m_mObjectToWorld.GetTranslationPortion();
}

} // namespace hv
