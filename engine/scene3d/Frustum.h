#ifndef HV_SCENE3D_FRUSTUM_H
#define HV_SCENE3D_FRUSTUM_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/scene3d/Plane.h"

namespace hv {

class Box;
class Matrix4;

// The camera's culling volume: six planes whose normals point inside. Every test
// visits the planes in order and stops at the first that rejects; each plane is
// judged on its own, so a box beside an edge of the volume can pass.
class Frustum
{
public:
    enum ePlane : uint32_t
    {
        eTop = 0,
        eBottom = 1,
        eLeft = 2,
        eRight = 3,
        eNear = 4,
        eFar = 5,
        ePlaneCount = 6,
    };

    Frustum() = default;

    // The planes of the clip volume of m (a projection, or projection * view for
    // world-space planes): where -w <= x, y, z <= w for the point m * p. A row
    // combination with no normal gives a plane that rejects nothing in front of
    // z = -16384.
    void Set(Matrix4 const& m);

    // Inside or on every plane.
    bool ContainsPoint(Vector3 const& p) const;
    // False only when the centre lies more than radius outside some plane.
    bool ContainsSphere(Vector3 const& centre, Fixed radius) const;
    // False when some plane has no corner strictly inside it.
    bool ContainsAxisAlignedBox(Box const& box) const;

    // The camera fills the planes itself; indices past the last plane are ignored.
    Plane const& GetPlane(uint32_t index) const { return m_aPlanes[index < ePlaneCount ? index : 0]; }
    void SetPlane(uint32_t index, Plane const& plane)
    {
        if (index < ePlaneCount)
            m_aPlanes[index] = plane;
    }

private:
    Plane m_aPlanes[ePlaneCount];
};

} // namespace hv

#endif
