#ifndef HV_PHYSICS_TUMBLERECTANGLEHULL_H
#define HV_PHYSICS_TUMBLERECTANGLEHULL_H

#include "engine/physics/RotateRectHull.h"

namespace hv {

// An oriented box of fixed size spanning two particles: centred between them
// and turned along the line from the first to the second, like a plank whose
// ends move. Its orientation is refreshed before every test and projection, a
// collision moves both ends alike, and rays pass through it. The depth range
// is taken about the first particle.
class TumbleRectangleHull : public RotateRectHull
{
public:
    Particle* m_pSecondParticle; // not owned

    TumbleRectangleHull(Particle* first, Particle* second, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                        CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    // Midway between the particles, each sum halved rounding down.
    Vector3 getPosition() const override;
    void update() override;
    // Both ends, each that is not fixed, take the same offset and velocity.
    void resolveCollision(Vector3 offset, Vector3 velocity, Vector3 normal, Fixed depth, Fixed factor) override;
    using RectangleHull::collide;
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) override;

    // Radians from the first particle towards the second.
    virtual Fixed getZRotation();
    // The orientation always follows the particles: ignored.
    virtual void setZRotation(Fixed angle);
    virtual void getDelta(Vector2& out);
    virtual void getDelta(Vector3& out);

protected:
    // Second position minus first.
    Vector3 Delta() const;
};

} // namespace hv

#endif
