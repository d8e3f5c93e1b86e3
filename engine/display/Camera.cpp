/*
 * Runs a 2D camera once per update: a pan or tracking target, a shift offset and a shake are eased
 * or stepped, summed, optionally clamped, and turned into the view's top-left translation and
 * visible rectangle. m_pTarget points either at the internal target or at a caller's point, and
 * pan endings go out through the notifier as event words. Apply and the screen/world conversions
 * read the translation stored by the last Update, or by the constructor. The static current camera
 * is the newest one constructed.
 */
#include "engine/display/Camera.h"

#include "engine/display/CameraNotifier.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"

namespace hv {

Camera* Camera::s_pCurrentCamera = nullptr;

namespace {

// Halves a raw 16.16 value by an arithmetic shift.
Fixed Half(Fixed v)
{
    return Fixed::FromRaw(v.GetRaw() >> 1);
}

// Both differences at most 1.0; z is not compared.
bool WithinOnePixel(Vector3 const& a, Vector3 const& b)
{
    return (a.x - b.x).Abs() <= Fixed(1) && (a.y - b.y).Abs() <= Fixed(1);
}

// One axis of the clamp: the view of half-size `half` centred on p inside [low, high].
Fixed ClampAxis(Fixed p, Fixed half, Fixed low, Fixed high)
{
    // With half 160 in [0, 639]: p = 10 becomes 160, and p = 600 becomes 639 + 1 - 160 = 480, so
    // the view covers 320 to 640.
    Fixed out = p;
    if (p - half < low) {
        out = half + low;
    }
    // Tested on the unclamped value: a view wider than the bounds keeps the far edge.
    if (p + half > high) {
        out = high + Fixed(1) - half;
    }
    return out;
}

// Left and top of screen 0's virtual pixels.
Vector3 MappingOrigin()
{
    Screen const* pScreen = ScreenManager::Get();
    // Without a screen the mapping origin is taken as (0, 0).
    if (pScreen == nullptr) {
        return Vector3();
    }
    Rectangle r;
    pScreen->GetVirtualPixelMapping(r);
    return Vector3(r.left, r.top, Fixed(0));
}

} // namespace

Camera::Camera()
    : m_iPanDivisorX(24)
    , m_iPanDivisorY(24)
    , m_iShiftDivisorX(128)
    , m_iShiftDivisorY(128)
    , m_pNotifier(nullptr)
    , m_uEventWord(0)
    , m_fViewWidth(0)
    , m_fViewHeight(0)
    , m_pTarget(&m_vInternalTarget)
    , m_iShakeCounter(0)
    , m_fZoom(1)
    , m_fZoomTarget(1)
    , m_fZoomStep(0.125)
    , m_fMaxPanStep(32)
    , m_fMinPanStep(16)
    , m_fSnapDistance(16)
    , m_bClamp(0)
    , m_bPanning(0)
    , m_bShifting(0)
{
    Screen const* pScreen = ScreenManager::Get();
    if (pScreen != nullptr) {
        Rectangle r;
        pScreen->GetVirtualPixelMapping(r);
        m_fViewWidth = r.right - r.left;
        m_fViewHeight = r.bottom - r.top;
        // Orientations 1 and 2 exchange the mapping's width and height.
        if (pScreen->GetOrientation() == 1 || pScreen->GetOrientation() == 2) {
            Fixed const t = m_fViewWidth;
            m_fViewWidth = m_fViewHeight;
            m_fViewHeight = t;
        }
    }
    // Until the first update, the view's top-left sits at minus half the view, as if centred on
    // (0, 0).
    m_vViewTranslation = Vector3(-Half(m_fViewWidth), -Half(m_fViewHeight), Fixed(0));
    // Each construction replaces the current camera; the destructor clears it only while it still
    // points here.
    s_pCurrentCamera = this;
}

Camera::~Camera()
{
    if (s_pCurrentCamera == this) {
        s_pCurrentCamera = nullptr;
    }
}

void Camera::Notify(uint32_t event)
{
    if (m_pNotifier != nullptr) {
        // The event goes through a member, so the callback receives a pointer into the camera
        // rather than to a local.
        m_uEventWord = event;
        m_pNotifier->Notify(&m_uEventWord);
    }
}

void Camera::PanToPosition(Vector3 const& point)
{
    m_bPanning = 1;
    // Silently replaces tracking or an earlier pan, with no event.
    m_vInternalTarget = point;
    m_pTarget = &m_vInternalTarget;
}

void Camera::TrackToPosition(Vector3 const* pPoint)
{
    m_bPanning = 1;
    Notify(eEventPanCancelled);
    // A null point would be read every update: stay on the internal target instead.
    m_pTarget = pPoint != nullptr ? pPoint : &m_vInternalTarget;
}

void Camera::SnapToPosition(Vector3 const& point)
{
    // Copied first: the point may be the tracked one or the internal target itself.
    Vector3 const p = point;
    if (m_bPanning != 0) {
        m_bPanning = 0;
        Notify(eEventPanCancelled);
    }
    m_pTarget = &m_vInternalTarget;
    m_vInternalTarget = p;
    m_vPosition = p;
}

void Camera::Stop()
{
    // Lands on wherever the current target is now, ending any tracking there.
    SnapToPosition(*m_pTarget);
}

bool Camera::IsDonePanning() const
{
    // While a caller's point is tracked this stays false, so Update never finishes tracking by
    // itself.
    return m_pTarget == &m_vInternalTarget && WithinOnePixel(m_vPosition, m_vInternalTarget);
}

bool Camera::IsDoneShifting() const
{
    return WithinOnePixel(m_vShiftOffset, m_vShiftTarget);
}

void Camera::Zoom(Fixed target, Fixed step)
{
    m_fZoomTarget = target;
    m_fZoomStep = step;
}

void Camera::ResetOffsets()
{
    // Only the zoom is reset; shift and shake offsets stay as they are.
    m_fZoom = Fixed(1);
    m_fZoomTarget = Fixed(1);
}

void Camera::StartCameraShake(int32_t updates)
{
    m_iShakeCounter = updates;
}

void Camera::ShiftTo(Vector3 const& target)
{
    m_vShiftTarget = target;
    m_bShifting = 1;
}

Vector3 Camera::ClampPosition(Vector3 const& point) const
{
    if (m_bClamp == 0) {
        return point;
    }
    return Vector3(ClampAxis(point.x, Half(m_fViewWidth), m_rClamp.left, m_rClamp.right),
                   ClampAxis(point.y, Half(m_fViewHeight), m_rClamp.top, m_rClamp.bottom), point.z);
}

Vector3 Camera::GetAbsolutePosition() const
{
    return ClampPosition(m_vPosition + m_vShiftOffset + m_vShakeOffset);
}

Vector3 Camera::EaseStep(Vector3 const& from, Vector3 const& to, int32_t divisor, Fixed minStep, Fixed maxStep,
                         Fixed landWithin, bool landInclusive)
{
    Vector3 const d = to - from;
    Fixed const dist = d.magnitude();
    // Zero distance returns before dist is used as a divisor.
    if (dist == Fixed(0)) {
        return Vector3();
    }
    if (landInclusive ? dist <= landWithin : dist < landWithin) {
        return d;
    }
    Fixed step = dist / Fixed(divisor);
    if (step > maxStep) {
        step = maxStep;
    }
    if (step < minStep) {
        step = minStep;
    }
    return Vector3(d.x / dist * step, d.y / dist * step, d.z / dist * step);
}

void Camera::Update(uint32_t /*ms*/)
{
    // Both completion checks look at the state before this update's movement.
    bool const panDone = IsDonePanning();
    bool const shiftDone = IsDoneShifting();

    m_vPanStep = Vector3();
    if (m_bPanning != 0 && !panDone) {
        // The larger of the two divisors is used for every axis.
        int32_t const divisor = m_iPanDivisorX > m_iPanDivisorY ? m_iPanDivisorX : m_iPanDivisorY;
        m_vPanStep = EaseStep(m_vPosition, *m_pTarget, divisor, m_fMinPanStep, m_fMaxPanStep, m_fSnapDistance, true);
    }
    m_vShiftStep = Vector3();
    if (m_bShifting != 0 && !shiftDone) {
        int32_t const divisor = m_iShiftDivisorX > m_iShiftDivisorY ? m_iShiftDivisorX : m_iShiftDivisorY;
        // Shift steps are at least 3 pixels with no upper cap, and land only when strictly under 2
        // away.
        m_vShiftStep = EaseStep(m_vShiftOffset, m_vShiftTarget, divisor, Fixed(3),
                                Fixed::FromRaw(0x7FFFFFFF), Fixed(2), false);
    }
    // A pan judged done before this update snaps onto its target now. The flag is cleared first so
    // the snap sends no cancel event, and the step was left zero, so the += below adds nothing.
    if (m_bPanning != 0 && panDone) {
        m_bPanning = 0;
        SnapToPosition(*m_pTarget);
        Notify(eEventPanDone);
    }
    if (m_bShifting != 0 && shiftDone) {
        m_bShifting = 0;
        m_vShiftOffset = m_vShiftTarget;
    }
    m_vPosition += m_vPanStep;
    m_vShiftOffset += m_vShiftStep;

    if (m_iShakeCounter > 0) {
        int32_t const n = m_iShakeCounter;
        // Whole pixels, min(n, 24) / 4, with the sign set by parity: n = 24 gives +6, 23 gives -5,
        // and any n below 4 gives 0.
        int32_t const amount = (n < 24 ? n : 24) / 4;
        m_vShakeOffset.x = Fixed((n & 1) != 0 ? -amount : amount);
        m_vShakeOffset.y = Fixed(0);
        --m_iShakeCounter;
    } else {
        m_vShakeOffset = Vector3();
    }

    // The translation is the negated top-left of the clamped position; its z carries the
    // position's z.
    Vector3 const a = GetAbsolutePosition();
    Fixed const left = a.x - Half(m_fViewWidth);
    Fixed const top = a.y - Half(m_fViewHeight);
    m_vViewTranslation = Vector3(-left, -top, a.z);
    m_rViewBoundaries = Rectangle(left, top, left + m_fViewWidth, top + m_fViewHeight);
}

void Camera::Apply()
{
    // Each Apply moves the zoom one step toward the target without passing it.
    if (m_fZoom < m_fZoomTarget) {
        m_fZoom += m_fZoomStep;
        if (m_fZoom > m_fZoomTarget) {
            m_fZoom = m_fZoomTarget;
        }
    } else if (m_fZoom > m_fZoomTarget) {
        m_fZoom -= m_fZoomStep;
        if (m_fZoom < m_fZoomTarget) {
            m_fZoom = m_fZoomTarget;
        }
    }
    TranslateView(-Screen::ToWholePixel(ViewLeft()), -Screen::ToWholePixel(ViewTop()), m_vViewTranslation.z);
}

Vector3 Camera::ScreenToWorld(Vector3 const& screen) const
{
    Vector3 const r = MappingOrigin();
    // Uses the translation from the last Update, not the current position.
    return Vector3(screen.x + ViewLeft() - r.x, screen.y + ViewTop() - r.y, screen.z - m_vViewTranslation.z);
}

Vector3 Camera::WorldToScreen(Vector3 const& world) const
{
    Vector3 const r = MappingOrigin();
    return Vector3(world.x - ViewLeft() - r.x, world.y - ViewTop() - r.y, world.z + m_vViewTranslation.z);
}

Rectangle Camera::GetScreenBoundaries() const
{
    Fixed const cx = m_vPosition.x + Half(m_fViewWidth);
    Fixed const cy = m_vPosition.y + Half(m_fViewHeight);
    // Position (100, 50) with a 320 by 240 view gives centre (260, 170) and the rectangle (-60,
    // -70) to (580, 410).
    return Rectangle(cx - m_fViewWidth, cy - m_fViewHeight, cx + m_fViewWidth, cy + m_fViewHeight);
}

} // namespace hv
