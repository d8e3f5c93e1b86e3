/*
 * Keeps an axis-aligned box's eight corners consistent with its bounds: Set stores min and max,
 * then UpdateCorners rebuilds the corners.
 */
#include "engine/scene3d/Box.h"

namespace hv {

void Box::Set(Vector3 const& min, Vector3 const& max)
{
    m_vMin = min;
    m_vMax = max;
    UpdateCorners();
}

void Box::UpdateCorners()
{
    // For example, corner 5 (binary 101) is (max.x, min.y, max.z).
    for (uint32_t i = 0; i < 8; ++i)
        m_avCorners[i] = Vector3((i & 4u) ? m_vMax.x : m_vMin.x, (i & 2u) ? m_vMax.y : m_vMin.y,
                                 (i & 1u) ? m_vMax.z : m_vMin.z);
}

} // namespace hv
