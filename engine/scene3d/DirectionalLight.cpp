/*
 * Applies the stored four-value direction, zero until set, through Light's ApplyPlaced.
 */
#include "engine/scene3d/DirectionalLight.h"

namespace hv {

DirectionalLight::DirectionalLight(uint32_t id) : Light(id), m_afDirection{} {}

void DirectionalLight::Apply()
{
    ApplyPlaced(m_afDirection);
}

} // namespace hv
