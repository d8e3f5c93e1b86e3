/*
 * Gives each light its GL name from its id, starts it enabled, and sets dim grey opaque ambient,
 * opaque white diffuse and all-zero specular.
 */
#include "engine/scene3d/Light.h"

namespace hv {

namespace {

void SetColour(Fixed* out, Fixed r, Fixed g, Fixed b, Fixed a)
{
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = a;
}

} // namespace

Light::Light(uint32_t id) : m_uLightName(kFirstLightName + id), m_bEnabled(true)
{
    Fixed const dim = Fixed::FromRaw(6553); // 0.1
    SetColour(m_afAmbient, dim, dim, dim, Fixed(1));
    SetColour(m_afDiffuse, Fixed(1), Fixed(1), Fixed(1), Fixed(1));
    SetColour(m_afSpecular, Fixed(), Fixed(), Fixed(), Fixed());
}

Light::~Light() = default;

} // namespace hv
