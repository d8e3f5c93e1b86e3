// The GL calls of hv::Camera3D.
#include <GLES/gl.h>

#include "engine/display/ScreenManager.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "engine/scene3d/Camera3D.h"

namespace hv {

void Camera3D::ApplyProjection() const
{
    // The projection replaces the current matrix, and the turn for the screen's orientation is
    // then applied on top of it.
    glLoadMatrixx(reinterpret_cast<GLfixed const*>(m_mProjection.GetData()));
    Screen const* screen = ScreenManager::Get();
    // With no screen, orientation 0 is used.
    ApplyOrientationTurn(screen != nullptr ? screen->GetOrientation() : 0);
}

void Camera3D::ApplyView() const
{
    // This multiplies onto the current matrix, so the caller sets the matrix mode and any starting
    // matrix first.
    glMultMatrixx(reinterpret_cast<GLfixed const*>(m_Transformable.GetViewMatrix().GetData()));
}

} // namespace hv
