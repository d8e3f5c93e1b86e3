/*
 * Gathers contact results for a character from hull notifications. Each hull given calls back
 * through its own notifier. Body contacts latch one flag per side from the contact normal, and any
 * edge-probe contact marks the probe as standing on something. Between ClearData calls the flags
 * only move one way, so the results cover everything reported since the last clear.
 */
#include "framework/extras/SurfaceDetector.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/RectangleHull.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

SurfaceDetector::SurfaceDetector(hv::RectangleHull* bodyHull, hv::RectangleHull* edgeHull)
    : m_pBodyHull(bodyHull),
      m_pEdgeHull(edgeHull),
      m_BodyNotifier(this, &hv::HullCallback<SurfaceDetector, &SurfaceDetector::OnCollision>),
      m_EdgeNotifier(this, &hv::HullCallback<SurfaceDetector, &SurfaceDetector::OnEdgeCollision>),
      m_bTouchingAbove(false),
      m_bTouchingBelow(false),
      m_bTouchingLeft(false),
      m_bTouchingRight(false),
      m_bEdgeProbeClear(true),
      m_bEdgeProbeLeft(false),
      m_bEdgeProbeRight(false)
{
    if (m_pBodyHull != nullptr)
        m_pBodyHull->AddNotifier(&m_BodyNotifier);
    if (m_pEdgeHull != nullptr)
        m_pEdgeHull->AddNotifier(&m_EdgeNotifier);
}

// Taking the notifiers off stops the hulls from calling back into a destroyed detector.
SurfaceDetector::~SurfaceDetector()
{
    if (m_pBodyHull != nullptr)
        m_pBodyHull->RemoveNotifier(&m_BodyNotifier);
    if (m_pEdgeHull != nullptr)
        m_pEdgeHull->RemoveNotifier(&m_EdgeNotifier);
}

void SurfaceDetector::Initialize(hv::RectangleHull* bodyHull, hv::RectangleHull* edgeHull)
{
    if (bodyHull == nullptr) {
        hv::AutomationPrintf("SurfaceDetector: no body hull to listen to; left as it was\n");
        return;
    }
    // A notifier has one link: left on the old hull it would sit in two lists, and
    // the old hull would call it after the detector is gone.
    if (m_pBodyHull != nullptr)
        m_pBodyHull->RemoveNotifier(&m_BodyNotifier);
    m_pBodyHull = bodyHull;
    m_pBodyHull->AddNotifier(&m_BodyNotifier);
    // A null edge hull leaves the current edge hull and its notifier as they were.
    if (edgeHull != nullptr) {
        if (m_pEdgeHull != nullptr)
            m_pEdgeHull->RemoveNotifier(&m_EdgeNotifier);
        m_pEdgeHull = edgeHull;
        m_pEdgeHull->AddNotifier(&m_EdgeNotifier);
    }
}

void SurfaceDetector::ClearData()
{
    m_bTouchingAbove = false;
    m_bTouchingBelow = false;
    m_bTouchingLeft = false;
    m_bTouchingRight = false;
    // The probe counts as clear until a contact says otherwise, and the side flags stay false
    // until a contact sets them.
    m_bEdgeProbeClear = true;
    m_bEdgeProbeLeft = false;
    m_bEdgeProbeRight = false;
}

void SurfaceDetector::Update(uint32_t)
{
    if (m_pBodyHull == nullptr || m_pEdgeHull == nullptr || m_pBodyHull->m_pParticle == nullptr ||
        m_pEdgeHull->m_pParticle == nullptr)
        return;
    hv::Fixed const body = m_pBodyHull->m_pParticle->m_vPosition.x;
    hv::Fixed const edge = m_pEdgeHull->m_pParticle->m_vPosition.x;
    // The two flags are always opposites, and equal x counts as right. A body at 10 with the probe
    // at 12 gives right, and so does both at 10.
    m_bEdgeProbeLeft = body > edge;
    m_bEdgeProbeRight = body <= edge;
}

void SurfaceDetector::OnCollision(hv::CollisionInfo const& info)
{
    // The axis points from the body towards what it touches; y grows downward.
    hv::Fixed const zero;
    // A diagonal normal sets two flags, and a zero component sets neither flag on its axis.
    if (info.m_vNormal.x > zero)
        m_bTouchingRight = true;
    if (info.m_vNormal.x < zero)
        m_bTouchingLeft = true;
    if (info.m_vNormal.y > zero)
        m_bTouchingBelow = true;
    if (info.m_vNormal.y < zero)
        m_bTouchingAbove = true;
}

void SurfaceDetector::OnEdgeCollision(hv::CollisionInfo const&)
{
    // Any probe contact counts as ground found, whatever its normal.
    m_bEdgeProbeClear = false;
}

} // namespace hvfw
