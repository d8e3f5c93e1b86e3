// The GL reads of hv::GLState.
#include <GLES/gl.h>

#include "engine/display/GLState.h"

namespace hv {

// ReadMatrix receives the engine's mode values but switches on GL's enums, so the two must stay
// equal; otherwise the build fails here.
static_assert(GLState::kModelView == GL_MODELVIEW && GLState::kProjection == GL_PROJECTION &&
                  GLState::kTexture == GL_TEXTURE,
              "the shadow's matrix modes are GL's");

bool GLState::ReadMatrix(uint32_t mode, StateMatrix4x4& out)
{
    GLenum which = 0;
    switch (mode) {
    case GL_MODELVIEW:
        which = GL_MODELVIEW_MATRIX;
        break;
    case GL_PROJECTION:
        which = GL_PROJECTION_MATRIX;
        break;
    case GL_TEXTURE:
        which = GL_TEXTURE_MATRIX;
        break;
    default:
        return false;
    }
    GLfixed values[16] = {};
    glGetFixedv(which, values);
    // The error flag is cleared so that a failed query does not show up at a later glGetError;
    // values then stay zero.
    glGetError();
    // glGetFixedv answers in 16.16 already.
    for (int i = 0; i < 16; ++i)
        out.m[i] = Fixed::FromRaw(values[i]);
    return true;
}

Fixed GLState::ReadModelViewDepth()
{
    GLfixed depth = 0;
    // If the query fails, depth stays 0 and so does the result.
    glGetFixedv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetError();
    return Fixed::FromRaw(depth);
}

} // namespace hv
