/*
 * A circle hull: every projection is the centre's projection plus and minus the radius, and each
 * collide call routes the pair to the matching CollisionDetector test. Changing the radius marks
 * the hull dirty.
 */
#include "engine/physics/CircleHull.h"

#include "engine/physics/CollisionDetector.h"

namespace hv {

CircleHull::CircleHull(Particle* particle, Fixed radius, Fixed elasticity, Fixed friction,
                       CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false), m_rRadius(radius)
{
    m_bDirty = true;
}

Interval CircleHull::getProjection(Vector2 const& axis) const
{
    // Assumes a unit axis; example: centre (10,5), axis (1,0) and radius 3 give the interval 7 to
    // 13.
    Fixed const c = getPosition().dot(axis);
    return Interval(c - m_rRadius, c + m_rRadius);
}

Fixed CircleHull::GetHeight() const
{
    return m_rRadius * Fixed(2);
}

Fixed CircleHull::GetWidth() const
{
    return m_rRadius * Fixed(2);
}

void CircleHull::Draw(Vector2 const& /*offset*/, uint32_t /*colour*/) {}

CollisionInfo CircleHull::collide(AbstractHull& other)
{
    // Second half of the dispatch: other, now knowing this is a circle, picks its own circle test.
    return other.collide(*this);
}

CollisionInfo CircleHull::collide(RectangleHull& other)
{
    // The box test takes the box first; Flip negates the normal so it suits this circle's side.
    return CollisionDetector::Flip(CollisionDetector::testOBBvsCircle(other, *this));
}

CollisionInfo CircleHull::collide(CircleHull& other)
{
    return CollisionDetector::testCirclevsCircle(*this, other);
}

CollisionInfo CircleHull::collide(PolyHull& other)
{
    return CollisionDetector::testCirclevsPoly(*this, other);
}

bool CircleHull::intersectsRay(Vector3 /*from*/, Vector3 /*to*/, Vector3& /*hit*/)
{
    return false;
}

void CircleHull::setRadius(Fixed radius)
{
    m_bDirty = true;
    m_rRadius = radius;
}

Interval CircleHull::getIntervalX() const
{
    // The same interval as a projection on the x axis, without the dot product.
    Fixed const x = getPosition().x;
    return Interval(x - m_rRadius, x + m_rRadius);
}

Interval CircleHull::getIntervalY() const
{
    Fixed const y = getPosition().y;
    return Interval(y - m_rRadius, y + m_rRadius);
}

} // namespace hv
