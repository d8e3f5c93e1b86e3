/*
 * Keeps a 2D tile animation turned toward a 3D camera and chooses which drawn view of it to play.
 * CalculateYawAndPitch rotates the animation toward the camera, then measures the camera's
 * horizontal angle against the yaw table and its elevation difference against the pitch table.
 * Update runs it each frame and, when an angle changed, SetSequence hashes the new view sequence
 * id and plays it from the current frame.
 */
#include "engine/scene3d/TileAnimation3D.h"

#include <cstdio>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/GraphicsUtil3D.h"
#include "engine/scene3d/Camera3D.h"

namespace hv {

namespace {

// Null for an axis past z.
Fixed* Component(Vector3& v, uint32_t axis)
{
    switch (axis) {
    case 0:
        return &v.x;
    case 1:
        return &v.y;
    case 2:
        return &v.z;
    default:
        return nullptr;
    }
}

// |angle| for the sequence suffix, without overflow at the most negative value.
uint32_t Magnitude(int32_t angle)
{
    // Negating in unsigned arithmetic keeps INT32_MIN defined: it gives 2147483648.
    return angle < 0 ? 0u - static_cast<uint32_t>(angle) : static_cast<uint32_t>(angle);
}

Fixed const kNoPitchYet(999);

} // namespace

Vector3 NormalizeProject(Vector3 const& v, uint32_t axis)
{
    Vector3 p = v;
    if (Fixed* c = Component(p, axis))
        *c = Fixed(0);
    // A projection of length 0, such as a vertical vector with y cleared, comes back zero instead
    // of being divided by 0. Otherwise (3, 5, 4) with axis 1 becomes (3, 0, 4), of length 5, then
    // (0.6, 0, 0.8).
    Fixed const m = p.magnitude();
    if (m <= Fixed(0))
        return p;
    return Vector3(p.x / m, p.y / m, p.z / m);
}

int32_t DetermineSequenceAngle(Vector3 const& a, Vector3 const& b, int32_t axis, AngleTableEntry const* table,
                               uint32_t count)
{
    Fixed const d = a.dot(b);
    int32_t angle = 0;
    // For unit inputs d is the cosine of their angle. Entries are tried in table order and the
    // first threshold that d reaches wins, so the order decides among several.
    for (uint32_t i = 0; table != nullptr && i < count; ++i) {
        if (table[i].m_fThreshold <= d) {
            angle = table[i].m_fAngle.ToInt();
            break;
        }
    }
    if (axis >= 0) {
        // For a = (0, 0, 1) and b = (1, 0, 0), a x b is (0, 1, 0), so with axis 1 the angle is
        // negated.
        Vector3 c = a.cross(b);
        Fixed const* side = Component(c, static_cast<uint32_t>(axis));
        if (side != nullptr && *side > Fixed(0))
            angle = static_cast<int32_t>(0u - static_cast<uint32_t>(angle));
    }
    return angle;
}

TileAnimation3D::TileAnimation3D()
    : m_pAnimation(nullptr)
    , m_pCamera(nullptr)
    , m_BoundingVolume{Vector3(Fixed(9999), Fixed(9999), Fixed(9999)),
                       Vector3(Fixed(-9999), Fixed(-9999), Fixed(-9999))}
    , m_fBoundingRadius(0)
    , m_uSequenceId(0)
    , m_iYawAngle(0)
    , m_iPitchAngle(0)
    , m_pYawTable(nullptr)
    , m_uYawEntryCount(0)
    , m_pPitchTable(nullptr)
    , m_uPitchEntryCount(0)
    , m_bCulled(false)
    , m_bUpright(false)
{
}

TileAnimation3D::~TileAnimation3D() = default;

void TileAnimation3D::Initialize(TileAnimation* animation)
{
    m_pAnimation = animation;
    if (animation == nullptr)
        return;
    animation->SetAnchor(HashString("Origin"));
    animation->SetAnchorEnabled(true);
    animation->SetVFlip(true);
}

void TileAnimation3D::SetYawTable(AngleTableEntry const* table, uint32_t count)
{
    m_pYawTable = table;
    m_uYawEntryCount = count;
}

void TileAnimation3D::SetPitchTable(AngleTableEntry const* table, uint32_t count)
{
    m_pPitchTable = table;
    m_uPitchEntryCount = count;
}

void TileAnimation3D::SetSequence(std::string const& name)
{
    m_sSequenceName = name;
    CalculateYawAndPitch();
    char suffix[32];
    // Negative angles get a leading underscore: yaw -45 with pitch 10 turns "Walk" into
    // "Walk_45x10". The longest possible suffix is 23 characters, which fits the buffer.
    std::snprintf(suffix, sizeof(suffix), "%s%ux%s%u", m_iYawAngle < 0 ? "_" : "", Magnitude(m_iYawAngle),
                  m_iPitchAngle < 0 ? "_" : "", Magnitude(m_iPitchAngle));
    m_uSequenceId = HashAppend(HashString(name), suffix);
    if (m_pAnimation != nullptr)
        m_pAnimation->Play(m_uSequenceId, m_pAnimation->GetCurrentFrame());
}

void TileAnimation3D::Play()
{
    if (m_pAnimation != nullptr)
        m_pAnimation->Play(m_uSequenceId, 0);
}

void TileAnimation3D::Update(uint32_t dt)
{
    // SetSequence recomputes the angles once more. With nothing moved in between, it finds the
    // values just stored.
    if (CalculateYawAndPitch())
        SetSequence(m_sSequenceName);
    if (m_pAnimation != nullptr)
        m_pAnimation->Update(dt);
}

void TileAnimation3D::Draw()
{
    if (m_pAnimation != nullptr)
        m_pAnimation->DrawBillboarded();
}

void TileAnimation3D::SetPosition(Vector3 const& position)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->SetPosition(position);
}

