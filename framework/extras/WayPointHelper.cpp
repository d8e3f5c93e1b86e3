/*
 * DerivedProcess drops the front point once the character is within 2.0 of it and aims at the next
 * point, clamped by ClampToDirValues. GetMoveVelocity scales that direction by m_rSpeed, and Reset
 * empties the queue.
 */
#include "framework/extras/WayPointHelper.h"

#include "framework/extras/PlatformerCharacter.h"

namespace hvfw {

const hv::Fixed WayPointHelper::s_rReachTolerance = hv::Fixed(2);

WayPointHelper::WayPointHelper(PlatformerCharacter* character)
    : BasicGroundMover(character), m_WayPoints(), m_rSpeed(1), m_bArrived(false), m_uHold(0)
{
    m_pszKind = "WayPointHelper";
}

WayPointHelper::~WayPointHelper() = default;

void WayPointHelper::DerivedProcess()
{
    // While held or empty, the direction keeps its last value, which is zero after arrival.
    if (m_uHold != 0 || m_WayPoints.empty())
        return;
    hv::Vector3 const position = m_pCharacter->GetPosition();
    // Only the front point is checked, so reaching several points at once still takes one frame
    // each.
    if (TolerablyEqual(position, m_WayPoints.front(), s_rReachTolerance)) {
        m_WayPoints.pop_front();
        if (m_WayPoints.empty()) {
            m_bArrived = true;
            m_vDirection = hv::Vector3();
            return;
        }
    }
    hv::Vector3 toward = m_WayPoints.front() - position;
    ClampToDirValues(toward);
    m_vDirection = toward;
}

void WayPointHelper::ClearQueryData()
{
    BasicGroundMover::ClearQueryData();
}

hv::Vector3 WayPointHelper::GetMoveVelocity() const
{
    return hv::Vector3(m_vDirection.x * m_rSpeed, m_vDirection.y * m_rSpeed, m_vDirection.z * m_rSpeed);
}

void WayPointHelper::Reset()
{
    m_bArrived = false;
    m_uHold = 0;
    m_WayPoints.clear();
    m_vDirection = hv::Vector3();
}

} // namespace hvfw
