// The GL calls of hv::Light and the lights built on it.
#include <GLES/gl.h>

#include "engine/scene3d/Light.h"

namespace hv {

// Apply hands m_uLightName straight to glEnable, glDisable and glLightxv, so a light's name must
// be a GL_LIGHTn enum counted from GL_LIGHT0.
static_assert(Light::kFirstLightName == GL_LIGHT0, "light names count from GL_LIGHT0");

namespace {

GLfixed const* Words(Fixed const* v)
{
    return reinterpret_cast<GLfixed const*>(v);
}

} // namespace

void Light::Apply()
{
    if (!m_bEnabled) {
        glDisable(m_uLightName);
        return;
    }
    glLightxv(m_uLightName, GL_AMBIENT, Words(m_afAmbient));
    glLightxv(m_uLightName, GL_DIFFUSE, Words(m_afDiffuse));
    glLightxv(m_uLightName, GL_SPECULAR, Words(m_afSpecular));
    glEnable(m_uLightName);
}

void Light::ApplyPlaced(Fixed const* position)
{
    // GL transforms the position by the modelview matrix current at this call. A disabled light
    // gets no position and is only switched off by Apply.
    if (m_bEnabled)
        glLightxv(m_uLightName, GL_POSITION, Words(position));
    Light::Apply();
}

} // namespace hv
