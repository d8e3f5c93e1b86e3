// The GL side of the 3D graphics utilities.
#include <GLES/gl.h>

#include "engine/core/Vector2.h"
#include "engine/display/GraphicsUtil3D.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"
#include "engine/platform/GraphicsUtil2D_pf.h"

namespace hv {

void ApplyPerspectiveProjection(Window const* pWindow, Fixed fieldOfView, Fixed zNear, Fixed zFar)
{
    Screen const* pScreen = pWindow != nullptr ? pWindow->GetScreen() : nullptr;
    ApplyOrientationRotation(pScreen != nullptr ? pScreen->GetOrientation() : 0);
    Vector2 const size = pWindow != nullptr ? pWindow->GetSize() : Vector2();
    Fixed const top = zNear * tan(fieldOfView / Fixed(2));
    // Width over height whatever the orientation; a zero height gives aspect 0.
    Fixed const aspect = size.x / size.y;
    Fixed const right = aspect * top;
    Fixed const left = aspect * -top;
    glFrustumx(left.GetRaw(), right.GetRaw(), (-top).GetRaw(), top.GetRaw(), zNear.GetRaw(), zFar.GetRaw());
    glMatrixMode(GL_MODELVIEW);
}

} // namespace hv
