#ifndef HV_SCENE3D_PLANE_H
#define HV_SCENE3D_PLANE_H

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace hv {

// One side of a view volume: a unit normal pointing inside and a point on the
// plane, from which every test measures. The distance travels with the plane but
// no test reads it.
class Plane
{
public:
    // Normal (0, 0, 1) through the origin.
    Plane();
    // The normal is scaled to unit length; the point is that unit normal times the
    // distance.
    Plane(Vector3 const& normal, Fixed distance);

    // dot(q - point, normal): positive inside.
    Fixed SignedDistance(Vector3 const& q) const { return (q - m_vPoint).dot(m_vNormal); }

    Vector3 m_vNormal;
    Vector3 m_vPoint;
    Fixed m_fDistance;
};

} // namespace hv

#endif
