#ifndef HV_PHYSICS_SPRINGCONSTRAINT_H
#define HV_PHYSICS_SPRINGCONSTRAINT_H

#include "engine/physics/DistanceConstraint.h"

namespace hv {

// A stick that applies only the stiffness's fraction of its correction per pass.
class SpringConstraint : public DistanceConstraint
{
public:
    SpringConstraint(Particle& a, Particle& b, Fixed stiffness, Fixed restLength);
    // The rest length is the particles' distance now.
    SpringConstraint(Particle& a, Particle& b, Fixed stiffness);

    void resolve() override;
    void Draw(Vector2 const& offset, uint32_t colour) override;

    Fixed getRestLength() const { return m_rRestLength; }
    void setRestLength(Fixed restLength) { m_rRestLength = restLength; }
    // Midway between the particles.
    Vector3 getCenter() const;
    Fixed getZRotation() const { return Fixed(); }
};

} // namespace hv

#endif
