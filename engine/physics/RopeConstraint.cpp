#include "engine/physics/RopeConstraint.h"

#include "engine/physics/ConstraintMath.h"

namespace hv {

void RopeConstraint::resolve()
{
    Fixed f;
    // Slack (f not above 0): the measurement stays, nothing moves.
    if (Measure(f) && f > Fixed(0))
        ConstraintMath::Apply(*m_pParticleA, *m_pParticleB, m_vDelta * f, ConstraintMath::eWeightThenCorrection);
}

void RopeConstraint::Draw(Vector2 const& /*offset*/) {}

} // namespace hv
