#include "engine/physics/DistanceConstraint.h"

#include "engine/physics/ConstraintMath.h"
#include "engine/physics/Particle.h"

namespace hv {

DistanceConstraint::DistanceConstraint(Particle& a, Particle& b, Fixed restLength)
    : AbstractConstraint(a, b, Fixed()), m_rRestLength(restLength), m_vDelta(), m_rCurrentLength()
{
}

DistanceConstraint::DistanceConstraint(Particle& a, Particle& b) : DistanceConstraint(a, b, Fixed())
{
    m_rRestLength = ConstraintMath::Measure(a, b, m_vDelta);
}

bool DistanceConstraint::Measure(Fixed& f)
{
    Particle const& a = *m_pParticleA;
    Particle const& b = *m_pParticleB;
    if (a.m_bFixed && b.m_bFixed)
        return false;
    m_rCurrentLength = ConstraintMath::Measure(a, b, m_vDelta);
    // Coincident particles give no direction: push them apart along y, as if they
    // stood 1.0 apart, so the quotient below never divides by zero.
    if (m_rCurrentLength == Fixed(0)) {
        m_rCurrentLength = Fixed(1);
        m_vDelta = Vector3(Fixed(0), Fixed(1), Fixed(0));
    }
    f = (m_rCurrentLength - m_rRestLength) / m_rCurrentLength;
    return true;
}

bool DistanceConstraint::checkForIllegalParticlesLocation() const
{
    return m_pParticleA->m_vPosition.xy() != m_pParticleB->m_vPosition.xy();
}

} // namespace hv
