/*
 * Integrates a point mass by Verlet steps and lets other code move it without changing its
 * velocity.
 */
#include "engine/physics/Particle.h"

#include "engine/physics/PhysicsDebugDraw.h"

namespace hv {

Particle::Particle()
    : m_vSpare(), m_vOldPosition(), m_vForce(), m_rMass(1), m_rInvMass(1), m_bFixed(false), m_bMoved(false),
      m_uThirdFlag(0), m_vPosition()
{
}

Particle::Particle(Vector3 const& position) : Particle()
{
    m_vPosition = position;
    // The old position equals the position, so the particle starts at rest.
    m_vOldPosition = position;
}

void Particle::update(Fixed timeStepSquared, Fixed damping)
{
    if (m_bFixed) {
        m_vForce = Vector3();
        return;
    }
    Vector3 const p = m_vPosition;
    // Here the force becomes a displacement. In one coordinate, position 10, old 8, force 0 and
    // damping 1.0 give 12, with old set to 10.
    m_vForce *= timeStepSquared;
    // The force term is damped together with the velocity.
    m_vPosition += (m_vForce + m_vPosition - m_vOldPosition) * damping;
    m_vOldPosition = p;
    m_vForce = Vector3();
    // Only x and y count as moved; a change in z alone leaves the flag as it was.
    if (m_vPosition.x != p.x || m_vPosition.y != p.y)
        m_bMoved = true;
}

void Particle::MoveKeepingVelocity(Vector3 const& position)
{
    if (position != m_vPosition)
        m_bMoved = true;
    // Shifting the old position by the same offset leaves position minus old position unchanged.
    m_vOldPosition += position - m_vPosition;
    m_vPosition = position;
}

void Particle::Draw(Vector2 const& /*offset*/, uint32_t colour)
{
    PhysicsDebugDraw::AddPoint(m_vPosition, PhysicsDebugDraw::ColourFromRGBA(colour), 1);
}

} // namespace hv
