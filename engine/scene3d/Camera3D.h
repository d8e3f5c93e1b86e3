#ifndef HV_SCENE3D_CAMERA3D_H
#define HV_SCENE3D_CAMERA3D_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/display/CameraTransform3D.h"
#include "engine/scene3d/Frustum.h"
#include "engine/scene3d/Matrix4.h"
#include "engine/scene3d/Transformable.h"

namespace hv {

class Quaternion;

// A perspective camera: a place and orientation (looking along its local -z, x to
// the right, y up), a symmetric projection from two fields of view and two clip
// distances, and the world-space frustum it rebuilds after every move, turn or
// projection change for culling. The first camera made while none is current
// becomes the current one.
class Camera3D : public CameraTransform3D
{
public:
    static Camera3D* sm_pCurrentCamera;

    // At the origin looking along -z, 45 by 45 degrees, clipping at 1 and 1000.
    Camera3D();
    virtual ~Camera3D();

    Camera3D(Camera3D const&) = delete;
    Camera3D& operator=(Camera3D const&) = delete;

    // Fields of view in degrees (each below 180); the caller keeps 0 < near < far.
    void SetFrustum(Fixed horizontalFov, Fixed verticalFov, Fixed nearDistance, Fixed farDistance);
    void UpdateFrustum();

    // The projection loaded onto the selected stack, turned for screen 0's orientation.
    void ApplyProjection() const override;
    // The view multiplied onto the current matrix.
    void ApplyView() const override;

    void SetPosition(Vector3 const& position);
    void MoveLocal(Vector3 const& delta);
    void MoveWorld(Vector3 const& delta);
    void RotateLocal(Quaternion const& q);
    void RotateWorld(Quaternion const& q);
    void SetRotation(Quaternion const& q);
    void ClearRotation();
    // Yaw and pitch from the view direction.
    void ComputeEuler();
    // A debug marker of the axes five units ahead of the camera.
    void Draw();

    Transformable& GetTransformable() { return m_Transformable; }
    Transformable const& GetTransformable() const { return m_Transformable; }
    Vector3 const& GetPosition() const { return m_Transformable.GetPosition(); }
    Frustum const& GetFrustum() const { return m_Frustum; }
    Matrix4 const& GetProjectionMatrix() const { return m_mProjection; }
    Fixed GetHorizontalFov() const { return m_fHorizontalFov; }
    Fixed GetVerticalFov() const { return m_fVerticalFov; }
    Fixed GetNear() const { return m_fNear; }
    Fixed GetFar() const { return m_fFar; }
    Fixed GetYaw() const { return m_fYaw; }
    Fixed GetPitch() const { return m_fPitch; }

private:
    // After a turn: the angles, then the planes.
    void Turned();

    Transformable m_Transformable;
    Fixed m_fHorizontalFov;
    Fixed m_fVerticalFov;
    Fixed m_fNear;
    Fixed m_fFar;
    Matrix4 m_mProjection;
    Frustum m_Frustum;
    Fixed m_fYaw;
    Fixed m_fPitch;
};

} // namespace hv

#endif
