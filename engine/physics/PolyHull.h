#ifndef HV_PHYSICS_POLYHULL_H
#define HV_PHYSICS_POLYHULL_H

#include <vector>

#include "engine/physics/AbstractHull.h"

namespace hv {

// The tolerance of LineIntersect: one raw step.
constexpr Fixed epsilon = Fixed::FromRaw(1);

// A convex polygon on one particle, the shape of static level geometry. The
// points are relative to the particle, run clockwise on screen (y down) so the
// edge normals face outwards, and must enclose the particle.
class PolyHull : public AbstractHull
{
public:
    std::vector<Vector2> m_points;
    std::vector<Vector2> m_normals;  // edge i runs from point i - 1 to point i
    std::vector<Fixed> m_offsets;    // normal i . (end point i - origin)
    Vector3 m_vBoundsMin;            // ray box; the raw (1, 1, 1) mark means not yet computed
    Vector3 m_vBoundsMax;
    mutable Interval m_projectionX;  // refreshed when the particle moved or the hull is dirty

    PolyHull(Particle* particle, std::vector<Vector2> const& points, Fixed elasticity, Fixed friction,
             CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);
    ~PolyHull() override;

    Interval getProjection(Vector2 const& axis) const override;
    Interval GetProjectionX() const override;
    Fixed GetHeight() const override;
    void Draw(Vector2 const& offset, uint32_t colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    // The first edge in point order that the segment crosses wins, not the nearest.
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    // Rebuilds normals and offsets from the points; consecutive points must differ.
    void ConvertPointsToExtents(std::vector<Vector2>& points, Vector2 origin);
    static bool LineIntersect(Vector2& a1, Vector2& a2, Vector2& b1, Vector2& b2, Vector2& out);

private:
    bool HasBounds() const;
};

} // namespace hv

#endif
