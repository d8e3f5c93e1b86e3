/*
 * Steers a flying character by contact sides, as the ground movers it extends do. ProcessData
 * gathers, per axis, the side something lies on from the vertical timer, a ground probe, four
 * sight rays, the surface detector and the bounds, in that order, so later checks overwrite
 * earlier ones, and it flags the axes that must change. DerivedProcess then turns each flagged
 * axis away from its side. GetMoveVelocity scales the direction by the climb, dive or level speed.
 */
#include "framework/extras/WanderFlightHelper.h"

#include "engine/agents/ContextPool.h"
#include "engine/agents/PhysicsContext.h"
#include "engine/core/GameHost.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "framework/extras/PlatformerCharacter.h"
#include "framework/extras/SightHelper.h"
#include "framework/extras/SurfaceDetector.h"

namespace hvfw {

constexpr uint32_t WanderFlightHelper::kPlatformPool;
const hv::Fixed WanderFlightHelper::s_rGroundProbe = hv::Fixed(40);
const hv::Fixed WanderFlightHelper::s_rLevelSeconds = hv::Fixed(5);
const hv::Fixed WanderFlightHelper::s_rVerticalSeconds = hv::Fixed(3);

WanderFlightHelper::WanderFlightHelper(PlatformerCharacter* character, SurfaceDetector* surface, SightHelper* sight)
    : BasicGroundMover(character, surface, sight),
      m_vLevelSpeed(),
      m_vClimbSpeed(),
      m_vDiveSpeed(),
      m_VerticalTimer(s_rLevelSeconds, false, &WanderFlightHelper::TimerCallback, this, 0, false),
      m_rLastVerticalMove(),
      m_bTimerFired(false),
      m_bChangeX(false),
      m_bChangeY(false),
      m_bBoundsOnly(false),
      m_bNoPoolReported(false)
{
    m_pszKind = "WanderFlightHelper";
}

WanderFlightHelper::~WanderFlightHelper() = default;

// The pointer is cast back to the mover the constructor passed as the timer's context.
void WanderFlightHelper::TimerCallback(void* context, uint32_t id)
{
    static_cast<WanderFlightHelper*>(context)->OnTimerFire(id);
}

// A disabled mover, or one HasParts rejects, skips the timer too. Ticking the timer first lets a
// fire in this tick set m_bTimerFired before the base update runs.
void WanderFlightHelper::Update(uint32_t dt)
{
    if (!m_bEnabled || !HasParts(!m_bBoundsOnly))
        return;
    m_VerticalTimer.Update(dt);
    BasicGroundMover::Update(dt);
}

void WanderFlightHelper::OnTimerFire(uint32_t /*id*/)
{
    m_bTimerFired = true;
}

void WanderFlightHelper::ClearQueryData()
{
    m_bChangeX = false;
    m_bChangeY = false;
    BasicGroundMover::ClearQueryData();
}

void WanderFlightHelper::RestartTimer()
{
    m_VerticalTimer.Rewind();
    m_VerticalTimer.Start();
}

hv::CollisionPool* WanderFlightHelper::PlatformPool()
{
    hv::PhysicsContext const* physics = m_pCharacter->GetContextPool().m_pPhysicsContext;
    hv::CollisionPoolMap const* map = physics != nullptr ? physics->m_pCollisionPoolMap : nullptr;
    hv::CollisionPool* pool = map != nullptr ? map->GetPool(kPlatformPool) : nullptr;
    // The diagnostic prints once per mover; later calls return null silently.
    if (pool == nullptr && !m_bNoPoolReported) {
        m_bNoPoolReported = true;
        hv::AutomationPrintf("WanderFlightHelper: the scene has no \"Platform\" pool; nothing blocks its rays\n");
    }
    return pool;
}

void WanderFlightHelper::ProcessData()
{
    hv::CollisionPool* pool = PlatformPool();
    hv::Vector3 p = m_pCharacter->GetPosition();
    // Done first, so the probe, sight, contacts and bounds below can overrule it.
    if (m_bTimerFired) {
        m_bTimerFired = false;
        RandomVerticalChange();
    }
    // Y grows downward: a blocked probe 40.0 below puts the contact below (1), and ChangeDir then
    // gives -1, a climb.
    hv::Vector3 below(p.x, p.y + s_rGroundProbe, p.z);
    if (!SightHelper::InstantRayCheck(p, below, pool, nullptr, nullptr)) {
        m_vContactSide.y = hv::Fixed(1);
        m_bChangeY = true;
    }
    // A draw of 1 puts the contact on the left (-1), so the mover heads right.
    if (m_pCharacter->GetMoveDirection().x == hv::Fixed(0)) {
        m_vContactSide.x = hv::GameHost::GetRandomU32(2) == 1 ? hv::Fixed(-1) : hv::Fixed(1);
        m_bChangeX = true;
    }
    if (!m_bBoundsOnly) {
        SightCheck(p, pool);
        CollisionCheck();
    }
    BoundsCheck(p);
    // Any vertical change restarts the timer, so the new state lasts a full period.
    if (m_bChangeY)
        RestartTimer();
    // This is the character's move direction, which the owner sets from this mover; the next timer
    // fire tests it.
    m_rLastVerticalMove = m_pCharacter->GetMoveDirection().y;
}

void WanderFlightHelper::RandomVerticalChange()
{
    uint32_t const r = hv::GameHost::GetRandomU32(2);
    // From level flight (0) the mover climbs or dives for 3 s, and a draw of 1 makes it climb.
    // From ±1 it flies level for 5 s. Any other value changes nothing and leaves the timer alone.
    if (m_rLastVerticalMove == hv::Fixed(0)) {
        m_VerticalTimer.m_rPeriod = s_rVerticalSeconds;
        m_vContactSide.y = r == 1 ? hv::Fixed(1) : hv::Fixed(-1);
    } else if (m_rLastVerticalMove == hv::Fixed(1) || m_rLastVerticalMove == hv::Fixed(-1)) {
        m_VerticalTimer.m_rPeriod = s_rLevelSeconds;
        m_vContactSide.y = hv::Fixed(0);
    } else {
        return;
    }
    m_bChangeY = true;
    RestartTimer();
}

void WanderFlightHelper::SightCheck(hv::Vector3& p, hv::CollisionPool* pool)
{
    if (m_pSightHelper == nullptr)
        return;
    hv::Fixed const d = m_rSightDistance;
    hv::Vector3 left(p.x - d, p.y, p.z);
    hv::Vector3 right(p.x + d, p.y, p.z);
    hv::Vector3 up(p.x, p.y - d, p.z);
    hv::Vector3 down(p.x, p.y + d, p.z);
    bool const leftClear = SightHelper::InstantRayCheck(p, left, pool, nullptr, nullptr);
    bool const rightClear = SightHelper::InstantRayCheck(p, right, pool, nullptr, nullptr);
    bool const upClear = SightHelper::InstantRayCheck(p, up, pool, nullptr, nullptr);
    bool const downClear = SightHelper::InstantRayCheck(p, down, pool, nullptr, nullptr);
    // When both sides are blocked, the contact becomes 0 but the flag is not set. If an earlier
    // check, such as the ground probe, already flagged the axis, ChangeDir stops motion on it.
    if (!leftClear) {
        if (rightClear) {
            m_vContactSide.x = hv::Fixed(-1);
            m_bChangeX = true;
        } else {
            m_vContactSide.x = hv::Fixed(0);
        }
    } else if (!rightClear) {
        m_vContactSide.x = hv::Fixed(1);
        m_bChangeX = true;
    }
    if (!upClear) {
        if (downClear) {
            m_vContactSide.y = hv::Fixed(-1);
            m_bChangeY = true;
        } else {
            m_vContactSide.y = hv::Fixed(0);
        }
    } else if (!downClear) {
        m_vContactSide.y = hv::Fixed(1);
        m_bChangeY = true;
    }
}

void WanderFlightHelper::CollisionCheck()
{
    SurfaceDetector const& d = *m_pSurfaceDetector;
    if (d.m_pBodyHull == nullptr)
        return;
    // When opposite sides touch, the later test wins: above over below, right over left.
    if (d.m_bTouchingBelow) {
        m_vContactSide.y = hv::Fixed(1);
        m_bChangeY = true;
    }
    if (d.m_bTouchingAbove) {
        m_vContactSide.y = hv::Fixed(-1);
        m_bChangeY = true;
    }
    if (d.m_bTouchingLeft) {
        m_vContactSide.x = hv::Fixed(-1);
        m_bChangeX = true;
    }
    if (d.m_bTouchingRight) {
        m_vContactSide.x = hv::Fixed(1);
        m_bChangeX = true;
    }
}

void WanderFlightHelper::BoundsCheck(hv::Vector3& p)
{
    // This runs last, so the bounds override every other check. Left of the left bound the mover
    // heads right; above the top (smaller y) it heads down.
    if (p.x < m_rBoundsLeft) {
        m_vContactSide.x = hv::Fixed(-1);
        m_bChangeX = true;
    } else if (p.x > m_rBoundsRight) {
        m_vContactSide.x = hv::Fixed(1);
        m_bChangeX = true;
    }
    if (p.y < m_rBoundsTop) {
        m_vContactSide.y = hv::Fixed(-1);
        m_bChangeY = true;
    } else if (p.y > m_rBoundsBottom) {
        m_vContactSide.y = hv::Fixed(1);
        m_bChangeY = true;
    }
}

void WanderFlightHelper::DerivedProcess()
{
    if (m_bChangeX || m_bChangeY)
        ChangeDir();
}

void WanderFlightHelper::ChangeDir()
{
    // A contact of 1 gives -1, and a contact of 0 stops the axis.
    if (m_bChangeX)
        m_vDirection.x = -m_vContactSide.x;
    if (m_bChangeY)
        m_vDirection.y = -m_vContactSide.y;
}

hv::Vector3 WanderFlightHelper::GetMoveVelocity() const
{
    hv::Vector3 const& d = m_vDirection;
    if (d.y < hv::Fixed(0))
        return hv::Vector3(m_vClimbSpeed.x * d.x, m_vClimbSpeed.y * d.y, m_vClimbSpeed.z * d.z);
    if (d.y > hv::Fixed(0))
        return hv::Vector3(m_vDiveSpeed.x * d.x, m_vDiveSpeed.y * d.y, m_vDiveSpeed.z * d.z);
    hv::Fixed lift;
    // Level flight lifts against gravity. For example, level speed (2, 1, 0), direction (-1, 0, 0)
    // and gravity y 1 give (-2, -1, 0).
    if (m_pCharacter != nullptr && !m_pCharacter->m_bGravityOff) {
        if (m_pCharacter->m_vGravity.y > hv::Fixed(0))
            lift = -m_vLevelSpeed.y;
        else if (m_pCharacter->m_vGravity.y < hv::Fixed(0))
            lift = m_vLevelSpeed.y;
    }
    return hv::Vector3(m_vLevelSpeed.x * d.x, lift, m_vLevelSpeed.z * d.z);
}

} // namespace hvfw
