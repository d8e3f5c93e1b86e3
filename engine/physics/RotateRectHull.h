#ifndef HV_PHYSICS_ROTATERECTHULL_H
#define HV_PHYSICS_ROTATERECTHULL_H

#include "engine/physics/RectangleHull.h"

namespace hv {

// An oriented box: projections use its turned axes; drawing, the ray test and
// the collide overloads are the rectangle's.
class RotateRectHull : public RectangleHull
{
public:
    Fixed m_rZRotation; // radians; kept by the callers of setAxes

    RotateRectHull();
    RotateRectHull(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    Interval getProjection(Vector2 const& axis) const override;
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    bool IsAABB() override;

    // Turns the axes to the angle (radians) and marks the hull dirty; does not
    // store the angle.
    void setAxes(Fixed angle);
};

} // namespace hv

#endif
