#ifndef HV_PHYSICS_STICKCONSTRAINT_H
#define HV_PHYSICS_STICKCONSTRAINT_H

#include "engine/physics/DistanceConstraint.h"

namespace hv {

// Keeps two particles at the rest length, pulling and pushing, the correction
// shared by mass.
class StickConstraint : public DistanceConstraint
{
public:
    using DistanceConstraint::DistanceConstraint;

    void resolve() override;
    void Draw(Vector2 const& offset, uint32_t colour) override;
};

} // namespace hv

#endif
