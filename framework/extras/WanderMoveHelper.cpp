/*
 * Walks on the ground by contact sides. ProcessData records where a wall or ledge lies and sets
 * m_bTurn, DerivedProcess points x away from that side, and ClearQueryData drops the flag each
 * cycle.
 */
#include "framework/extras/WanderMoveHelper.h"

#include "framework/extras/SurfaceDetector.h"

namespace hvfw {

WanderMoveHelper::WanderMoveHelper(PlatformerCharacter* character, SurfaceDetector* surface)
    : BasicGroundMover(character, surface), m_bTurn(false)
{
    m_bNeedsSurface = true;
    m_pszKind = "WanderMoveHelper";
}

WanderMoveHelper::~WanderMoveHelper() = default;

void WanderMoveHelper::ProcessData()
{
    SurfaceDetector const& d = *m_pSurfaceDetector;
    if (d.m_pBodyHull == nullptr)
        return;
    if (d.m_bTouchingBelow) {
        if (d.m_bTouchingLeft) {
            m_vContactSide.x = hv::Fixed(-1);
            m_bTurn = true;
        }
        if (d.m_bTouchingRight) {
            m_vContactSide.x = hv::Fixed(1);
            m_bTurn = true;
        }
    }
    // The ledge case sets m_bTurn even when neither probe side is set, so the mover then turns
    // away from the stored contact side.
    if (d.m_pEdgeHull != nullptr && !m_bIgnoreLedges && d.m_bEdgeProbeClear && d.m_bTouchingBelow) {
        m_bTurn = true;
        if (d.m_bEdgeProbeLeft)
            m_vContactSide.x = hv::Fixed(-1);
        if (d.m_bEdgeProbeRight)
            m_vContactSide.x = hv::Fixed(1);
    }
}

void WanderMoveHelper::DerivedProcess()
{
    // A contact of -1 (left) gives direction 1.
    if (m_bTurn)
        m_vDirection.x = -m_vContactSide.x;
}

void WanderMoveHelper::ClearQueryData()
{
    m_bTurn = false;
    BasicGroundMover::ClearQueryData();
}

} // namespace hvfw
