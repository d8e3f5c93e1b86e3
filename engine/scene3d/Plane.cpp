/*
 * Builds planes whose normal is scaled to unit length, so SignedDistance gives true distances.
 */
#include "engine/scene3d/Plane.h"

namespace hv {

Plane::Plane() : m_vNormal(Fixed(), Fixed(), Fixed(1)), m_vPoint(), m_fDistance() {}

Plane::Plane(Vector3 const& normal, Fixed distance)
    : m_vNormal(normal * (Fixed(1) / normal.magnitude()))
    , m_vPoint()
    , m_fDistance(distance)
{
    m_vPoint = m_vNormal * distance;
}

} // namespace hv
