/*
 * Gives a convex polygon hull its geometry: per-edge normals and offsets derived from the
 * particle-relative points, projections and drawing offset by the particle's position, and
 * collisions routed by double dispatch to the shared detector. The ray test rejects by a lazily
 * built box, then intersects the segment with each edge in turn.
 */
#include "engine/physics/PolyHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace hv {

namespace {

// Raw one on all three axes marks a box not yet computed; a box that truly comes out equal to it
// is simply rebuilt on the next ray.
Vector3 const kNotComputed(Fixed::FromRaw(1), Fixed::FromRaw(1), Fixed::FromRaw(1));

bool InUnitRange(Fixed v)
{
    return v >= Fixed(0) && v <= Fixed(1);
}

} // namespace

PolyHull::PolyHull(Particle* particle, std::vector<Vector2> const& points, Fixed elasticity, Fixed friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false), m_points(points), m_normals(),
      m_offsets(), m_vBoundsMin(kNotComputed), m_vBoundsMax(kNotComputed), m_projectionX()
{
    m_normals.reserve(points.size());
    m_offsets.reserve(points.size());
    // A zero origin keeps the offsets relative to the particle; the dirty flag makes the first
    // GetProjectionX compute rather than return the default interval.
    ConvertPointsToExtents(m_points, Vector2());
    m_bDirty = true;
}

PolyHull::~PolyHull() {}

void PolyHull::ConvertPointsToExtents(std::vector<Vector2>& points, Vector2 origin)
{
    m_normals.clear();
    m_offsets.clear();
    m_normals.reserve(points.size());
    m_offsets.reserve(points.size());
    if (points.empty())
        return;
    Vector2 prev = points.back();
    for (Vector2 const& p : points) {
        Vector2 const n = (p - prev).perpendicular().normalize();
        m_normals.push_back(n);
        // The offset is the edge line's distance from the origin along its normal; a normal of (1,
        // 0) on an edge through (3, 2) gives 3.
        m_offsets.push_back((p - origin).dot(n));
        prev = p;
    }
}

Interval PolyHull::getProjection(Vector2 const& axis) const
{
    Fixed lo;
    Fixed hi;
    size_t const n = m_normals.size() < m_points.size() ? m_normals.size() : m_points.size();
    for (size_t i = 0; i < n; ++i) {
        Fixed const d = axis.dot(m_points[i]);
        if (d > hi)
            hi = d;
        if (d <= lo)
            lo = d;
    }
    // The extremes are taken over the particle-relative points and then shifted by the centre's
    // projection, so points spanning -2 to 3 along the axis with the centre at 10 give 8 to 13.
    Fixed const c = getPosition().dot(axis);
    return Interval(c + lo, c + hi);
}

Interval PolyHull::GetProjectionX() const
{
    if (m_pParticle->m_bMoved || m_bDirty)
        m_projectionX = getProjection(Vector2(Fixed(1), Fixed(0)));
    return m_projectionX;
}

Fixed PolyHull::GetHeight() const
{
    return Fixed(1);
}

void PolyHull::Draw(Vector2 const& /*offset*/, uint32_t colour)
{
    if (m_points.empty())
        return;
    Vector3 const colourVector = PhysicsDebugDraw::ColourFromRGBA(colour);
    Vector2 const p = getPosition().xy();
    Vector2 prev = m_points.back();
    for (Vector2 const& q : m_points) {
        PhysicsDebugDraw::AddLine(Vector3(prev + p), Vector3(q + p), colourVector, 1);
        prev = q;
    }
}

CollisionInfo PolyHull::collide(AbstractHull& other)
{
    // Double dispatch: *this is a PolyHull here, so the call lands in the other hull's PolyHull
    // overload.
    return other.collide(*this);
}

CollisionInfo PolyHull::collide(RectangleHull& other)
{
    return CollisionDetector::Flip(CollisionDetector::testOBBvsPoly(other, *this));
}

CollisionInfo PolyHull::collide(CircleHull& other)
{
    return CollisionDetector::Flip(CollisionDetector::testCirclevsPoly(other, *this));
}

CollisionInfo PolyHull::collide(PolyHull& other)
{
    return CollisionDetector::testPolyvsPoly(*this, other);
}

bool PolyHull::HasBounds() const
{
    return m_vBoundsMin != kNotComputed && m_vBoundsMax != kNotComputed;
}

