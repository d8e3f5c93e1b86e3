/*
 * Answers whether an owner character sees its target, using one of two tests picked by
 * m_iSightMode. One is a persistent ray from the owner's particle to the target's, limited by
 * range; the other is a box of whole-pixel reaches around the owner, with separate front and back
 * widths. The ray is aimed on first use and stays aimed until DeInitRay. HasTarget gates both
 * tests and prints at most one diagnostic in the helper's life. InstantRayCheck casts a throwaway
 * ray between two given points against given pools.
 */
#include "framework/extras/SightHelper.h"

#include "engine/physics/CollisionPool.h"
#include "engine/platform/Debug_pf.h"
#include "framework/extras/PlatformerCharacter.h"

namespace hvfw {

namespace {

// The whole-pixel part of |a - b|, as the device's unsigned word holds it.
uint32_t SightWholeDistance(hv::Fixed a, hv::Fixed b)
{
    // Drops the fraction: from 10.75 and 3, the distance 7.75 becomes 7.
    return static_cast<uint32_t>((a - b).Abs().GetRaw()) >> 16;
}

hv::Vector3 SightPositionOf(PlatformerCharacter const& character)
{
    return character.GetPosition();
}

} // namespace

SightHelper::SightHelper(PlatformerCharacter& owner, hv::Fixed range)
    : m_SightRay(),
      m_rOwner(owner),
      m_pTarget(nullptr),
      m_iSightMode(eSightRay),
      m_uFrontReach(0),
      m_uBackReach(0),
      m_rSightRange(range),
      m_bRayAimed(false),
      m_bNoTargetReported(false)
{
}

// With no range the mode is none, so CanSee returns false until another mode is set.
SightHelper::SightHelper(PlatformerCharacter& owner)
    : m_SightRay(),
      m_rOwner(owner),
      m_pTarget(nullptr),
      m_iSightMode(eSightNone),
      m_uFrontReach(0),
      m_uBackReach(0),
      m_rSightRange(0),
      m_bRayAimed(false),
      m_bNoTargetReported(false)
{
}

SightHelper::~SightHelper() = default;

bool SightHelper::HasTarget()
{
    if (m_pTarget != nullptr)
        return true;
    if (!m_bNoTargetReported) {
        m_bNoTargetReported = true;
        hv::AutomationPrintf("SightHelper: no target to look at; nothing is seen\n");
    }
    return false;
}

bool SightHelper::CanSee()
{
    if (m_iSightMode == eSightRegion)
        return RegionDetect();
    if (m_iSightMode == eSightRay)
        return RayCast();
    return false;
}

bool SightHelper::RayCast()
{
    if (!HasTarget())
        return false;
    hv::Fixed const d = SightPositionOf(m_rOwner).separation(SightPositionOf(*m_pTarget));
    // A target past the range is unseen, and no ray is cast.
    if (d > m_rSightRange)
        return false;
    if (!m_bRayAimed)
        InitRay();
    hv::Vector3 hit;
    // A ray that finds an intersection is blocked; finding none means the line of sight is clear.
    return !m_SightRay.resolveIntersection(nullptr, hit, true);
}

bool SightHelper::RegionDetect()
{
    if (!HasTarget())
        return false;
    hv::Vector3 const o = SightPositionOf(m_rOwner);
    hv::Vector3 const t = SightPositionOf(*m_pTarget);
    Facing::eFacing const facing = m_rOwner.GetFacing();
    // A target at the owner's own x counts as behind.
    bool const inFront =
        (t.x > o.x && facing == Facing::eFacingRight) || (t.x < o.x && facing == Facing::eFacingLeft);
    uint32_t const reach = inFront ? m_uFrontReach : m_uBackReach;
    // A reach of zero turns that side off entirely.
    if (reach == 0)
        return false;
    uint32_t const dx = SightWholeDistance(o.x, t.x);
    hv::Fixed const width = m_rOwner.GetCollisionHull()->GetWidth();
    // A width of 21 gives a half width of 10. With a reach of 30, a target 40 pixels away is
    // within reach and one 41 away is not.
    uint32_t const halfWidth = static_cast<uint32_t>(width.GetRaw() >> 1) >> 16;
    if (halfWidth + reach < dx)
        return false;
    // Up and down the front reach holds for targets behind too.
    return SightWholeDistance(o.y, t.y) <= m_uFrontReach;
}

void SightHelper::InitRay()
{
    if (m_bRayAimed || !HasTarget())
        return;
    m_SightRay.Init(&m_rOwner.GetParticle(), &m_pTarget->GetParticle());
    m_bRayAimed = true;
}

void SightHelper::DeInitRay()
{
    // Only clears the flag, so the next RayCast re-aims at whatever m_pTarget then is.
    m_bRayAimed = false;
}

bool SightHelper::InstantRayCheck(hv::Vector3& from, hv::Vector3& to, std::vector<hv::CollisionPool*>& pools,
                                  hv::Vector3* hit, hv::AbstractHull* hull)
{
    hv::Ray ray;
    hv::Vector3 scratch;
    // Scratch takes the hit point when the caller passes none; true means nothing lies between the
    // points.
    return !ray.resolveIntersection(from, to, pools, hull, hit != nullptr ? *hit : scratch, false);
}

bool SightHelper::InstantRayCheck(hv::Vector3& from, hv::Vector3& to, hv::CollisionPool* pool, hv::Vector3* hit,
                                  hv::AbstractHull* hull)
{
    std::vector<hv::CollisionPool*> pools;
    // A null pool leaves the list empty.
    if (pool != nullptr)
        pools.push_back(pool);
    return InstantRayCheck(from, to, pools, hit, hull);
}

} // namespace hvfw
