// The GL calls of hv::GLBuffer.
#include <GLES/gl.h>

#include "engine/display/GLBuffer.h"

namespace hv {

void GLBuffer::Generate()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    // name starts at 0, so a failed glGenBuffers leaves m_uName at 0, which Delete treats as no
    // buffer.
    m_uName = name;
}

void GLBuffer::Delete()
{
    if (m_uName != 0) {
        GLuint name = m_uName;
        glDeleteBuffers(1, &name);
        m_uName = 0;
    }
}

uint32_t GLBuffer::GetGLTarget() const
{
    // Index data binds to the element-array target; every other type binds to the array target.
    return m_iType == eIndexData ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
}

void GLBuffer::Bind() const
{
    glBindBuffer(GetGLTarget(), m_uName);
}

void GLBuffer::UnBind() const
{
    glBindBuffer(GetGLTarget(), 0);
}

void GLBuffer::Update(uint32_t size, void const* pData)
{
    // The buffer stays bound afterwards, and each call replaces the whole store at the new size.
    Bind();
    glBufferData(GetGLTarget(), static_cast<GLsizeiptr>(size), pData, GL_DYNAMIC_DRAW);
}

} // namespace hv
