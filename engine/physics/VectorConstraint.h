#ifndef HV_PHYSICS_VECTORCONSTRAINT_H
#define HV_PHYSICS_VECTORCONSTRAINT_H

#include "engine/physics/AbstractConstraint.h"
#include "engine/core/Vector3.h"

namespace hv {

// Keeps b's position minus a's at the rest vector, applying the stiffness's
// fraction of the error per pass. A particle with the third flag set keeps its
// x against a partner without it: the partner takes the whole x correction.
class VectorConstraint : public AbstractConstraint
{
public:
    Vector3 m_vRestVector;   // wanted b - a

    // The rest vector is b - a now.
    VectorConstraint(Particle& a, Particle& b, Fixed stiffness);
    VectorConstraint(Particle& a, Particle& b, Vector3 restVector, Fixed stiffness);

    void resolve() override;
    using AbstractConstraint::Draw;
    // Not the debug drawing: vector constraints draw nothing.
    void Draw(Vector2 const& offset);

    Vector3 getRestVector() const { return m_vRestVector; }
    void setRestVector(Vector3 restVector) { m_vRestVector = restVector; }
    Vector3 getCenter() const;
    Fixed getZRotation() const { return Fixed(); }

protected:
    // restVector - (b - a).
    Vector3 Error() const;
};

} // namespace hv

#endif
