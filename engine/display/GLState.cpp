/*
 * Mirrors part of the GL state for diagnostics: a row of enable flags printed as one line of
 * labels, the current matrix mode by name, and a stack of matrices read back from GL for each of
 * the three modes. The current mode picks which stack PushMatrix, SetIdentity and Update act on.
 * Matrix modes that are none of the three have no stack, so those calls do nothing for them.
 */
#include "engine/display/GLState.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace hv {

namespace {

// One label per eFlag, in enum order; each ends in ", ", so a printed line ends in that separator
// too.
char const* const kFlagLabels[GLState::eFlagCount] = {
    "GL_ALPHA_TEST, ",
    "GL_BLEND, ",
    "GL_COLOR_LOGIC_OP, ",
    "GL_CLIP_PLANEi, ",
    "GL_COLOR_MATERIAL, ",
    "GL_CULL_FACE, ",
    "GL_DEPTH_TEST, ",
    "GL_DITHER, ",
    "GL_FOG, ",
    "GL_LIGHT0, ",
    "GL_LIGHT1, ",
    "GL_LIGHT2, ",
    "GL_LIGHT3, ",
    "GL_LIGHT4, ",
    "GL_LIGHT5, ",
    "GL_LIGHT6, ",
    "GL_LIGHT7, ",
    "GL_LIGHTING, ",
    "GL_LINE_SMOOTH, ",
    "GL_MULTISAMPLE, ",
    "GL_NORMALIZE, ",
    "GL_POINT_SMOOTH, ",
    "GL_POINT_SPRITE_OES, ",
    "GL_POLYGON_OFFSET_FILL, ",
    "GL_RESCALE_NORMAL, ",
    "GL_SAMPLE_ALPHA_TO_COVERAGE, ",
    "GL_SAMPLE_ALPHA_TO_ONE, ",
    "GL_SAMPLE_COVERAGE, ",
    "GL_SCISSOR_TEST, ",
    "GL_STENCIL_TEST, ",
    "GL_TEXTURE_2D, ",
    "GL_COLOR_ARRAY, ",
    "GL_MATRIX_INDEX_ARRAY_OES, ",
    "GL_NORMAL_ARRAY, ",
    "GL_POINT_SIZE_ARRAY_OES, ",
    "GL_TEXTURE_COORD_ARRAY, ",
    "GL_VERTEX_ARRAY, ",
    "GL_WEIGHT_ARRAY_OES, ",
};

} // namespace

GLState::GLState() : m_bFlags(), m_szMatrixMode(), m_szFlags(), m_uMatrixMode(kModelView)
{
    // Until the owner names one, the mode GL starts in.
    InitStacks();
}

void GLState::InitStacks()
{
    // Only an exact depth of 1 reads the model-view matrix onto its stack; any other depth leaves
    // the stacks empty.
    if (ReadModelViewDepth() == Fixed(1))
        PushMatrix(m_uMatrixMode);
}

void GLState::glGetMatrixMode(uint32_t mode)
{
    m_uMatrixMode = mode;
    // A mode other than the three is kept as current but named as unknown.
    char const* name = "(Unknown matrix mode)";
    if (mode == kModelView)
        name = "GL_MODELVIEW";
    else if (mode == kProjection)
        name = "GL_PROJECTION";
    else if (mode == kTexture)
        name = "GL_TEXTURE";
    snprintf(m_szMatrixMode, sizeof m_szMatrixMode, "%s", name);
}

std::vector<StateMatrix4x4>* GLState::StackOf(uint32_t mode)
{
    switch (mode) {
    case kModelView:
        return &m_ModelViewStack;
    case kProjection:
        return &m_ProjectionStack;
    case kTexture:
        return &m_TextureStack;
    }
    return nullptr;
}

void GLState::PushMatrix(uint32_t mode)
{
    StateMatrix4x4 m;
    // A failed read pushes nothing, so a stack grows only by matrices actually read.
    if (!ReadMatrix(mode, m))
        return;
    // The read matrix goes onto the current mode's stack, which need not be the stack of the mode
    // read.
    if (std::vector<StateMatrix4x4>* pStack = StackOf(m_uMatrixMode))
        pStack->push_back(m);
}

void GLState::PopMatrix(uint32_t mode)
{
    std::vector<StateMatrix4x4>* pStack = StackOf(mode);
    // Popping an empty stack or an unknown mode's stack does nothing.
    if (pStack != nullptr && !pStack->empty())
        pStack->pop_back();
}

void GLState::SetIdentity()
{
    std::vector<StateMatrix4x4>* pStack = StackOf(m_uMatrixMode);
    if (pStack == nullptr)
        return;
    if (!pStack->empty())
        pStack->pop_back();
    StateMatrix4x4 identity{};
    // Steps of 5 set indices 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix.
    for (int i = 0; i < 16; i += 5)
        identity.m[i] = Fixed(1);
    pStack->push_back(identity);
}

void GLState::Update()
{
    // Popping then pushing replaces the top with a fresh read; on an empty stack it only pushes.
    PopMatrix(m_uMatrixMode);
    PushMatrix(m_uMatrixMode);
}

void GLState::UpdateFlagString()
{
    std::string text;
    for (int i = 0; i < eFlagCount; ++i)
        if (m_bFlags[i])
            text += kFlagLabels[i];
    // snprintf cuts a long line to the buffer's 511 characters and the terminator.
    snprintf(m_szFlags, sizeof m_szFlags, "%s", text.c_str());
}

} // namespace hv
