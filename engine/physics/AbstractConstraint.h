#ifndef HV_PHYSICS_ABSTRACTCONSTRAINT_H
#define HV_PHYSICS_ABSTRACTCONSTRAINT_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace hv {

struct Particle;

// A relation between two particles, restored by moving their positions each
// time the engine's constraint pass runs. The base keeps nothing.
class AbstractConstraint
{
public:
    Fixed m_rStiffness;      // fraction of the correction applied per pass
    Particle* m_pParticleA;  // not owned
    Particle* m_pParticleB;  // not owned

    AbstractConstraint() : m_rStiffness(), m_pParticleA(nullptr), m_pParticleB(nullptr) {}
    AbstractConstraint(Particle& a, Particle& b, Fixed stiffness)
        : m_rStiffness(stiffness), m_pParticleA(&a), m_pParticleB(&b)
    {
    }

    // By identity, not by position.
    bool isConnectedTo(Particle& particle) const { return &particle == m_pParticleA || &particle == m_pParticleB; }

    virtual void resolve() {}
    virtual void Draw(Vector2 const& /*offset*/, uint32_t /*colour*/) {}
    // Virtual so that owners may delete any constraint through this type.
    virtual ~AbstractConstraint() {}
};

} // namespace hv

#endif
