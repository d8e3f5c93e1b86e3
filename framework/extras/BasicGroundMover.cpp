/*
 * Holds the state that platformer movers share: a direction, this frame's contact findings,
 * bounds, sight settings and the parts a mover steers by. Update runs only while the mover is
 * enabled and its parts are present. It clears the contact findings, then calls ProcessData (empty
 * here) and the derived mover's DerivedProcess, in that order. A missing part is reported once per
 * mover, after which the mover stays idle.
 */
#include "framework/extras/BasicGroundMover.h"

#include <cstdint>
#include <limits>

#include "engine/platform/Debug_pf.h"

namespace hvfw {

BasicGroundMover::BasicGroundMover(PlatformerCharacter* character, SurfaceDetector* surface, SightHelper* sight)
    : m_vDirection(),
      m_vContactSide(),
      m_rBoundsLeft(hv::Fixed::FromRaw(std::numeric_limits<int32_t>::min())),
      m_rBoundsTop(hv::Fixed::FromRaw(std::numeric_limits<int32_t>::min())),
      m_rBoundsRight(hv::Fixed::FromRaw(std::numeric_limits<int32_t>::max())),
      m_rBoundsBottom(hv::Fixed::FromRaw(std::numeric_limits<int32_t>::max())),
      m_rSightDistance(),
      m_pCharacter(character),
      m_pSurfaceDetector(surface),
      m_pSightHelper(sight),
      m_bIgnoreLedges(false),
      m_bEnabled(true),
      m_bNeedsSurface(false),
      m_pszKind("BasicGroundMover"),
      m_bMissingReported(false)
{
}

BasicGroundMover::~BasicGroundMover() = default;

void BasicGroundMover::SetEnabled(bool enabled)
{
    m_bEnabled = enabled;
}

void BasicGroundMover::Update(uint32_t /*dt*/)
{
    // The surface detector is required only when the derived mover has set m_bNeedsSurface.
    if (!m_bEnabled || !HasParts(m_bNeedsSurface))
        return;
    // Contact findings from the last frame are cleared before any new ones are gathered. Direction
    // and bounds are kept.
    ClearQueryData();
    ProcessData();
    DerivedProcess();
}

void BasicGroundMover::ProcessData() {}

void BasicGroundMover::ClearQueryData()
{
    m_vContactSide = hv::Vector3();
}

void BasicGroundMover::SetupSightDetecting(SightHelper* sight, hv::Fixed distance)
{
    m_pSightHelper = sight;
    m_rSightDistance = distance;
}

void BasicGroundMover::ClampToDirValues(hv::Vector3& v)
{
    // Example: (0.3, -2, 0) becomes (1, -1, 0).
    for (hv::Fixed* c : {&v.x, &v.y, &v.z}) {
        if (*c > hv::Fixed(0))
            *c = hv::Fixed(1);
        else if (*c < hv::Fixed(0))
            *c = hv::Fixed(-1);
    }
}

bool BasicGroundMover::TolerablyEqual(hv::Vector3 const& a, hv::Vector3 const& b, hv::Fixed tolerance)
{
    // A negative tolerance matches nothing, not even two equal points.
    if (tolerance < hv::Fixed(0))
        return false;
    // Squares compared exactly: the engine's root truncates, and a point one raw
    // unit beyond the tolerance would come out at it.
    hv::Vector3 const d = a - b;
    uint64_t sum = 0;
    for (hv::Fixed c : {d.x, d.y, d.z}) {
        int64_t const raw = c.GetRaw();
        sum += static_cast<uint64_t>(raw * raw);
    }
    int64_t const t = tolerance.GetRaw();
    // Example: raw differences (2, 2, 0) with a raw tolerance of 3 give 8 <= 9, so they are equal.
    // (2, 2, 1) gives 9, which is still equal, and (2, 2, 2) gives 12, which is not.
    return sum <= static_cast<uint64_t>(t * t);
}

bool BasicGroundMover::HasParts(bool needSurface)
{
    char const* missing = nullptr;
    if (m_pCharacter == nullptr)
        missing = "character";
    else if (needSurface && m_pSurfaceDetector == nullptr)
        missing = "surface detector";
    if (missing == nullptr)
        return true;
    if (!m_bMissingReported) {
        // The flag keeps a mover that stays broken from printing every frame.
        m_bMissingReported = true;
        hv::AutomationPrintf("%s: no %s to steer by; it stands still\n", m_pszKind, missing);
    }
    return false;
}

} // namespace hvfw
