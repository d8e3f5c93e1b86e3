// The GL calls of hv::MaterialInstance.
#include <GLES/gl.h>

#include "engine/scene3d/Material.h"
#include "engine/scene3d/MaterialInstance.h"

namespace hv {

void MaterialInstance::Apply() const
{
    Material const* m = m_pCurrentMaterial;
    // With no current material, the material state already in GL stays as it is.
    if (m == nullptr)
        return;
    GLfixed const* diffuse = reinterpret_cast<GLfixed const*>(m->m_afDiffuse);
    // The diffuse also becomes the current colour, which shows when lighting is off. The colour
    // call and the GL_DIFFUSE call read the same four words.
    glColor4x(diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    glMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT, reinterpret_cast<GLfixed const*>(m->m_afAmbient));
    glMaterialxv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialxv(GL_FRONT_AND_BACK, GL_SPECULAR, reinterpret_cast<GLfixed const*>(m->m_afSpecular));
    glMaterialxv(GL_FRONT_AND_BACK, GL_EMISSION, reinterpret_cast<GLfixed const*>(m->m_afEmission));
    // The record holds no shininess.
    glMaterialx(GL_FRONT_AND_BACK, GL_SHININESS, 8 << 16);
}

} // namespace hv
