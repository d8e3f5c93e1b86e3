#ifndef HV_PHYSICS_BIASEDVECTORCONSTRAINT_H
#define HV_PHYSICS_BIASEDVECTORCONSTRAINT_H

#include "engine/physics/VectorConstraint.h"

namespace hv {

// A vector constraint that moves only b, fixed or not: an error longer than the
// rest vector is corrected at once, a smaller one by the stiffness's fraction.
class BiasedVectorConstraint : public VectorConstraint
{
public:
    BiasedVectorConstraint(Particle& a, Particle& b, Fixed stiffness);
    BiasedVectorConstraint(Particle& a, Particle& b, Vector3 restVector, Fixed stiffness);

    void resolve() override;
};

} // namespace hv

#endif
