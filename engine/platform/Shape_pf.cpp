/*
 * Draws a shape's points as one closed outline, from a packed x, y GL_FIXED array.
 */
#include "engine/core/Shape.h"

#include <GLES/gl.h>

namespace hv {

static_assert(sizeof(Vector2) == 2 * sizeof(GLfixed), "points go to GL as packed x, y pairs");

void Shape::Draw()
{
    // Fewer than two points form no edge.
    if (m_iCount < 2)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, m_Points);
    glDrawArrays(GL_LINE_LOOP, 0, m_iCount);
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace hv
