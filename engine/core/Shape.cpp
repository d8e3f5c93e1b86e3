#include "engine/core/Shape.h"

#include <cstddef>
#include <vector>

#include "engine/platform/Debug_pf.h"

namespace hv {

Shape::Shape() : m_iCount(0), m_fMinX(), m_fMinY(), m_fMaxX(), m_fMaxY()
{
}

void Shape::Widen(Vector2 const& p)
{
    if (p.x < m_fMinX)
        m_fMinX = p.x;
    if (p.y < m_fMinY)
        m_fMinY = p.y;
    if (p.x > m_fMaxX)
        m_fMaxX = p.x;
    if (p.y > m_fMaxY)
        m_fMaxY = p.y;
}

void Shape::AddPoint(Vector2 const& p)
{
    if (m_iCount >= kMaxPoints)
        return;
    if (m_iCount > 0) {
        Vector2 const& last = m_Points[m_iCount - 1];
        if ((last.x - p.x).Abs() < s_TouchPointSeparation && (last.y - p.y).Abs() < s_TouchPointSeparation)
            return;
    }
    Append(p);
}

void Shape::Append(Vector2 const& p)
{
    if (m_iCount == 0) {
        m_fMinX = m_fMaxX = p.x;
        m_fMinY = m_fMaxY = p.y;
    } else {
        Widen(p);
    }
    m_Points[m_iCount++] = p;
}

void Shape::Move(Vector2 const& from, Vector2 const& to)
{
    Vector2 delta = to - from;
    for (int32_t i = 0; i < m_iCount; ++i) {
        m_Points[i] += delta;
        Widen(m_Points[i]);
    }
}

bool Shape::IsPointInShape(Vector2 const& p) const
{
    if (m_iCount == 0 || p.x < m_fMinX || p.x > m_fMaxX || p.y < m_fMinY || p.y > m_fMaxY)
        return false;
    bool inside = false;
    for (int32_t i = 0; i < m_iCount; ++i) {
        Vector2 const& a = m_Points[i];
        Vector2 const& b = m_Points[i + 1 < m_iCount ? i + 1 : 0];
        bool aBelow = p.y <= a.y;
        bool bBelow = p.y <= b.y;
        // Only an edge with one end at or below the line through p and the other above
        // it crosses; then a.y != b.y, so the division is safe.
        if (aBelow == bBelow)
            continue;
        Fixed t = (p.y - a.y) / (b.y - a.y);
        Fixed x = a.x + (b.x - a.x) * t;
        if (x < p.x)
            inside = !inside;
    }
    return inside;
}

void Shape::Union(Shape& other)
{
    std::vector<Vector2> kept;
    kept.reserve(static_cast<size_t>(m_iCount) + static_cast<size_t>(other.m_iCount));
    for (int32_t i = 0; i < m_iCount; ++i) {
        if (!other.IsPointInShape(m_Points[i]))
            kept.push_back(m_Points[i]);
    }
    for (int32_t i = 0; i < other.m_iCount; ++i) {
        if (!IsPointInShape(other.m_Points[i]))
            kept.push_back(other.m_Points[i]);
    }
    if (kept.size() > static_cast<size_t>(kMaxPoints)) {
        AutomationPrintf("Shape: union keeps %d of %u points", kMaxPoints, static_cast<unsigned>(kept.size()));
        kept.resize(kMaxPoints);
    }

    // The other shape's points may lie outside this box, and the box test comes first
    // in IsPointInShape: rebuild it from the new outline.
    m_iCount = 0;
    m_fMinX = m_fMinY = m_fMaxX = m_fMaxY = Fixed();
    for (Vector2 const& p : kept)
        Append(p);
}

} // namespace hv