bool PolyHull::intersectsRay(Vector3 from, Vector3 to, Vector3& hit)
{
    Vector3 const p = getPosition();
    // Only the first ray through a hull with normals fills the box, from each normal scaled by its
    // offset about the position, and z from the half depth.
    if (!HasBounds() && !m_normals.empty()) {
        // Static geometry does not move: the box is computed once.
        for (size_t i = 0; i < m_normals.size(); ++i) {
            Vector2 const f = p.xy() + m_normals[i] * m_offsets[i];
            if (i == 0) {
                m_vBoundsMin = Vector3(f);
                m_vBoundsMax = Vector3(f);
            } else {
                m_vBoundsMin.x = f.x < m_vBoundsMin.x ? f.x : m_vBoundsMin.x;
                m_vBoundsMin.y = f.y < m_vBoundsMin.y ? f.y : m_vBoundsMin.y;
                m_vBoundsMax.x = f.x > m_vBoundsMax.x ? f.x : m_vBoundsMax.x;
                m_vBoundsMax.y = f.y > m_vBoundsMax.y ? f.y : m_vBoundsMax.y;
            }
        }
        m_vBoundsMin.z = p.z - m_rHalfDepth;
        m_vBoundsMax.z = p.z + m_rHalfDepth;
    }
    if (m_points.empty())
        return false;

    Fixed const lo[3] = {from.x < to.x ? from.x : to.x, from.y < to.y ? from.y : to.y, from.z < to.z ? from.z : to.z};
    Fixed const hi[3] = {from.x < to.x ? to.x : from.x, from.y < to.y ? to.y : from.y, from.z < to.z ? to.z : from.z};
    Fixed const bmin[3] = {m_vBoundsMin.x, m_vBoundsMin.y, m_vBoundsMin.z};
    Fixed const bmax[3] = {m_vBoundsMax.x, m_vBoundsMax.y, m_vBoundsMax.z};
    for (int i = 0; i < 3; ++i) {
        if (lo[i] > bmax[i] || hi[i] < bmin[i])
            return false;
    }

    Vector3 const d = to - from;
    size_t const n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 const a = m_points[i] + p.xy();
        Vector2 const b = m_points[(i + 1) % n] + p.xy();
        Vector2 const e = b - a;
        Fixed const den = e.x * d.y - e.y * d.x;
        // A parallel edge has no crossing point, and the division below would fail.
        if (den == Fixed(0))
            continue;
        Vector2 const w = a - from.xy();
        Fixed const recip = Fixed(1) / den;
        Fixed const s = (w.y * d.x - w.x * d.y) * recip;
        Fixed const t = (w.y * e.x - w.x * e.y) * recip;
        // s is the fraction along the edge and t along the segment, both in [0, 1] for a crossing;
        // from (0, 0) to (4, 0) across the edge (2, -1) to (2, 1) gives den -8, s and t 0.5, and
        // hit (2, 0, 0).
        if (!InUnitRange(s) || !InUnitRange(t))
            continue;
        hit = Vector3(from.x + t * d.x, from.y + t * d.y, Fixed(0));
        return true;
    }
    return false;
}

bool PolyHull::LineIntersect(Vector2& a1, Vector2& a2, Vector2& b1, Vector2& b2, Vector2& out)
{
    Vector2 const da = a2 - a1;
    Vector2 const db = b2 - b1;
    Vector2 const w = a1 - b1;
    Fixed const na = db.x * w.y - db.y * w.x;
    Fixed const nb = da.x * w.y - da.y * w.x;
    Fixed const den = db.y * da.x - db.x * da.y;
    // With a one-raw-step tolerance only exact zeros pass: all three zero means the segments lie
    // on one line, reported as the midpoint of the first segment.
    if (na.Abs() < epsilon && nb.Abs() < epsilon && den.Abs() < epsilon) {
        out = (a1 + a2) / Fixed(2);
        return true;
    }
    if (den.Abs() < epsilon) {
        out = Vector2();
        return false;
    }
    Fixed const recip = Fixed(1) / den;
    Fixed const ua = na * recip;
    Fixed const ub = nb * recip;
    // ua and ub are the fractions along each segment; (0, 0) to (2, 2) against (0, 2) to (2, 0)
    // gives na and nb -4, den -8, both 0.5, and out (1, 1).
    if (InUnitRange(ua) && InUnitRange(ub)) {
        out = a1 + da * ua;
        return true;
    }
    out = Vector2();
    return false;
}

} // namespace hv
