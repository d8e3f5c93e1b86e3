#ifndef HV_SCENE3D_LIGHT_H
#define HV_SCENE3D_LIGHT_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

// One fixed-function GL light. Apply pushes its colours into GL and switches it on,
// or only switches it off when it is disabled. Attenuation, spot and light-model
// parameters keep GL's defaults.
class Light
{
public:
    // The GL name of light 0; light n is this + n.
    static constexpr uint32_t kFirstLightName = 0x4000u;

    explicit Light(uint32_t id);
    virtual ~Light();

    virtual void Apply();

    uint32_t GetId() const { return m_uLightName - kFirstLightName; }

    Fixed m_afAmbient[4];  // (0.1, 0.1, 0.1, 1.0)
    Fixed m_afDiffuse[4];  // (1, 1, 1, 1)
    Fixed m_afSpecular[4]; // (0, 0, 0, 0)
    uint32_t m_uLightName;
    bool m_bEnabled;

protected:
    // For lights with a place: the position (w = 1) or direction (w = 0) first, in
    // the modelview in force, then the colours.
    void ApplyPlaced(Fixed const* position);
};

} // namespace hv

#endif
