/*
 * Shared helpers for constraints: measuring a particle pair, inverting their summed mass and
 * splitting a correction between them by mass, plus their midpoint and a debug line.
 */
#include "engine/physics/ConstraintMath.h"

#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace hv {

Fixed ConstraintMath::Measure(Particle const& a, Particle const& b, Vector3& delta)
{
    delta = a.m_vPosition - b.m_vPosition;
    return delta.magnitude();
}

bool ConstraintMath::InverseMassSum(Particle const& a, Particle const& b, Fixed& w)
{
    Fixed const sum = b.m_rMass + a.m_rMass;
    // Masses that sum to zero, such as 2.0 and -2.0, report failure instead of dividing.
    if (sum == Fixed(0))
        return false;
    w = Fixed(1) / sum;
    return true;
}

void ConstraintMath::Apply(Particle& a, Particle& b, Vector3 const& c, Weighting weighting)
{
    if (!a.m_bFixed && !b.m_bFixed) {
        Fixed w;
        if (!InverseMassSum(a, b, w))
            return;
        // Each side moves by the other's share of the total mass. Masses 1.0 and 3.0 with c = (4,
        // 0, 0) move a by -3 and b by +1, so the heavier one moves less.
        if (weighting == eMassThenWeight) {
            a.m_vPosition -= (c * b.m_rMass) * w;
            b.m_vPosition += (c * a.m_rMass) * w;
        } else {
            a.m_vPosition -= c * (b.m_rMass * w);
            b.m_vPosition += c * (a.m_rMass * w);
        }
    } else if (!a.m_bFixed) {
        // With one side fixed, the free one takes the whole correction.
        a.m_vPosition -= c;
    } else if (!b.m_bFixed) {
        b.m_vPosition += c;
    }
}

Vector3 ConstraintMath::Center(Particle const& a, Particle const& b)
{
    Vector3 c = a.m_vPosition + b.m_vPosition;
    c /= Fixed(2);
    return c;
}

void ConstraintMath::DrawLine(Particle const& a, Particle const& b, uint32_t colour)
{
    PhysicsDebugDraw::AddLine(a.m_vPosition, b.m_vPosition, PhysicsDebugDraw::ColourFromRGBA(colour), 1);
}

} // namespace hv
