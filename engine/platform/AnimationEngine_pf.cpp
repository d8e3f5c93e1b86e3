// The GL side of hv::AnimationEngine: the state its draw walk runs in.
#include <GLES/gl.h>

#include "engine/animation/AnimationEngine.h"
#include "engine/display/GLTexture.h"

namespace hv {

namespace {

// Alpha at or below this (about 0.01) is dropped.
constexpr GLfixed kAlphaRef = 655;
constexpr GLfixed kOne = 0x10000;

} // namespace

void AnimationEngine::BeginDraw()
{
    if (m_bDepthTest) {
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (m_bAlphaTest) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, kAlphaRef);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    glColor4x(kOne, kOne, kOne, kOne);
    glDisable(GL_CULL_FACE);
}

void AnimationEngine::EndDraw()
{
    m_RenderBuffer.Flush();
    GLTexture::UnBind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
}

} // namespace hv
