#ifndef HV_PLATFORM_GRAPHICSUTIL2D_PF_H
#define HV_PLATFORM_GRAPHICSUTIL2D_PF_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

class Screen;
class Window;

// Selects the projection matrix, loads the identity and turns it by the orientation
// (1: -90 degrees, 2: +90, 3: 180; anything else: none). The matrix mode stays PROJECTION.
void ApplyOrientationRotation(uint32_t orientation);
// The same turn alone, multiplied onto the current matrix of the selected stack.
void ApplyOrientationTurn(uint32_t orientation);

// Orthographic projection of the screen's virtual-pixel mapping, y down. Leaves the
// model-view matrix mode current; sets no viewport.
void ApplyOrthographicProjection(Screen const* pScreen, Fixed zNear, Fixed zFar);
// Orthographic projection over the window's size, origin at its top-left corner or,
// with the centre-origin flag, at its centre; y down.
void ApplyOrthographicProjection(Window const* pWindow, Fixed zNear, Fixed zFar);

} // namespace hv

#endif
