/*
 * Applies a point light by handing its homogeneous position to the base class's ApplyPlaced.
 */
#include "engine/scene3d/PointLight.h"

namespace hv {

PointLight::PointLight(uint32_t id) : Light(id), m_afPosition{Fixed(), Fixed(), Fixed(), Fixed(1)} {}

void PointLight::Apply()
{
    ApplyPlaced(m_afPosition);
}

} // namespace hv
