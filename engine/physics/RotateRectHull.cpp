/*
 * Implements a rectangle hull turned about z, kept as two unit axes. setAxes turns an angle into
 * those axes and marks the hull dirty, and both constructors start it unturned. Every projection,
 * including the x and y ones, measures the half extents along those axes.
 */
#include "engine/physics/RotateRectHull.h"

namespace hv {

namespace {

// 180 / pi in 16.16.
constexpr Fixed kDegreesPerRadian = Fixed::FromRaw(3754939);

} // namespace

RotateRectHull::RotateRectHull() : RectangleHull(), m_rZRotation()
{
    // An angle of zero gives width axis (1,0) and height axis (0,1), the plain unturned box.
    setAxes(Fixed());
}

RotateRectHull::RotateRectHull(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                               CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : RectangleHull(particle, width, height, elasticity, friction, notifier, owner, depth), m_rZRotation()
{
    setAxes(Fixed());
}

Interval RotateRectHull::getProjection(Vector2 const& axis) const
{
    // The half extent along the axis is |axis·height| × halfHeight + |axis·width| × halfWidth;
    // unturned and projected on (1,0) this is just halfWidth, so the interval is centre x ±
    // halfWidth.
    Fixed const r = axis.dot(m_vHeightAxis).Abs() * m_rHalfHeight + axis.dot(m_vWidthAxis).Abs() * m_rHalfWidth;
    Fixed const c = getPosition().xy().dot(axis);
    return Interval(c - r, c + r);
}

Interval RotateRectHull::GetProjectionX() const
{
    return getProjection(Vector2(Fixed(1), Fixed(0)));
}

Interval RotateRectHull::GetProjectionY() const
{
    return getProjection(Vector2(Fixed(0), Fixed(1)));
}

bool RotateRectHull::IsAABB()
{
    // False even at a zero angle, so callers always take the oriented-box path for this hull.
    return false;
}

void RotateRectHull::setAxes(Fixed angle)
{
    // The angle is in radians and is scaled to degrees before it goes to hv::sin and hv::cos.
    Fixed const degrees = angle * kDegreesPerRadian;
    Fixed const s = hv::sin(degrees);
    Fixed const c = hv::cos(degrees);
    m_vWidthAxis = Vector2(c, s);
    m_vHeightAxis = Vector2(-s, c);
    m_bDirty = true;
}

} // namespace hv
