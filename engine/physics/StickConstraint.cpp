/*
 * Implements a distance constraint that applies its whole correction each pass, split by mass and
 * then by weight, and draws a line between its particles.
 */
#include "engine/physics/StickConstraint.h"

#include "engine/physics/ConstraintMath.h"

namespace hv {

void StickConstraint::resolve()
{
    Fixed f;
    if (Measure(f))
        ConstraintMath::Apply(*m_pParticleA, *m_pParticleB, m_vDelta * f, ConstraintMath::eMassThenWeight);
}

void StickConstraint::Draw(Vector2 const& /*offset*/, uint32_t colour)
{
    ConstraintMath::DrawLine(*m_pParticleA, *m_pParticleB, colour);
}

} // namespace hv
