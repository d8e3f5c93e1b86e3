#ifndef HV_PHYSICS_SPRINGRECTANGLEHULL_H
#define HV_PHYSICS_SPRINGRECTANGLEHULL_H

#include "engine/physics/TumbleRectangleHull.h"

namespace hv {

// A tumbling box whose width is always the distance between its particles,
// like a bar that stretches from one to the other.
class SpringRectangleHull : public TumbleRectangleHull
{
public:
    SpringRectangleHull(Particle* first, Particle* second, Fixed height, Fixed elasticity, Fixed friction,
                        CollisionNotifier* notifier, RTTIBase* owner, Fixed depth);

    void update() override;
    // The width follows the particles: ignored.
    void SetWidth(Fixed width) override;
};

} // namespace hv

#endif
