#ifndef HV_SCENE3D_VOLUME_H
#define HV_SCENE3D_VOLUME_H

#include "engine/core/Vector3.h"

namespace hv {

// An axis-aligned box as its two corners alone (no derived corners, unlike Box).
struct Volume
{
    Vector3 m_vMin;
    Vector3 m_vMax;
};

} // namespace hv

#endif
