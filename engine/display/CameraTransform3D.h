#ifndef HV_DISPLAY_CAMERATRANSFORM3D_H
#define HV_DISPLAY_CAMERATRANSFORM3D_H

namespace hv {

// What the display side needs of a 3D camera, which lives in a higher layer: its
// projection loaded onto the selected matrix stack, and its view multiplied onto
// the current one. Owners never delete a camera through this interface.
class CameraTransform3D
{
public:
    virtual void ApplyProjection() const = 0;
    virtual void ApplyView() const = 0;

protected:
    CameraTransform3D() = default;
    CameraTransform3D(CameraTransform3D const&) = default;
    CameraTransform3D& operator=(CameraTransform3D const&) = default;
    // Takes every debug overlay item drawn through the camera with it.
    ~CameraTransform3D();
};

} // namespace hv

#endif
