/*
 * Gives a box hull its geometry from half extents and two unit axes: projections, edges and the
 * ray test work as if the box were axis-aligned, while the outline drawing follows the axes.
 * Collisions route through double dispatch to the detector with this box as the first argument.
 */
#include "engine/physics/RectangleHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace hv {

// With a null particle the hull has no position until Initialize supplies one.
RectangleHull::RectangleHull()
    : AbstractHull(nullptr, Fixed(), Fixed(), nullptr, nullptr, Fixed(), false), m_rHalfWidth(), m_rHalfHeight(),
      m_vWidthAxis(Fixed(1), Fixed(0)), m_vHeightAxis(Fixed(0), Fixed(1))
{
}

RectangleHull::RectangleHull(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                             CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false), m_rHalfWidth(width / Fixed(2)),
      m_rHalfHeight(height / Fixed(2)), m_vWidthAxis(Fixed(1), Fixed(0)), m_vHeightAxis(Fixed(0), Fixed(1))
{
}

void RectangleHull::Initialize(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                               CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
{
    AbstractHull::Initialize(particle, elasticity, friction, notifier, owner, depth, false);
    m_rHalfWidth = width / Fixed(2);
    m_rHalfHeight = height / Fixed(2);
    m_vWidthAxis = Vector2(Fixed(1), Fixed(0));
    // Resetting the axes means Initialize also undoes any rotation the box had.
    m_vHeightAxis = Vector2(Fixed(0), Fixed(1));
}

Interval RectangleHull::getProjection(Vector2 const& axis) const
{
    // The radius uses the axis's absolute components against the half extents; axis (0.6, 0.8)
    // with half width 2 and half height 1 gives 1.2 + 0.8 = 2, so a box at (10, 5) spans 8 to 12.
    Fixed const r = axis.y.Abs() * m_rHalfHeight + axis.x.Abs() * m_rHalfWidth;
    Vector3 const p = getPosition();
    Fixed const c = p.xy().dot(axis);
    return Interval(c - r, c + r);
}

Interval RectangleHull::GetProjectionX() const
{
    Fixed const x = getPosition().x;
    return Interval(x - m_rHalfWidth, x + m_rHalfWidth);
}

Interval RectangleHull::GetProjectionY() const
{
    Fixed const y = getPosition().y;
    return Interval(y - m_rHalfHeight, y + m_rHalfHeight);
}

Fixed RectangleHull::GetHeight() const
{
    return m_rHalfHeight * Fixed(2);
}

Fixed RectangleHull::GetWidth() const
{
    return m_rHalfWidth * Fixed(2);
}

void RectangleHull::Draw(Vector2 const& /*offset*/, uint32_t colour)
{
    Vector3 const colourVector = PhysicsDebugDraw::ColourFromRGBA(colour);
    Vector2 const hw = m_vWidthAxis * m_rHalfWidth;
    Vector2 const hh = m_vHeightAxis * m_rHalfHeight;
    Vector2 const e1 = hw + hh;
    Vector2 const e2 = hw - hh;
    Vector2 const p = getPosition().xy();
    // With identity axes, half width w and half height h the corners run (x - w, y - h), (x + w, y
    // - h), (x + w, y + h), (x - w, y + h); & 3 closes the loop.
    Vector3 const corners[4] = {Vector3(p - e1), Vector3(p + e2), Vector3(p + e1), Vector3(p - e2)};
    for (int i = 0; i < 4; ++i)
        PhysicsDebugDraw::AddLine(corners[i], corners[(i + 1) & 3], colourVector, 1);
}

CollisionInfo RectangleHull::collide(AbstractHull& other)
{
    // Double dispatch on *this; the typed overloads need no Flip, as the box is already the
    // detector's first argument.
    return other.collide(*this);
}

CollisionInfo RectangleHull::collide(RectangleHull& other)
{
    return CollisionDetector::testOBBvsOBB(*this, other);
}

CollisionInfo RectangleHull::collide(CircleHull& other)
{
    return CollisionDetector::testOBBvsCircle(*this, other);
}

CollisionInfo RectangleHull::collide(PolyHull& other)
{
    return CollisionDetector::testOBBvsPoly(*this, other);
}

namespace {

bool Within(Fixed v, Fixed centre, Fixed half)
{
    // Inclusive at both ends, so a hit exactly on an edge counts.
    return v >= centre - half && v <= centre + half;
}

} // namespace

bool RectangleHull::intersectsRay(Vector3 from, Vector3 to, Vector3& hit)
{
    Vector3 const p = getPosition();
    Vector3 const half(m_rHalfWidth, m_rHalfHeight, m_rHalfDepth);
    Fixed const lo[3] = {from.x < to.x ? from.x : to.x, from.y < to.y ? from.y : to.y, from.z < to.z ? from.z : to.z};
    Fixed const hi[3] = {from.x < to.x ? to.x : from.x, from.y < to.y ? to.y : from.y, from.z < to.z ? to.z : from.z};
    Fixed const c[3] = {p.x, p.y, p.z};
    Fixed const h[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // The segment's own box must overlap the hull's on every axis, or no face can be reached.
        if (lo[i] > c[i] + h[i] || hi[i] < c[i] - h[i])
            return false;
    }

    Vector3 const d = to - from;
    if (d.x != Fixed(0)) {
        // Only the face on the origin's side is tried; a box at the origin with half extents 1 and
        // a segment from (-3, 0, 0) to (3, 0, 0) gives t = 1/3 and hit (-1, 0, 0).
        Fixed const face = from.x > p.x ? p.x + half.x : p.x - half.x;
        Fixed const t = (face - from.x) / d.x;
        // hit is written for each face tried, so after a miss it holds the last attempt.
        hit = Vector3(face, from.y + t * d.y, from.z + t * d.z);
        if (Within(hit.y, p.y, half.y) && Within(hit.z, p.z, half.z))
            return true;
    }
    if (d.y != Fixed(0)) {
        Fixed const face = from.y > p.y ? p.y + half.y : p.y - half.y;
        Fixed const t = (face - from.y) / d.y;
        hit = Vector3(from.x + t * d.x, face, from.z + t * d.z);
        if (Within(hit.x, p.x, half.x) && Within(hit.z, p.z, half.z))
            return true;
    }
    if (d.z != Fixed(0)) {
        Fixed const face = from.z > p.z ? p.z + half.z : p.z - half.z;
        Fixed const t = (face - from.z) / d.z;
        hit = Vector3(from.x + t * d.x, from.y + t * d.y, face);
        if (Within(hit.x, p.x, half.x) && Within(hit.y, p.y, half.y))
            return true;
    }
    return false;
}

void RectangleHull::SetWidth(Fixed width)
{
    m_bDirty = true;
    m_rHalfWidth = width / Fixed(2);
}

void RectangleHull::SetHeight(Fixed height)
{
    m_bDirty = true;
    m_rHalfHeight = height / Fixed(2);
}

Fixed RectangleHull::GetLeft() const
{
    return getPosition().x - m_rHalfWidth;
}

Fixed RectangleHull::GetTop() const
{
    return getPosition().y - m_rHalfHeight;
}

Fixed RectangleHull::GetRight() const
{
    return getPosition().x + m_rHalfWidth;
}

Fixed RectangleHull::GetBottom() const
{
    return getPosition().y + m_rHalfHeight;
}

bool RectangleHull::IsAABB()
{
    // Both constructors and Initialize set the identity axes, so true holds for this class.
    return true;
}

} // namespace hv
