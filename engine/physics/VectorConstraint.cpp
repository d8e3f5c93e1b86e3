/*
 * Implements a constraint that keeps the vector from particle a to particle b at a rest vector.
 * Each pass it corrects the stiffness's share of the error. Normally the correction is shared
 * through the common mass-then-weight split. When exactly one side has the third flag and neither
 * is fixed, that side keeps its x, the y is shared by mass, and z is left alone.
 */
#include "engine/physics/VectorConstraint.h"

#include "engine/physics/ConstraintMath.h"
#include "engine/physics/Particle.h"

namespace hv {

VectorConstraint::VectorConstraint(Particle& a, Particle& b, Fixed stiffness)
    : AbstractConstraint(a, b, stiffness), m_vRestVector(b.m_vPosition - a.m_vPosition)
{
}

VectorConstraint::VectorConstraint(Particle& a, Particle& b, Vector3 restVector, Fixed stiffness)
    : AbstractConstraint(a, b, stiffness), m_vRestVector(restVector)
{
}

Vector3 VectorConstraint::Error() const
{
    // With rest (10,0,0), a at the origin and b at (8,0,0), the error is (2,0,0); a stiffness of
    // 0.5 makes the correction (1,0,0).
    return m_vRestVector - (m_pParticleB->m_vPosition - m_pParticleA->m_vPosition);
}

void VectorConstraint::resolve()
{
    Particle& a = *m_pParticleA;
    Particle& b = *m_pParticleB;
    if (a.m_bFixed && b.m_bFixed)
        return;
    Vector3 const c = Error() * m_rStiffness;
    bool const keepA = a.m_uThirdFlag != 0;
    bool const keepB = b.m_uThirdFlag != 0;
    // A fixed particle, or both particles flagged the same way, goes to the shared split.
    if (a.m_bFixed || b.m_bFixed || keepA == keepB) {
        ConstraintMath::Apply(a, b, c, ConstraintMath::eMassThenWeight);
        return;
    }
    Fixed w;
    // If this sum cannot be formed, the pass does nothing.
    if (!ConstraintMath::InverseMassSum(a, b, w))
        return;
    // The particle with the flag keeps its x; y is shared by mass; z stays.
    if (keepB)
        a.m_vPosition.x -= c.x;
    else
        b.m_vPosition.x += c.x;
    // Each side takes y in proportion to its partner's mass, so the lighter particle moves
    // further.
    a.m_vPosition.y -= (b.m_rMass * c.y) * w;
    b.m_vPosition.y += (a.m_rMass * c.y) * w;
}

void VectorConstraint::Draw(Vector2 const& /*offset*/) {}

Vector3 VectorConstraint::getCenter() const
{
    return ConstraintMath::Center(*m_pParticleA, *m_pParticleB);
}

} // namespace hv
