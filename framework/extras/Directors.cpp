/*
 * Implements the base director, a fly-through camera and a chase camera. The fly-through camera
 * turns from the screen's first touch, then moves by the controller's held buttons. The chase
 * camera is rebuilt every update from the target's position, an eased yaw, the pitch and the
 * offset.
 */
#include "framework/extras/Directors.h"

#include "engine/display/GraphicsUtil3D.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Matrix4.h"
#include "engine/scene3d/Quaternion.h"
#include "engine/scene3d/Transformable.h"

namespace hvfw {

namespace {

hv::Vector3 const kDirectorXAxis(hv::Fixed(1), hv::Fixed(0), hv::Fixed(0));
hv::Vector3 const kDirectorYAxis(hv::Fixed(0), hv::Fixed(1), hv::Fixed(0));

// Bits tested against GetHeldButtons. A held left shoulder switches the moves to world axes.
constexpr uint32_t kDirectorUp = 0x1;
constexpr uint32_t kDirectorDown = 0x2;
constexpr uint32_t kDirectorRight = 0x4;
constexpr uint32_t kDirectorLeft = 0x8;
constexpr uint32_t kDirectorA = 0x10;
constexpr uint32_t kDirectorB = 0x20;
constexpr uint32_t kDirectorLeftShoulder = 0x40;

} // namespace

Director::Director() : m_pCamera(nullptr) {}

Director::~Director() = default;

void Director::HandleInput() {}

void Director::Update(uint32_t) {}

void Director::SetCamera(hv::Camera3D* camera)
{
    m_pCamera = camera;
}

FlyThroughDirector::FlyThroughDirector()
    : m_pScreen(nullptr), m_pController(nullptr), m_vLastTouch(), m_rTranslationStep(1), m_rRotationFactor(1),
      m_rPitch(0), m_rYaw(0), m_bFreeRotation(false)
{
}

void FlyThroughDirector::HandleInput()
{
    if (m_pCamera == nullptr)
        return;
    HandleRotationInput();
    HandleTranslationInput();
}

void FlyThroughDirector::HandleRotationInput()
{
    if (m_pCamera == nullptr || m_pScreen == nullptr || m_pScreen->m_TouchStates.empty())
        return;
    hv::Screen::MultiTouchState const& t = m_pScreen->m_TouchStates.front();
    // A fresh press only records the point, so the first dragged frame does not jump from where an
    // earlier drag ended.
    if (t.m_bPressed != 0) {
        m_vLastTouch = t.m_vCurrent;
        return;
    }
    if (t.m_bDown == 0 || t.m_vCurrent == m_vLastTouch)
        return;
    hv::Vector2 delta = t.m_vCurrent - m_vLastTouch;
    m_vLastTouch = t.m_vCurrent;
    // Example: a 3-pixel drag to the right with factor 2 adds 6 degrees of yaw.
    delta = hv::Vector2(delta.x * m_rRotationFactor, delta.y * m_rRotationFactor);
    if (m_bFreeRotation) {
        if (delta.y != hv::Fixed(0))
            m_pCamera->RotateLocal(hv::Quaternion(kDirectorXAxis, delta.y));
        if (delta.x != hv::Fixed(0))
            m_pCamera->RotateLocal(hv::Quaternion(kDirectorYAxis, delta.x));
        return;
    }
    // The camera is rebuilt from the summed angles, so pitch can be clamped; yaw grows without
    // wrapping.
    m_rPitch += delta.y;
    m_rYaw += delta.x;
    if (m_rPitch > hv::Fixed(90))
        m_rPitch = hv::Fixed(90);
    if (m_rPitch < hv::Fixed(-90))
        m_rPitch = hv::Fixed(-90);
    // A zero-degree turn resets the rotation before the pitch is applied about the local X axis.
    m_pCamera->SetRotation(hv::Quaternion(kDirectorXAxis, hv::Fixed(0)));
    m_pCamera->RotateLocal(hv::Quaternion(kDirectorXAxis, m_rPitch));
    // The world's up, seen from the camera: the yaw turns about it.
    hv::Vector3 const up = m_pCamera->GetTransformable().GetViewMatrix().FastTransformNormal(kDirectorYAxis);
    // Turning about the world's up keeps the yaw level whatever the pitch.
    m_pCamera->RotateLocal(hv::Quaternion(up, m_rYaw));
}

void FlyThroughDirector::HandleTranslationInput()
{
    if (m_pCamera == nullptr || m_pController == nullptr)
        return;
    hv::Fixed const s = m_rTranslationStep;
    hv::Fixed const z(0);
    struct Move {
        uint32_t button;
        hv::Vector3 delta;
    };
    Move const moves[] = {
        {kDirectorDown, hv::Vector3(z, z, s)},  {kDirectorUp, hv::Vector3(z, z, -s)}, {kDirectorRight, hv::Vector3(s, z, z)},
        {kDirectorLeft, hv::Vector3(-s, z, z)}, {kDirectorA, hv::Vector3(z, s, z)},   {kDirectorB, hv::Vector3(z, -s, z)},
    };
    // Each held button adds its own step, so Up with Right moves diagonally and Up with Down
    // cancel.
    uint32_t const held = m_pController->GetHeldButtons(0xFFFFFFFFu);
    bool const world = (held & kDirectorLeftShoulder) != 0;
    for (Move const& m : moves) {
        if ((held & m.button) == 0)
            continue;
        if (world)
            m_pCamera->MoveWorld(m.delta);
        else
            m_pCamera->MoveLocal(m.delta);
    }
}

TargetDirector::TargetDirector()
    : m_pTarget(nullptr), m_vOffset(), m_rFollowRate(4), m_rPitch(13), m_rCurrentYaw(0)
{
}

void TargetDirector::HandleInput()
{
    if (m_pCamera != nullptr)
        HandleRotationInput();
}

void TargetDirector::HandleRotationInput() {}

void TargetDirector::SetCamera(hv::Camera3D* camera)
{
    m_pCamera = camera;
}

void TargetDirector::Update(uint32_t dt)
{
    if (m_pTarget == nullptr || m_pCamera == nullptr)
        return;
    // The difference is wrapped to -180 .. 180 so the camera turns the short way. For example,
    // heading 10 and current 350 give -340 + 360 = 20.
    hv::Fixed const heading = hv::GetVectorYaw(m_pTarget->GetAxis(2));
    hv::Fixed d = heading - m_rCurrentYaw;
    if (d > hv::Fixed(180))
        d -= hv::Fixed(360);
    if (d < hv::Fixed(-180))
        d += hv::Fixed(360);
    // dt is in milliseconds. With rate 4 and dt 100, the step is 0.4 of d, capped at d so a long
    // frame never overshoots.
    hv::Fixed const seconds = hv::Fixed(static_cast<int32_t>(dt)) / hv::Fixed(1000);
    hv::Fixed const step = d * m_rFollowRate * seconds;
    hv::Fixed const absStep = step < hv::Fixed(0) ? -step : step;
    hv::Fixed const absD = d < hv::Fixed(0) ? -d : d;
    m_rCurrentYaw += absStep < absD ? step : d;
    // The step is at most 180 degrees, so one correction keeps a yaw that started in range within
    // 0 .. 360.
    if (m_rCurrentYaw > hv::Fixed(360))
        m_rCurrentYaw -= hv::Fixed(360);
    if (m_rCurrentYaw < hv::Fixed(0))
        m_rCurrentYaw += hv::Fixed(360);
    m_pCamera->ClearRotation();
    m_pCamera->SetPosition(m_pTarget->GetPosition());
    m_pCamera->RotateLocal(hv::Quaternion(kDirectorYAxis, -m_rCurrentYaw));
    m_pCamera->RotateLocal(hv::Quaternion(kDirectorXAxis, m_rPitch));
    m_pCamera->MoveLocal(m_vOffset);
}

void TargetDirector::GetCameraDir(hv::Vector3& direction, hv::Vector3& offset) const
{
    // Without a camera, its position is taken as the origin. Without a target, the offset is used
    // as a world point.
    hv::Vector3 const camera = m_pCamera != nullptr ? m_pCamera->GetPosition() : hv::Vector3();
    if (m_pTarget != nullptr) {
        offset = m_pTarget->GetObjectToWorldMatrix().FastTransformNormal(m_vOffset);
        direction = m_pTarget->GetPosition() + offset - camera;
    } else {
        offset = m_vOffset;
        direction = offset - camera;
    }
    // This is tested before y is zeroed, since a zero horizontal vector has no direction to
    // normalize.
    if (direction.x == hv::Fixed(0) && direction.z == hv::Fixed(0))
        direction = hv::Vector3(hv::Fixed(0), hv::Fixed(0), hv::Fixed(-1));
    direction.y = hv::Fixed(0);
    direction = direction.normalize();
}

} // namespace hvfw
