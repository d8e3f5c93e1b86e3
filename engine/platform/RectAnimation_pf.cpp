// The GL side of hv::RectAnimation.
#include <GLES/gl.h>

#include "engine/animation/RectAnimation.h"

namespace hv {

void RectAnimation::Draw()
{
    if (!m_bVisible)
        return;
    ConfigureVertices();
    glEnableClientState(GL_VERTEX_ARRAY);
    // A client array: with a buffer object bound the pointer would be read as an offset.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(3, GL_FIXED, 0, m_Vertices);
    glEnable(GL_BLEND);
    glColor4x(m_Color.x.GetRaw(), m_Color.y.GetRaw(), m_Color.z.GetRaw(), m_Alpha.GetRaw());
    if (m_bOutline) {
        glLineWidthx(m_rLineWidth.GetRaw());
        glDrawArrays(GL_LINE_STRIP, 0, 5);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
}

} // namespace hv
