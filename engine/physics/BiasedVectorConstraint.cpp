#include "engine/physics/BiasedVectorConstraint.h"

#include "engine/physics/Particle.h"

namespace hv {

BiasedVectorConstraint::BiasedVectorConstraint(Particle& a, Particle& b, Fixed stiffness)
    : VectorConstraint(a, b, stiffness)
{
}

BiasedVectorConstraint::BiasedVectorConstraint(Particle& a, Particle& b, Vector3 restVector, Fixed stiffness)
    : VectorConstraint(a, b, restVector, stiffness)
{
}

void BiasedVectorConstraint::resolve()
{
    Vector3 const e = Error();
    // Squares of long vectors wrap; the comparison is the signed one all the same.
    if (m_vRestVector.magnitudeSquared() < e.magnitudeSquared())
        m_pParticleB->m_vPosition += e;
    else
        m_pParticleB->m_vPosition += e * m_rStiffness;
}

} // namespace hv
