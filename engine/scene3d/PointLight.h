#ifndef HV_SCENE3D_POINTLIGHT_H
#define HV_SCENE3D_POINTLIGHT_H

#include "engine/scene3d/Light.h"

namespace hv {

// A light at a place: position (x, y, z, 1), the origin at first.
class PointLight : public Light
{
public:
    explicit PointLight(uint32_t id);

    void Apply() override;

    Fixed m_afPosition[4];
};

} // namespace hv

#endif
