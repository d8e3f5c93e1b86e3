// The GL side of hv::Fader.
#include <GLES/gl.h>

#include "engine/display/Fader.h"

namespace hv {

// Six vertices from m_aVertices, three shorts each, are drawn as two triangles in the fader's
// colour with m_fLevel as alpha.
void Fader::Draw()
{
    // A zero level draws nothing and changes no GL state.
    if (m_fLevel == Fixed(0)) {
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Depth test and texturing stay disabled after the draw; only the model-view matrix is
    // restored.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, m_aVertices);
    glColor4x(m_fRed.GetRaw(), m_fGreen.GetRaw(), m_fBlue.GetRaw(), m_fLevel.GetRaw());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glPopMatrix();
}

} // namespace hv
