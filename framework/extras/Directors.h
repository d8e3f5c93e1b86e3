#ifndef HVFW_EXTRAS_DIRECTORS_H
#define HVFW_EXTRAS_DIRECTORS_H

// Directors drive a 3D camera each frame: the owner hands one the camera, calls its
// HandleInput in the input phase and its Update in the update phase. The camera, the
// screen, the controller and the target are the owner's and must outlive the director.
#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {
class Camera3D;
class Controller;
class Screen;
class Transformable;
} // namespace hv

namespace hvfw {

class Director {
public:
    Director();
    virtual ~Director();
    Director(Director const&) = delete;
    Director& operator=(Director const&) = delete;

    virtual void HandleInput();
    // dt in milliseconds.
    virtual void Update(uint32_t dt);
    virtual void SetCamera(hv::Camera3D* camera);

    hv::Camera3D* GetCamera() const { return m_pCamera; }

protected:
    hv::Camera3D* m_pCamera;
};

// Adds nothing to the base.
class ChaseDirector : public Director {};

// A free camera: the pad and buttons move it, a drag on the touch screen turns it.
class FlyThroughDirector : public Director {
public:
    FlyThroughDirector();

    // Turning, then moving; nothing without a camera.
    void HandleInput() override;
    // Both use the camera without testing it when called directly: nothing then.
    virtual void HandleRotationInput();
    virtual void HandleTranslationInput();

    hv::Screen* m_pScreen;         // its first touch turns the camera
    hv::Controller* m_pController; // its held buttons move it
    hv::Vector2 m_vLastTouch;
    hv::Fixed m_rTranslationStep;  // per call and held button, not per second
    hv::Fixed m_rRotationFactor;   // degrees per pixel dragged
    hv::Fixed m_rPitch;            // clamped to -90 .. 90
    hv::Fixed m_rYaw;              // unbounded
    bool m_bFreeRotation;          // turn about the camera's own axes instead
};

// A chase camera: it sits at the target's place, turned smoothly after the target's
// heading and tilted by the pitch, then moved by the offset along its own axes.
class TargetDirector : public Director {
public:
    TargetDirector();

    void HandleInput() override;
    void Update(uint32_t dt) override;
    void SetCamera(hv::Camera3D* camera) override;
    virtual void HandleRotationInput();

    // The horizontal unit vector from the camera toward the target's offset point, and
    // that offset in the world; (0, 0, -1) when the camera is straight above or below.
    void GetCameraDir(hv::Vector3& direction, hv::Vector3& offset) const;
    // Debug lines from the target: red to its offset, green along the camera
    // direction, blue along its forward axis. Inside the owner's own 3D drawing.
    void Draw() const;

    hv::Transformable const* m_pTarget;
    hv::Vector3 m_vOffset;
    hv::Fixed m_rFollowRate; // of the remaining heading difference, per second
    hv::Fixed m_rPitch;
    hv::Fixed m_rCurrentYaw; // 0 .. 360
};

} // namespace hvfw

#endif
