#include "engine/physics/SpringRectangleHull.h"

namespace hv {

SpringRectangleHull::SpringRectangleHull(Particle* first, Particle* second, Fixed height, Fixed elasticity,
                                         Fixed friction, CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : TumbleRectangleHull(first, second, Fixed(1), height, elasticity, friction, notifier, owner, depth)
{
}

void SpringRectangleHull::update()
{
    // The angle is not kept: only the tumbling box records it.
    setAxes(getZRotation());
    m_bDirty = true;
    m_rHalfWidth = Delta().xy().magnitude() / Fixed(2);
}

void SpringRectangleHull::SetWidth(Fixed /*width*/) {}

} // namespace hv
