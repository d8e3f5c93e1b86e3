#ifndef HV_PHYSICS_DISTANCECONSTRAINT_H
#define HV_PHYSICS_DISTANCECONSTRAINT_H

#include "engine/physics/AbstractConstraint.h"
#include "engine/core/Vector3.h"

namespace hv {

// What the stick, the rope and the spring share: a rest length, and the pair as
// their last resolve measured it.
class DistanceConstraint : public AbstractConstraint
{
public:
    Fixed m_rRestLength;
    Vector3 m_vDelta;         // a - b as last measured; (0, 1.0, 0) for coincident particles
    Fixed m_rCurrentLength;   // its length (1.0 for coincident particles); 0 until the first resolve

    // Stiffness 0: the stick and the rope never read it.
    DistanceConstraint(Particle& a, Particle& b, Fixed restLength);
    // The rest length is the particles' distance now.
    DistanceConstraint(Particle& a, Particle& b);

    // False when the particles share x and y (z is not compared).
    bool checkForIllegalParticlesLocation() const;

protected:
    // Measures the pair and gives f = (length - rest) / length, the fraction of
    // delta by which it is too long; coincident particles count as 1.0 apart along
    // y. False when both particles are fixed: nothing is measured.
    bool Measure(Fixed& f);
};

} // namespace hv

#endif
