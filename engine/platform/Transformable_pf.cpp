// The GL calls of hv::Transformable.
#include <GLES/gl.h>

#include "engine/scene3d/Transformable.h"

namespace hv {

void Transformable::ApplyTransformation()
{
    // Multiplies the object-to-world matrix onto the current GL matrix, reading its data as
    // sixteen GL_FIXED words.
    glMultMatrixx(reinterpret_cast<GLfixed const*>(m_mObjectToWorld.GetData()));
}

void Transformable::Draw() const
{
    // The stride of 12 below relies on a Vector3 being exactly three packed GL_FIXED words.
    static_assert(sizeof(Vector3) == 3 * sizeof(GLfixed), "a vector is three GL_FIXED words");
    static GLfixed const kAxisColours[3][3] = {{0x10000, 0, 0}, {0, 0x10000, 0}, {0, 0, 0x10000}};

    // The start vertex is the position. The end slots are filled per axis below; the point draw
    // reads only the first three values.
    GLfixed line[6] = {m_vPosition.x.GetRaw(), m_vPosition.y.GetRaw(), m_vPosition.z.GetRaw(), 0, 0, 0};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 12, line);
    glPointSize(4.0f);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glDrawArrays(GL_POINTS, 0, 1);
    // Each axis is drawn two units long from the position, in red, green and blue for axes 0, 1
    // and 2.
    for (uint32_t i = 0; i < 3; ++i) {
        Vector3 end = m_vPosition + m_avAxes[i] * Fixed(2);
        line[3] = end.x.GetRaw();
        line[4] = end.y.GetRaw();
        line[5] = end.z.GetRaw();
        glVertexPointer(3, GL_FIXED, 0, line);
        glColor4x(kAxisColours[i][0], kAxisColours[i][1], kAxisColours[i][2], 0x10000);
        glDrawArrays(GL_LINES, 0, 2);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace hv
