// The GL side of hv::RenderBuffer2D: one draw of the batch, with the state switched on
// and off around it.
#include <GLES/gl.h>

#include "engine/animation/RenderBuffer2D.h"
#include "engine/display/GLTexture.h"

namespace hv {

void RenderBuffer2D::DrawBatch()
{
    // A null texture draws with whatever is bound.
    if (m_pTexture != nullptr)
        m_pTexture->Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glVertexPointer(3, GL_FIXED, VERTEX_BYTES, m_Vertices);
    glTexCoordPointer(2, GL_FIXED, VERTEX_BYTES, m_Vertices + 12);
    glColorPointer(4, GL_UNSIGNED_BYTE, VERTEX_BYTES, m_Vertices + 20);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_uWriteBytes / VERTEX_BYTES));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
}

} // namespace hv
