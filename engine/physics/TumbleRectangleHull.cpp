/*
 * Implements a box of fixed size spanning two particles. Its centre is their midpoint and its
 * angle is the atan2 of the second particle's position minus the first's. update stores that angle
 * and turns the axes before each collide overload runs its test. A collision moves both free ends
 * by the same offset, and rays never hit it.
 */
#include "engine/physics/TumbleRectangleHull.h"

#include "engine/physics/CollisionDetector.h"

namespace hv {

TumbleRectangleHull::TumbleRectangleHull(Particle* first, Particle* second, Fixed width, Fixed height,
                                         Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                                         RTTIBase* owner, Fixed depth)
    : RotateRectHull(first, width, height, elasticity, friction, notifier, owner, depth), m_pSecondParticle(second)
{
}

Vector3 TumbleRectangleHull::Delta() const
{
    return m_pSecondParticle->m_vPosition - m_pParticle->m_vPosition;
}

Vector3 TumbleRectangleHull::getPosition() const
{
    return (m_pParticle->m_vPosition + m_pSecondParticle->m_vPosition) / Fixed(2);
}

void TumbleRectangleHull::update()
{
    // Unlike setAxes alone, this stores the angle so that m_rZRotation matches the axes.
    m_rZRotation = getZRotation();
    setAxes(m_rZRotation);
}

void TumbleRectangleHull::resolveCollision(Vector3 offset, Vector3 velocity, Vector3 /*normal*/, Fixed /*depth*/,
                                           Fixed /*factor*/)
{
    for (Particle* p : {m_pParticle, m_pSecondParticle}) {
        if (p->m_bFixed)
            continue;
        p->m_vPosition += offset;
        // The old position is set behind the new one by the velocity, so the next step moves the
        // particle on by exactly that velocity.
        p->m_vOldPosition = p->m_vPosition - velocity;
    }
}

CollisionInfo TumbleRectangleHull::collide(AbstractHull& other)
{
    update();
    // The axes are refreshed, then the call goes back to the other hull through its RectangleHull
    // overload, which picks the test for the pair.
    return other.collide(static_cast<RectangleHull&>(*this));
}

CollisionInfo TumbleRectangleHull::collide(RectangleHull& other)
{
    update();
    return CollisionDetector::testOBBvsOBB(*this, other);
}

CollisionInfo TumbleRectangleHull::collide(CircleHull& other)
{
    update();
    return CollisionDetector::testOBBvsCircle(*this, other);
}

bool TumbleRectangleHull::intersectsRay(Vector3 /*from*/, Vector3 /*to*/, Vector3& /*hit*/)
{
    return false;
}

Fixed TumbleRectangleHull::getZRotation()
{
    Vector3 const d = Delta();
    // atan2 of y over x: a second particle straight above the first, delta (0,1), gives a quarter
    // turn.
    return hv::atan2(d.y, d.x);
}

void TumbleRectangleHull::setZRotation(Fixed /*angle*/) {}

void TumbleRectangleHull::getDelta(Vector2& out)
{
    out = Delta().xy();
}

void TumbleRectangleHull::getDelta(Vector3& out)
{
    out = Delta();
}

} // namespace hv
