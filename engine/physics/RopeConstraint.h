#ifndef HV_PHYSICS_ROPECONSTRAINT_H
#define HV_PHYSICS_ROPECONSTRAINT_H

#include "engine/physics/DistanceConstraint.h"

namespace hv {

// Keeps two particles at most the rest length apart: it pulls, never pushes.
class RopeConstraint : public DistanceConstraint
{
public:
    using DistanceConstraint::DistanceConstraint;

    void resolve() override;
    using AbstractConstraint::Draw;
    // Not the debug drawing: ropes draw nothing.
    void Draw(Vector2 const& offset);
};

} // namespace hv

#endif