void TileAnimation3D::SetTransformable(Transformable const* transformable)
{
    if (transformable != nullptr)
        m_Transformable = *transformable;
}

bool TileAnimation3D::GetVisible() const
{
    return m_pAnimation != nullptr && m_pAnimation->m_bVisible;
}

void TileAnimation3D::SetVisible(bool visible)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->SetVisible(visible);
}

int32_t TileAnimation3D::NearestPitch(Fixed diff, AngleTableEntry const* table, uint32_t count)
{
    int32_t pitch = 0;
    Fixed best = kNoPitchYet;
    for (uint32_t i = 0; table != nullptr && i < count; ++i) {
        // Strict < keeps the earlier entry on a tie: diff 15 against entries 0 and 30 gives 0.
        // Starting from kNoPitchYet means an entry 999 or more away is never chosen.
        Fixed const e = (diff - table[i].m_fAngle).Abs();
        if (e < best) {
            best = e;
            pitch = table[i].m_fAngle.ToInt();
        }
    }
    return pitch;
}

bool TileAnimation3D::CalculateYawAndPitch()
{
    if (m_pCamera == nullptr || m_pAnimation == nullptr)
        return false;

    // From the camera to the billboard.
    Vector3 dir = m_pAnimation->GetPosition() - m_pCamera->GetPosition();
    // A camera exactly at the billboard gives no direction, so +z stands in and normalize gets a
    // nonzero vector.
    if (dir == Vector3())
        dir = Vector3(Fixed(0), Fixed(0), Fixed(1));
    dir = dir.normalize();

    m_pAnimation->SetYRotation(GetVectorYaw(-dir));
    if (m_bUpright) {
        m_pAnimation->SetZRotation(Fixed(0));
        m_pAnimation->SetXRotation(Fixed(0));
    } else {
        // The animation is flipped upright after its rotations, which turns the tilt
        // about x round: tipping by the camera's own elevation leans it toward the camera.
        m_pAnimation->SetXRotation(GetVectorPitch(-dir));
    }

    Vector3 const back = -m_Transformable.GetAxis(2);
    int32_t yaw = 0;
    if (m_pYawTable != nullptr) {
        // Both vectors are flattened onto the horizontal plane so elevation does not change the
        // yaw. The y of view x facing then tells which side the camera is on.
        Vector3 const facing = NormalizeProject(back, 1);
        Vector3 const view = NormalizeProject(dir, 1);
        yaw = DetermineSequenceAngle(view, facing, 1, m_pYawTable, m_uYawEntryCount);
    }
    int32_t pitch = 0;
    if (m_pPitchTable != nullptr) {
        // Floor drops the fraction before matching: a difference of 29.7 is compared as 29.
        Fixed const diff = (GetVectorPitch(-dir) - GetVectorPitch(back)).Floor();
        pitch = NearestPitch(diff, m_pPitchTable, m_uPitchEntryCount);
    }

    if (yaw == m_iYawAngle && pitch == m_iPitchAngle)
        return false;
    m_iYawAngle = yaw;
    m_iPitchAngle = pitch;
    return true;
}

} // namespace hv
