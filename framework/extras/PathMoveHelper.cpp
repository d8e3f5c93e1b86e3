/*
 * Moves a platformer character first toward the start of a path, offset by m_vOffset, and then
 * along the path, writing each update's goal into m_vTarget instead of moving the character.
 * Update sends a missing or degenerate path to HoldOnUnusablePath. While seeking, it steps toward
 * the start. Otherwise it advances the elapsed time and asks the path for its point at the
 * parameter GetCurveParameter derives from the previous interpolation's length and value. Reset
 * keeps m_bBadPathReported, so each mover prints at most one diagnostic in its life.
 */
#include "framework/extras/PathMoveHelper.h"

#include "engine/core/GameHost.h"
#include "engine/core/Path.h"
#include "engine/platform/Debug_pf.h"
#include "framework/extras/PlatformerCharacter.h"

namespace hvfw {

namespace {

// 1/60 s in 16.16: one tick of the nominal frame.
const int32_t kTickRaw = 0x444;

} // namespace

PathMoveHelper::PathMoveHelper(PlatformerCharacter* character)
    : m_pCharacter(character),
      m_bStepFlag(false),
      m_bEnded(false),
      m_rElapsedTime(),
      m_vStartPoint(),
      m_vPoint(),
      m_vDirection(),
      m_vOffset(),
      m_vStep(),
      m_rValue(),
      m_rLength(),
      m_pPath(nullptr),
      m_bSeekingStart(true),
      m_vTarget(),
      m_rSpeed(1),
      m_bBadPathReported(false)
{
    if (m_pCharacter != nullptr)
        Reset();
}

PathMoveHelper::~PathMoveHelper() = default;

void PathMoveHelper::Reset()
{
    m_rElapsedTime = hv::Fixed();
    m_vTarget = hv::Vector3();
    m_bSeekingStart = true;
    if (m_pCharacter != nullptr) {
        m_vPoint = m_pCharacter->GetPosition().xy();
        // The direction is the unit x vector on the facing side until the first path step
        // overwrites it.
        m_vDirection = hv::Vector2(hv::Fixed(m_pCharacter->GetFacing() == Facing::eFacingLeft ? -1 : 1), hv::Fixed());
    }
    m_rValue = hv::Fixed();
    m_rLength = hv::Fixed();
    m_bEnded = false;
    m_bStepFlag = false;
    // Reset detaches the path, so Update only holds the character until a path is set again.
    m_pPath = nullptr;
    m_vStartPoint = hv::Vector2();
}

bool PathMoveHelper::HoldOnUnusablePath()
{
    // A usable path exists, has points and has a nonzero arc length; GetCurveParameter divides by
    // that length.
    if (m_pPath != nullptr && !m_pPath->IsEmpty() && m_pPath->GetArcLength() != hv::Fixed(0))
        return false;
    if (!m_bBadPathReported) {
        m_bBadPathReported = true;
        hv::AutomationPrintf("PathMoveHelper: %s; the character stays at its start\n",
                             m_pPath == nullptr ? "no path" : (m_pPath->IsEmpty() ? "an empty path" : "a path of length 0"));
    }
    if (m_pPath != nullptr && !m_pPath->IsEmpty()) {
        hv::Vector2 const first = m_pPath->GetPoint(0).m_vPosition;
        // Rewritten on every update while the path stays unusable, so the target holds at the
        // first point minus the offset, with z at zero.
        m_vTarget = hv::Vector3(first.x - m_vOffset.x, first.y - m_vOffset.y, hv::Fixed());
    } else if (m_pCharacter != nullptr) {
        m_vTarget = m_pCharacter->GetPosition();
    }
    m_bSeekingStart = false;
    m_bEnded = true;
    return true;
}

void PathMoveHelper::Update(uint32_t /*dt*/)
{
    if (m_pCharacter == nullptr) {
        if (!m_bBadPathReported) {
            m_bBadPathReported = true;
            hv::AutomationPrintf("PathMoveHelper: no character to move\n");
        }
        return;
    }
    if (HoldOnUnusablePath())
        return;
    hv::Vector3 const position = m_pCharacter->GetPosition();
    if (m_bSeekingStart) {
        m_vStartPoint = m_pPath->Interpolate(hv::Fixed());
        // This is the gap from the character to where it must stand, which is the start minus the
        // offset.
        hv::Vector2 const d = (m_vStartPoint - position.xy()) - m_vOffset;
        // At speed 1 and 3.5 away, three updates step 1 each; the fourth finds 0.5 within reach
        // and falls through to the path step in the same update.
        if (m_rSpeed >= d.magnitude()) {
            m_bSeekingStart = false;
        } else {
            hv::Vector2 unit;
            if (!d.safeNormalize(unit))
                unit = hv::Vector2();
            unit *= m_rSpeed;
            m_vTarget = hv::Vector3(position.x + unit.x, position.y + unit.y, position.z);
            return;
        }
    }
    m_bStepFlag = false;
    // Without a game host, one tick per frame is assumed; at 2 ticks per frame, elapsed time grows
    // by 2/60 s each update.
    uint32_t const ticks = hv::GameHost::s_pGameHost != nullptr ? hv::GameHost::s_pGameHost->ticksPerFrame : 1u;
    m_rElapsedTime += hv::Fixed::FromRaw(static_cast<int32_t>(ticks * kTickRaw));
    // Once ended, the parameter stays at 1, which holds the target at the path's end.
    hv::Fixed const t = m_bEnded ? hv::Fixed(1) : GetCurveParameter();
    hv::Vector2 const previous = m_vPoint;
    // Fills the point, direction, value and length at t; the value and length feed the next
    // GetCurveParameter.
    m_pPath->Interpolate(t, m_vPoint, m_vDirection, m_rValue, m_rLength);
    m_vStep = m_vPoint - previous;
    m_vTarget = hv::Vector3(m_vPoint.x - m_vOffset.x, m_vPoint.y - m_vOffset.y, hv::Fixed());
    if (t >= hv::Fixed(1) && !m_bEnded)
        m_bEnded = true;
}

hv::Fixed PathMoveHelper::GetCurveParameter()
{
    hv::Fixed const arc = m_pPath != nullptr ? m_pPath->GetArcLength() : hv::Fixed();
    if (arc == hv::Fixed(0))
        return hv::Fixed(1);
    // At speed 1 and value 0 the parameter moves a quarter unit of length per update, and at value
    // 90 it moves a whole unit. For an arc of 50, a length of 10 and a value of 45, (10 + 0.25 +
    // 0.75 × 0.5) / 50 gives 0.2125. Values past 90 go faster still.
    hv::Fixed const threeSpeed = hv::Fixed(3) * m_rSpeed;
    hv::Fixed const quarter = hv::Fixed::FromRaw(m_rSpeed.GetRaw() >> 2);
    hv::Fixed const threeQuarters = hv::Fixed::FromRaw(threeSpeed.GetRaw() >> 2);
    hv::Fixed const share = m_rValue.Abs() / hv::Fixed(90);
    return (m_rLength + quarter + threeQuarters * share) / arc;
}

} // namespace hvfw
