/*
 * Sets up 2D projections for the fixed-function GL pipeline. Each one turns the projection matrix
 * by the screen orientation, then applies an orthographic box in fixed point. The box comes either
 * from a screen's virtual-pixel mapping or from a window's size. Both projection functions finish
 * with the model-view stack selected.
 */
#include "engine/platform/GraphicsUtil2D_pf.h"

#include <GLES/gl.h>

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/display/Screen.h"
#include "engine/display/Window.h"

namespace hv {

void ApplyOrientationRotation(uint32_t orientation)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyOrientationTurn(orientation);
}

void ApplyOrientationTurn(uint32_t orientation)
{
    Fixed angle;
    switch (orientation) {
    case 1:
        angle = Fixed(-90);
        break;
    case 2:
        angle = Fixed(90);
        break;
    case 3:
        angle = Fixed(180);
        break;
    default:
        return;
    }
    // The angle is in degrees as 16.16 and the turn is about z; orientation 1 passes -90 scaled by
    // 65536.
    glRotatex(angle.GetRaw(), 0, 0, Fixed(1).GetRaw());
}

void ApplyOrthographicProjection(Screen const* pScreen, Fixed zNear, Fixed zFar)
{
    // With a null screen the box stays all zeros and the orientation is taken as 0.
    Rectangle r(0, 0, 0, 0);
    if (pScreen != nullptr) {
        pScreen->GetVirtualPixelMapping(r);
    }
    ApplyOrientationRotation(pScreen != nullptr ? pScreen->GetOrientation() : 0);
    glOrthox(r.left.GetRaw(), r.right.GetRaw(), r.bottom.GetRaw(), r.top.GetRaw(), zNear.GetRaw(),
             zFar.GetRaw());
    glMatrixMode(GL_MODELVIEW);
}

void ApplyOrthographicProjection(Window const* pWindow, Fixed zNear, Fixed zFar)
{
    Screen const* pScreen = pWindow != nullptr ? pWindow->GetScreen() : nullptr;
    uint32_t orientation = pScreen != nullptr ? pScreen->GetOrientation() : 0;
    ApplyOrientationRotation(orientation);
    Vector2 size = pWindow != nullptr ? pWindow->GetSize() : Vector2();
    Fixed w = size.x;
    Fixed h = size.y;
    // Centre origin: a 320 by 240 window gives x from -160 to 160, with the bottom edge at 120 and
    // the top at -120.
    if (pWindow != nullptr && pWindow->GetCentreOrigin()) {
        Fixed half = Fixed::FromRaw(0x8000);
        Fixed hw = w * half;
        Fixed hh = h * half;
        glOrthox((-hw).GetRaw(), hw.GetRaw(), hh.GetRaw(), (-hh).GetRaw(), zNear.GetRaw(), zFar.GetRaw());
    } else if (orientation == 1 || orientation == 2) {
        glOrthox(0, h.GetRaw(), w.GetRaw(), 0, zNear.GetRaw(), zFar.GetRaw());
    } else {
        glOrthox(0, w.GetRaw(), h.GetRaw(), 0, zNear.GetRaw(), zFar.GetRaw());
    }
    glMatrixMode(GL_MODELVIEW);
}

} // namespace hv
