/*
 * Strips a destroyed 2D camera's items from the debug overlay, if one exists.
 */
#include "engine/display/CameraTransform2D.h"

#include "engine/display/DebugOverlay.h"

namespace hv {

CameraTransform2D::~CameraTransform2D()
{
    if (DebugOverlay::sm_pInstance != nullptr)
        DebugOverlay::sm_pInstance->ForgetCamera(this);
}

} // namespace hv
