// The GL side of hvfw::DebugSettingsOverlay.
#include <GLES/gl.h>

#include "engine/platform/GraphicsUtil2D_pf.h"
#include "framework/debug/DebugSettingsOverlay.h"

namespace hvfw {

// The overlay's projection is set first, then the modelview is pushed and cleared so the backdrop
// and the animation engine draw in the overlay's own coordinates.
void DebugSettingsOverlay::Draw()
{
    hv::ApplyOrthographicProjection(this, hv::Fixed(0), hv::Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    // m_aBackground holds six vertices of three shorts each, drawn as two triangles in opaque
    // black beneath the overlay's content.
    glVertexPointer(3, GL_SHORT, 0, m_aBackground);
    glColor4x(0, 0, 0, hv::Fixed(1).GetRaw());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_CULL_FACE);
    m_AnimEngine.Draw();
    // Only the modelview matrix is restored; the depth, texture, blend and cull switches stay as
    // set here for whatever draws next.
    glPopMatrix();
}

} // namespace hvfw
