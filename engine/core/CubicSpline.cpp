/*
 * Builds a cubic spline once from a list of points and then evaluates it at a 16.16 parameter.
 * Initialize stores, for each knot, the point, its tangent and the c and d coefficients of the
 * segment that starts there. Evaluate turns a parameter into a segment and a fraction and sums
 * that segment's cubic. BuildCurve samples Evaluate into a vertex strip. Until Initialize
 * succeeds, Evaluate gives zero and BuildCurve builds nothing.
 */
#include "engine/core/CubicSpline.h"

#include "engine/platform/Debug_pf.h"

namespace hv {

namespace {

// More than a debug drawing needs; beyond it the vertex array is refused.
uint64_t const kMaxCurveVertices = 1u << 20;

} // namespace

CubicSpline::CubicSpline() : m_uSegments(0), m_uCount(0), m_bClosed(false)
{
}

CubicSpline::~CubicSpline()
{
}

void CubicSpline::Initialize(Vector3 const* points, uint32_t count, bool closed)
{
    // Knots already built: a later call keeps the first spline.
    if (m_pKnots != nullptr)
        return;
    // The count limit keeps every segment index reachable by a 16.16 parameter.
    if (points == nullptr || count < 2 || count > kMaxPoints) {
        AutomationPrintf("CubicSpline: %u points cannot make a spline", count);
        return;
    }
    m_uCount = count;
    m_bClosed = closed;
    // A closed spline adds a segment from the last point back to the first: 4 points give 4
    // segments when closed and 3 when open.
    m_uSegments = closed ? count : count - 1;
    m_pKnots.reset(new Knot[count]());

    for (uint32_t i = 0; i < count; ++i)
        m_pKnots[i].position = points[i];

    Fixed const three(3);
    for (uint32_t i = 0; i < count; ++i) {
        // An open end uses its own point as the missing neighbour, so knot 0 gets a tangent of 3 *
        // (P1 - P0).
        uint32_t previous = i > 0 ? i - 1 : (closed ? count - 1 : 0);
        uint32_t next = i + 1 < count ? i + 1 : (closed ? 0 : count - 1);
        m_pKnots[i].tangent = (m_pKnots[next].position - m_pKnots[previous].position) * three;
    }

    Fixed const two(2);
    for (uint32_t i = 0; i < m_uSegments; ++i) {
        Knot& k = m_pKnots[i];
        Knot const& j = m_pKnots[i + 1 < count ? i + 1 : 0];
        // Hermite coefficients chosen so that at u = 1 the segment reaches the next point with the
        // next tangent. The loop runs m_uSegments times, so the last knot of an open spline gets
        // no c or d.
        k.quadratic = (j.position - k.position) * three - k.tangent * two - j.tangent;
        k.cubic = (k.position - j.position) * two + k.tangent + j.tangent;
    }
}

Vector3 CubicSpline::Evaluate(Fixed t) const
{
    if (m_pKnots == nullptr)
        return Vector3();
    int32_t whole = t.ToInt();
    Fixed u = t - t.Floor();
    uint32_t segment;
    if (m_bClosed) {
        int32_t n = static_cast<int32_t>(m_uSegments);
        // Wraps negative indices too: with 4 segments, whole = -1 gives (-1 % 4 + 4) % 4 = 3.
        segment = static_cast<uint32_t>(((whole % n) + n) % n);
    } else if (whole < 0) {
        segment = 0;
        // Before the start of an open spline: the first point.
        u = Fixed();
    } else if (static_cast<uint32_t>(whole) >= m_uSegments) {
        // The last knot of an open spline: its own point.
        segment = m_uSegments;
        u = Fixed();
    } else {
        segment = static_cast<uint32_t>(whole);
    }
    Knot const& k = m_pKnots[segment];
    // At u = 0 only the position counts, which is why the clamped cases zero u.
    return k.position + k.tangent * u + (k.quadratic * u) * u + ((k.cubic * u) * u) * u;
}

bool CubicSpline::BuildCurve(uint32_t subdivisions, std::vector<Vector3>& vertices) const
{
    vertices.clear();
    if (m_pKnots == nullptr)
        return false;
    // One vertex per point, with no closing vertex even when closed.
    if (subdivisions == 0) {
        for (uint32_t i = 0; i < m_uCount; ++i)
            vertices.push_back(Evaluate(Fixed(i)));
        return true;
    }
    uint64_t steps = uint64_t(subdivisions) + 1;
    // With 3 segments and 1 subdivision, steps = 2 and total = 7 vertices at t = 0, 0.5, 1, 1.5,
    // 2, 2.5, 3.
    uint64_t total = uint64_t(m_uSegments) * steps + 1;
    if (steps > kMaxPoints || total > kMaxCurveVertices) {
        AutomationPrintf("CubicSpline: %u subdivisions are too many to draw", subdivisions);
        return false;
    }
    Fixed const k(static_cast<uint32_t>(steps));
    vertices.reserve(static_cast<size_t>(total));
    for (uint32_t s = 0; s < m_uSegments; ++s) {
        for (uint32_t m = 0; m < steps; ++m)
            vertices.push_back(Evaluate(Fixed(s) + Fixed(m) / k));
    }
    // The end vertex: the last knot when open, or segment 0 at u = 0 (the first point) when
    // closed.
    vertices.push_back(Evaluate(Fixed(m_uSegments)));
    return true;
}

} // namespace hv
