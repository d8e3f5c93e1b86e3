#ifndef HV_DISPLAY_CAMERA_H
#define HV_DISPLAY_CAMERA_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"
#include "engine/display/CameraTransform2D.h"

namespace hv {

struct CameraNotifier;

// The scrolling camera of a 2D world view. Its position is the centre of the view in
// world pixels; each update eases it toward a fixed point or a tracked one, adds a
// shift offset and a shake, optionally keeps the view inside a world rectangle, and
// works out the view's top-left corner and visible rectangle. The debug overlay
// draws world-space items through it, the physics drawing through the current one.
class Camera : public CameraTransform2D
{
public:
    enum eEvent
    {
        eEventPanDone = 0,
        eEventPanCancelled = 1,
    };

    Camera();
    virtual ~Camera();
    Camera(Camera const&) = delete;
    Camera& operator=(Camera const&) = delete;

    void SetCallback(CameraNotifier* pNotifier) { m_pNotifier = pNotifier; }

    // Eases to a copy of the point; reports event 0 in the update after it lands.
    void PanToPosition(Vector3 const& point);
    // Follows the pointed-to point (read every update) until a snap, stop, pan or track.
    // Reports event 1 first, whether or not a pan was running. The point must outlive
    // the tracking.
    void TrackToPosition(Vector3 const* pPoint);
    // Jumps there; a running pan or tracking ends with event 1.
    void SnapToPosition(Vector3 const& point);
    void Stop();
    bool IsDonePanning() const;
    bool IsDoneShifting() const;

    // Apply moves the zoom value by step toward target.
    void Zoom(Fixed target, Fixed step);
    void ResetOffsets();
    // Restarts the shake with this many updates.
    void StartCameraShake(int32_t updates);

    Vector3 ClampPosition(Vector3 const& point) const;
    Vector3 GetAbsolutePosition() const;

    // One camera step; the argument is not used.
    void Update(uint32_t ms);
    // Steps the zoom and puts the view translation, in whole pixels, on the modelview
    // matrix. Call after loading the identity and before drawing world content.
    void Apply() override;

    // Both subtract the left and top of screen 0's virtual-pixel mapping, so they undo
    // each other only when the mapping starts at (0, 0).
    Vector3 ScreenToWorld(Vector3 const& screen) const;
    Vector3 WorldToScreen(Vector3 const& world) const;
    // The view grown by one view size on every side, around the position.
    Rectangle GetScreenBoundaries() const;

    // Keeping the view inside a world rectangle; right and bottom are inclusive pixels.
    void SetClampRectangle(Rectangle const& bounds) { m_rClamp = bounds; }
    void SetClampEnabled(bool clamp) { m_bClamp = clamp ? 1 : 0; }
    // The pan's per-update step is kept between these (16.16 pixels).
    void SetPanStepLimits(Fixed maxStep, Fixed minStep)
    {
        m_fMaxPanStep = maxStep;
        m_fMinPanStep = minStep;
    }
    // A pan lands on its target once it is this close.
    void SetSnapDistance(Fixed distance) { m_fSnapDistance = distance; }
    // Eases the shift offset toward the target.
    void ShiftTo(Vector3 const& target);

    Vector3 const& GetPosition() const { return m_vPosition; }
    Vector3 const& GetViewTranslation() const { return m_vViewTranslation; }
    Rectangle const& GetViewBoundaries() const { return m_rViewBoundaries; }
    Vector3 const& GetShiftOffset() const { return m_vShiftOffset; }
    Vector3 const& GetShakeOffset() const { return m_vShakeOffset; }
    Fixed GetViewWidth() const { return m_fViewWidth; }
    Fixed GetViewHeight() const { return m_fViewHeight; }
    Fixed GetZoom() const { return m_fZoom; }
    bool IsPanning() const { return m_bPanning != 0; }

    // The most recently constructed camera still alive.
    static Camera* s_pCurrentCamera;

private:
    void Notify(uint32_t event);
    // The view's left and top from the last update.
    Fixed ViewLeft() const { return -m_vViewTranslation.x; }
    Fixed ViewTop() const { return -m_vViewTranslation.y; }
    // The movement of one eased step from `from` toward `to`.
    static Vector3 EaseStep(Vector3 const& from, Vector3 const& to, int32_t divisor, Fixed minStep, Fixed maxStep,
                            Fixed landWithin, bool landInclusive);
    // The GL half of Apply.
    void TranslateView(Fixed x, Fixed y, Fixed z) const;

    int32_t m_iPanDivisorX;
    int32_t m_iPanDivisorY;
    int32_t m_iShiftDivisorX;
    int32_t m_iShiftDivisorY;
    CameraNotifier* m_pNotifier;
    uint32_t m_uEventWord;
    Vector3 m_vPosition;
    Vector3 m_vViewTranslation;
    Fixed m_fViewWidth;
    Fixed m_fViewHeight;
    Vector3 m_vInternalTarget;
    Vector3 const* m_pTarget;
    Vector3 m_vShakeOffset;
    int32_t m_iShakeCounter;
    Vector3 m_vPanStep;
    Vector3 m_vShiftStep;
    Rectangle m_rClamp;
    Rectangle m_rViewBoundaries;
    Vector3 m_vShiftOffset;
    Vector3 m_vShiftTarget;
    Fixed m_fZoom;
    Fixed m_fZoomTarget;
    Fixed m_fZoomStep;
    Fixed m_fMaxPanStep;
    Fixed m_fMinPanStep;
    Fixed m_fSnapDistance;
    uint8_t m_bClamp;
    uint8_t m_bPanning;
    uint8_t m_bShifting;
};

} // namespace hv

#endif
