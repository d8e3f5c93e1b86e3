/*
 * Strips a destroyed 3D camera's items from the debug overlay, if one exists.
 */
#include "engine/display/CameraTransform3D.h"

#include "engine/display/DebugOverlay.h"

namespace hv {

CameraTransform3D::~CameraTransform3D()
{
    if (DebugOverlay::sm_pInstance != nullptr)
        DebugOverlay::sm_pInstance->ForgetCamera(this);
}

} // namespace hv
