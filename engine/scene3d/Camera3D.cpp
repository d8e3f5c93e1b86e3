/*
 * Keeps a perspective camera's projection matrix and world-space culling frustum in step with its
 * transform. SetFrustum stores the fields of view and clip distances, builds the projection, and
 * rebuilds the frustum. Every move goes through the inner Transformable and then UpdateFrustum;
 * every turn also recomputes yaw and pitch first. A static pointer tracks the current camera. It
 * is set by the first camera made while none is current and cleared only when that camera is
 * destroyed.
 */
#include "engine/scene3d/Camera3D.h"

#include "engine/display/GraphicsUtil3D.h"
#include "engine/scene3d/Plane.h"

namespace hv {

Camera3D* Camera3D::sm_pCurrentCamera = nullptr;

namespace {

// This is 0.5 in the raw fixed-point scale, used to halve each field of view before its tangent is
// taken.
Fixed const kHalf = Fixed::FromRaw(0x8000);

Plane MakePlane(Vector3 const& normal, Vector3 const& point)
{
    Plane p;
    p.m_vNormal = normal;
    p.m_vPoint = point;
    // Stores the plane's offset along its normal (normal·point) beside the point itself.
    p.m_fDistance = normal.dot(point);
    return p;
}

} // namespace

Camera3D::Camera3D()
{
    if (sm_pCurrentCamera == nullptr)
        sm_pCurrentCamera = this;
    SetFrustum(Fixed(45), Fixed(45), Fixed(1), Fixed(1000));
}

Camera3D::~Camera3D()
{
    // Destroying the current camera leaves no camera current; no other camera takes its place.
    if (sm_pCurrentCamera == this)
        sm_pCurrentCamera = nullptr;
}

void Camera3D::SetFrustum(Fixed horizontalFov, Fixed verticalFov, Fixed nearDistance, Fixed farDistance)
{
    m_fHorizontalFov = horizontalFov;
    m_fVerticalFov = verticalFov;
    m_fNear = nearDistance;
    m_fFar = farDistance;

    Fixed const two(2);
    Fixed const tX = tan(horizontalFov * kHalf);
    Fixed const tY = tan(verticalFov * kHalf);
    m_mProjection.SetZero();
    // Near cancels out, leaving 1/tan(fov/2). For 45 degrees, tan(22.5) is about 0.414, so this
    // gives about 2.414.
    m_mProjection[0] = (two * nearDistance) / (two * (nearDistance * tX));
    m_mProjection[5] = (two * nearDistance) / (two * (nearDistance * tY));
    // With near 1 and far 1000, the depth terms are -1001/999 ≈ -1.002 here, -1 in slot 11, and
    // -2000/999 ≈ -2.002 in slot 14.
    m_mProjection[10] = -(farDistance + nearDistance) / (farDistance - nearDistance);
    m_mProjection[11] = Fixed(-1);
    m_mProjection[14] = -(farDistance * (two * nearDistance)) / (farDistance - nearDistance);
    // The planes depend on the angles and distances just set, so they are rebuilt at once.
    UpdateFrustum();
}

void Camera3D::UpdateFrustum()
{
    Matrix4 const& toWorld = m_Transformable.GetObjectToWorldMatrix();
    auto P = [&toWorld](Fixed x, Fixed y, Fixed z) { return toWorld.FastTransformPoint(Vector3(x, y, z)); };

    Fixed const tX = tan(m_fHorizontalFov * kHalf);
    Fixed const tY = tan(m_fVerticalFov * kHalf);
    Fixed const nX = m_fNear * tX, nY = m_fNear * tY;
    // These are the half-widths and half-heights of the near and far rectangles in camera space.
    Fixed const fX = tX * m_fFar, fY = tY * m_fFar;

    Vector3 const n0 = P(-nX, nY, -m_fNear);
    Vector3 const n1 = P(nX, nY, -m_fNear);
    Vector3 const n2 = P(-nX, -nY, -m_fNear);
    Vector3 const n3 = P(nX, -nY, -m_fNear);
    Vector3 const f0 = P(-fX, fY, -m_fFar);
    Vector3 const f1 = P(fX, fY, -m_fFar);
    Vector3 const f3 = P(fX, -fY, -m_fFar);
    // This is the world direction of local +z, the camera's back; the translation cancels in the
    // difference.
    Vector3 const axis = P(Fixed(0), Fixed(0), Fixed(1)) - P(Fixed(0), Fixed(0), Fixed(0));

    // Every normal points into the volume.
    m_Frustum.SetPlane(Frustum::eNear, MakePlane(-axis, P(Fixed(0), Fixed(0), -m_fNear)));
    m_Frustum.SetPlane(Frustum::eFar, MakePlane(axis, P(Fixed(0), Fixed(0), -m_fFar)));
    // Each side normal is a cross product of two edges meeting at a near corner, and the operand
    // order chooses the inward side. Swapping the operands would flip a plane so that it rejects
    // what is inside.
    m_Frustum.SetPlane(Frustum::eLeft, MakePlane((n2 - n0).cross(f0 - n0).normalize(), n0));
    m_Frustum.SetPlane(Frustum::eBottom, MakePlane((f3 - n3).cross(n2 - n3).normalize(), n2));
    m_Frustum.SetPlane(Frustum::eRight, MakePlane((n1 - n3).cross(f3 - n3).normalize(), n3));
    m_Frustum.SetPlane(Frustum::eTop, MakePlane((n0 - n1).cross(f1 - n1).normalize(), n1));
}

void Camera3D::SetPosition(Vector3 const& position)
{
    m_Transformable.SetPosition(position);
    UpdateFrustum();
}

void Camera3D::MoveLocal(Vector3 const& delta)
{
    m_Transformable.MoveLocal(delta);
    UpdateFrustum();
}

void Camera3D::MoveWorld(Vector3 const& delta)
{
    m_Transformable.MoveWorld(delta);
    UpdateFrustum();
}

void Camera3D::RotateLocal(Quaternion const& q)
{
    m_Transformable.RotateLocal(q);
    Turned();
}

void Camera3D::RotateWorld(Quaternion const& q)
{
    m_Transformable.RotateWorld(q);
    Turned();
}

void Camera3D::SetRotation(Quaternion const& q)
{
    m_Transformable.SetRotation(q);
    Turned();
}

void Camera3D::Turned()
{
    ComputeEuler();
    UpdateFrustum();
}

void Camera3D::ClearRotation()
{
    m_Transformable.ClearRotation();
    m_fYaw = Fixed(0);
    m_fPitch = Fixed(0);
    // With no rotation the angles are simply zero, so ComputeEuler is not needed.
    UpdateFrustum();
}

void Camera3D::ComputeEuler()
{
    // Axis 2 is local +z, the opposite of the view direction, which is why pitch is taken from its
    // negation.
    Vector3 const& back = m_Transformable.GetAxis(2);
    m_fYaw = GetVectorYaw(back);
    m_fPitch = GetVectorPitch(-back);
}

void Camera3D::Draw()
{
    Vector3 const position = m_Transformable.GetPosition();
    // Moves the marker five units forward through the Transformable directly, so the frustum is
    // not rebuilt for this temporary move. The position is restored afterwards.
    m_Transformable.SetPosition(position - m_Transformable.GetAxis(2) * Fixed(5));
    m_Transformable.Draw();
    m_Transformable.SetPosition(position);
}

} // namespace hv
