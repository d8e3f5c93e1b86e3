#ifndef HV_DISPLAY_CAMERATRANSFORM2D_H
#define HV_DISPLAY_CAMERATRANSFORM2D_H

namespace hv {

// What the display side needs of a 2D world camera to draw world-space items
// through it: putting the camera's view translation on the current model-view
// matrix. Owners never delete a camera through this interface.
class CameraTransform2D
{
public:
    virtual void Apply() = 0;

protected:
    CameraTransform2D() = default;
    CameraTransform2D(CameraTransform2D const&) = default;
    CameraTransform2D& operator=(CameraTransform2D const&) = default;
    // Takes every debug overlay item drawn through the camera with it.
    ~CameraTransform2D();
};

} // namespace hv

#endif
