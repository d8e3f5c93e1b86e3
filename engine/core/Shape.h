#ifndef HV_CORE_SHAPE_H
#define HV_CORE_SHAPE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace hv {

// A free-hand closed outline in screen coordinates, built point by point from a
// moving touch: up to 500 points, the last joined to the first, with a bounding box
// that always contains every point (it may be larger: moving only widens it).
class Shape
{
public:
    static constexpr int32_t kMaxPoints = 500;
    // A point closer than this to the previous one in both x and y is dropped.
    static constexpr Fixed s_TouchPointSeparation = Fixed(3);

    Shape();

    // Appends p unless the shape is full or p is too close to the last point.
    void AddPoint(Vector2 const& p);
    // Translates every point by to - from and widens the box to the moved points.
    void Move(Vector2 const& from, Vector2 const& to);
    // Even-odd test against the closed outline. Points exactly on an edge count by the
    // crossing rule: on the square's right and bottom edges inside, left and top outside.
    bool IsPointInShape(Vector2 const& p) const;
    // This shape's points outside other, then other's points outside this shape (both
    // tested against the shapes as they were), as this shape's new outline. Points past
    // the capacity are dropped; the box is recomputed from the points kept.
    void Union(Shape& other);
    // The outline as a closed line loop with the caller's colour, matrices and width;
    // nothing with fewer than two points.
    void Draw();

    int32_t GetCount() const { return m_iCount; }
    Vector2 const& GetPoint(int32_t index) const { return m_Points[index]; }
    Vector2 const* GetPoints() const { return m_Points; }
    Fixed GetMinX() const { return m_fMinX; }
    Fixed GetMinY() const { return m_fMinY; }
    Fixed GetMaxX() const { return m_fMaxX; }
    Fixed GetMaxY() const { return m_fMaxY; }

private:
    void Widen(Vector2 const& p);
    // Stores p as the next point; the first point makes the box.
    void Append(Vector2 const& p);

    Vector2 m_Points[kMaxPoints];
    int32_t m_iCount;
    Fixed m_fMinX;
    Fixed m_fMinY;
    Fixed m_fMaxX;
    Fixed m_fMaxY;
};

} // namespace hv

#endif
