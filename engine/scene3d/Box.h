#ifndef HV_SCENE3D_BOX_H
#define HV_SCENE3D_BOX_H

#include <cstdint>

#include "engine/core/Vector3.h"

namespace hv {

// An axis-aligned box with its eight corners worked out once, so that the per-frame
// frustum test does no corner arithmetic. Corner i takes max.x when bit 2 of i is
// set, max.y for bit 1 and max.z for bit 0, min otherwise.
class Box
{
public:
    Box() = default;
    Box(Vector3 const& min, Vector3 const& max) { Set(min, max); }

    // Stores min and max and derives the corners.
    void Set(Vector3 const& min, Vector3 const& max);
    // Derives the corners from min and max as they stand.
    void UpdateCorners();

    Vector3 m_vMin;
    Vector3 m_vMax;
    Vector3 m_avCorners[8];
};

} // namespace hv

#endif
