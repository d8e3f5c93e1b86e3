// The GL side of hv::Camera.
#include <GLES/gl.h>

#include "engine/display/Camera.h"

namespace hv {

void Camera::TranslateView(Fixed x, Fixed y, Fixed z) const
{
    glTranslatex(x.GetRaw(), y.GetRaw(), z.GetRaw());
}

} // namespace hv
