// The matrix bracket of the model draws.
#include <GLES/gl.h>

#include "engine/scene3d/Matrix4.h"
#include "engine/scene3d/MeshExpansion.h"

namespace hv {

void PushObjectMatrix(Matrix4 const& objectToWorld)
{
    static_assert(sizeof(Fixed) == sizeof(GLfixed), "a matrix element is a GL_FIXED word");
    glPushMatrix();
    glMultMatrixx(reinterpret_cast<GLfixed const*>(objectToWorld.GetData()));
}

void PopObjectMatrix()
{
    glPopMatrix();
}

} // namespace hv
