#ifndef HV_PHYSICS_PARTICLE_H
#define HV_PHYSICS_PARTICLE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {

// The point mass shared by hulls, constraints, rigs and characters.
// Velocity is position - old position, in units per step.
struct Particle
{
    Vector3 m_vSpare;       // last position at which its hull ended an iteration without contact
    Vector3 m_vOldPosition;
    Vector3 m_vForce;       // acceleration for the next integration; cleared by it
    Fixed m_rMass;
    Fixed m_rInvMass;       // scales the engine's global force
    bool m_bFixed;          // integration only clears the accumulator
    bool m_bMoved;          // set whenever x or y changes; never cleared by the engine
    uint8_t m_uThirdFlag;   // keeps x against a partner without it (resolver, vector constraints)
    Vector3 m_vPosition;

    // At rest at the origin, mass 1.0.
    Particle();
    explicit Particle(Vector3 const& position);

    // One Verlet step: position += (force * dt2 + position - old) * damping.
    void update(Fixed timeStepSquared, Fixed damping);
    // Queues a debug point at the position; the colour is 0xRRGGBBAA.
    void Draw(Vector2 const& offset, uint32_t colour);

    Vector3 GetVelocity() const { return m_vPosition - m_vOldPosition; }
    // Places the particle, shifting its old position along so that it keeps its
    // velocity; a change in any coordinate sets moved.
    void MoveKeepingVelocity(Vector3 const& position);
};

} // namespace hv

#endif
