// The GL state of hv::RenderTarget's Bind.
#include "engine/platform/RenderTarget_pf.h"

#include <GLES/gl.h>

#include "engine/display/RenderTarget.h"

namespace hv {

// Sets depth test as asked and switches alpha test, blending, culling and dithering off, so
// earlier passes' settings do not reach the target's draws.
void RenderTarget::SetBindState(bool depthTest)
{
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
}

// Only dithering is turned back on. The other switches stay as SetBindState left them.
void RenderTarget::RestoreBindState()
{
    glEnable(GL_DITHER);
}

} // namespace hv
