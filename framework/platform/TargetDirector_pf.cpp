// The target director's debug lines: the one part of the directors that draws.
#include <GLES/gl.h>

#include "engine/scene3d/Transformable.h"
#include "framework/extras/Directors.h"

namespace hvfw {

void TargetDirector::Draw() const
{
    if (m_pTarget == nullptr)
        return;
    hv::Vector3 direction, offset;
    // GetCameraDir fills both vectors, which are then added to the target's position.
    GetCameraDir(direction, offset);
    hv::Vector3 const p = m_pTarget->GetPosition();
    struct Line {
        hv::Vector3 to;
        GLfixed r, g, b;
    };
    // One in 16.16 fixed point, used for full colour channels and for alpha.
    GLfixed const one = 0x10000;
    // Red runs to position plus offset, green to position plus the camera direction, blue along
    // the target's axis 2.
    Line const lines[] = {
        {p + offset, one, 0, 0},
        {p + direction, 0, one, 0},
        {p + m_pTarget->GetAxis(2), 0, 0, one},
    };
    glEnableClientState(GL_VERTEX_ARRAY);
    for (Line const& l : lines) {
        // Each line's two vertices live on the stack and are read by glDrawArrays before the next
        // iteration overwrites them.
        GLfixed const v[6] = {p.x.GetRaw(), p.y.GetRaw(), p.z.GetRaw(), l.to.x.GetRaw(), l.to.y.GetRaw(), l.to.z.GetRaw()};
        glColor4x(l.r, l.g, l.b, one);
        glVertexPointer(3, GL_FIXED, 0, v);
        glDrawArrays(GL_LINES, 0, 2);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace hvfw
