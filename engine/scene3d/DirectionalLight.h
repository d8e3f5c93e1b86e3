#ifndef HV_SCENE3D_DIRECTIONALLIGHT_H
#define HV_SCENE3D_DIRECTIONALLIGHT_H

#include "engine/scene3d/Light.h"

namespace hv {

// A light from far away: direction (x, y, z, 0) toward the light, all zero at first.
class DirectionalLight : public Light
{
public:
    explicit DirectionalLight(uint32_t id);

    void Apply() override;

    Fixed m_afDirection[4];
};

} // namespace hv

#endif
