/*
 * Declares a circle hull whose extent in every direction is its radius around the particle's
 * position; it joins the double dispatch with the other hull kinds and reports the diameter as
 * both width and height.
 */
#ifndef HV_PHYSICS_CIRCLEHULL_H
#define HV_PHYSICS_CIRCLEHULL_H

#include "engine/physics/AbstractHull.h"

namespace hv {

// A circle on one particle. Rays pass through it and it draws nothing.
class CircleHull : public AbstractHull
{
public:
    // Writing this directly skips the dirty flag that setRadius raises.
    Fixed m_rRadius;

    CircleHull(Particle* particle, Fixed radius, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
               RTTIBase* owner, Fixed depth);

    Interval getProjection(Vector2 const& axis) const override;
    Fixed GetHeight() const override;
    Fixed GetWidth() const override;
    void Draw(Vector2 const& offset, uint32_t colour) override;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    Fixed getRadius() const { return m_rRadius; }
    void setRadius(Fixed radius);
    // Axis-aligned extents, used by the circle-circle test for its quick rejection.
    Interval getIntervalX() const;
    Interval getIntervalY() const;
};

} // namespace hv

#endif
