/*
 * Implements a distance constraint that applies only the stiffness's share of its correction on
 * each pass, split by mass and then by weight, and draws a line between its particles.
 */
#include "engine/physics/SpringConstraint.h"

#include "engine/physics/ConstraintMath.h"

namespace hv {

SpringConstraint::SpringConstraint(Particle& a, Particle& b, Fixed stiffness, Fixed restLength)
    : DistanceConstraint(a, b, Fixed())
{
    m_rStiffness = stiffness;
    setRestLength(restLength);
}

SpringConstraint::SpringConstraint(Particle& a, Particle& b, Fixed stiffness) : DistanceConstraint(a, b)
{
    m_rStiffness = stiffness;
}

void SpringConstraint::resolve()
{
    Fixed f;
    // When Measure fails nothing moves; otherwise the full correction is scaled by the stiffness,
    // so a stiffness of 0.5 moves the particles half as far each pass.
    if (Measure(f))
        ConstraintMath::Apply(*m_pParticleA, *m_pParticleB, (m_vDelta * f) * m_rStiffness,
                              ConstraintMath::eMassThenWeight);
}

void SpringConstraint::Draw(Vector2 const& /*offset*/, uint32_t colour)
{
    ConstraintMath::DrawLine(*m_pParticleA, *m_pParticleB, colour);
}

Vector3 SpringConstraint::getCenter() const
{
    return ConstraintMath::Center(*m_pParticleA, *m_pParticleB);
}

} // namespace hv
