/*
 * Picks the nearest eligible character for an owner. GetTarget returns a pinned target or calls
 * GetClosestTarget. That search walks the agents of the owner's arena and keeps enabled, living,
 * listed characters other than the owner. It then checks each against the plain range, or borrows
 * the sight helper, aims its ray at each candidate in turn and restores the helper's target
 * afterwards.
 */
#include "framework/extras/TargetDetector.h"

#include "engine/core/Vector3.h"
#include "engine/platform/Debug_pf.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/SightHelper.h"
#include "framework/world/Arena.h"

namespace hvfw {

const hv::Fixed TargetDetector::kNoRange = hv::Fixed::FromRaw(static_cast<int32_t>(0xFFFF0000u));

namespace {

// The largest positive 32-bit raw value, so the first smaller distance replaces it.
const int32_t kTargetFarthestRaw = 0x7FFFFFFF;

} // namespace

TargetDetector::TargetDetector(PlatformerCharacter& owner, hv::Fixed range, bool ignoreTargetsAbove)
    : m_TargetTypes(),
      m_rOwner(owner),
      m_pFixedTarget(nullptr),
      m_bTargetFixed(false),
      m_pSightHelper(nullptr),
      m_rRange(range),
      m_bIgnoreTargetsAbove(ignoreTargetsAbove)
{
}

TargetDetector::TargetDetector(PlatformerCharacter& owner, SightHelper* sight, bool ignoreTargetsAbove)
    : m_TargetTypes(),
      m_rOwner(owner),
      m_pFixedTarget(nullptr),
      m_bTargetFixed(false),
      m_pSightHelper(sight),
      m_rRange(kNoRange),
      m_bIgnoreTargetsAbove(ignoreTargetsAbove)
{
}

TargetDetector::~TargetDetector() = default;

void TargetDetector::EnableTargetFixed(bool fixed)
{
    m_bTargetFixed = fixed;
}

PlatformerCharacter* TargetDetector::GetTarget()
{
    // While fixed, no search runs, even when the pinned target is null.
    if (m_bTargetFixed)
        return m_pFixedTarget;
    return GetClosestTarget();
}

bool TargetDetector::IsListedType(hv::TypeInfo const* type) const
{
    for (hv::TypeInfo const* listed : m_TargetTypes) {
        // IsKindOf also matches derived types. Null entries in the list are skipped, and an empty
        // list matches nothing.
        if (listed != nullptr && type->IsKindOf(listed->m_uId))
            return true;
    }
    return false;
}

PlatformerCharacter* TargetDetector::GetClosestTarget()
{
    Arena* arena = hv::dynamic_downcast<Arena>(static_cast<hv::RTTIBase*>(m_rOwner.GetParent()));
    // An owner whose parent is not an arena has no one to search, so the result is null.
    if (arena == nullptr)
        return nullptr;
    SightHelper* const sight = m_pSightHelper;
    PlatformerCharacter* const remembered = sight != nullptr ? sight->m_pTarget : nullptr;

    hv::Vector3 const own = static_cast<PlatformerCharacter const&>(m_rOwner).GetPosition();
    PlatformerCharacter* best = nullptr;
    hv::Fixed bestDistance = hv::Fixed::FromRaw(kTargetFarthestRaw);
    for (hv::Agent* agent : arena->GetAgents()) {
        if (agent == nullptr || !agent->IsEnabled() || !IsListedType(agent->GetTypeInfo()))
            continue;
        // A listed type that is not a platformer character has no health to read.
        PlatformerCharacter* candidate = hv::dynamic_downcast<PlatformerCharacter>(static_cast<hv::RTTIBase*>(agent));
        if (candidate == nullptr || candidate == &m_rOwner || candidate->GetHealth() <= 0)
            continue;
        hv::Vector3 const position = static_cast<PlatformerCharacter const*>(candidate)->GetPosition();
        // Higher means a smaller y.
        if (m_bIgnoreTargetsAbove && position.y < own.y)
            continue;
        hv::Fixed const d = own.separation(position);
        if (sight != nullptr) {
            // Candidates beyond the sight range, or no nearer than the best so far, are dropped
            // before any ray is cast. On equal distance the earlier candidate is kept.
            if (sight->m_rSightRange < d || d >= bestDistance)
                continue;
            sight->m_pTarget = candidate;
            // InitRay does nothing while the ray is aimed, so un-aiming first makes it aim at this
            // candidate.
            sight->DeInitRay();
            sight->InitRay();
            if (sight->CanSee()) {
                best = candidate;
                bestDistance = d;
            }
        } else {
            // A distance equal to the range still counts: with range 100, a candidate at 100 is
            // kept and one at 101 is dropped.
            if (m_rRange == kNoRange || m_rRange < d)
                continue;
            // Strictly nearer: of equals the earlier in the arena wins.
            if (d < bestDistance) {
                best = candidate;
                bestDistance = d;
            }
        }
    }
    if (sight != nullptr) {
        // The helper's own target is put back, and the ray is left un-aimed so its next use aims
        // at that target.
        sight->m_pTarget = remembered;
        sight->DeInitRay();
    }
    return best;
}

} // namespace hvfw
