// The GL calls of hv::GLTexture.
#include "engine/platform/GLTexture_pf.h"

#include <GLES/gl.h>

#include "engine/display/GLTexture.h"

namespace hv {

uint32_t GLTexture_pf::TextureFormatToGL(TextureFormat::eTextureFormat format)
{
    switch (format) {
    case TextureFormat::eAlpha:
        return GL_ALPHA;
    case TextureFormat::eRGB:
        return GL_RGB;
    case TextureFormat::eRGBA:
        return GL_RGBA;
    case TextureFormat::eLuminance:
        return GL_LUMINANCE;
    case TextureFormat::eLuminanceAlpha:
        return GL_LUMINANCE_ALPHA;
    }
    // Reached only for a value outside the enum, since each named case returns.
    return GL_RGBA;
}

uint32_t GLTexture_pf::PixelFormatToGLType(PixelFormat::ePixelFormat format)
{
    switch (format) {
    case PixelFormat::eRGBA8888: // four whole bytes a texel, not packed shorts
        return GL_UNSIGNED_BYTE;
    case PixelFormat::eRGBA4444:
        return GL_UNSIGNED_SHORT_4_4_4_4;
    case PixelFormat::eRGBA5551:
        return GL_UNSIGNED_SHORT_5_5_5_1;
    case PixelFormat::eRGB565:
        return GL_UNSIGNED_SHORT_5_6_5;
    // The single-byte layouts all upload as unsigned bytes.
    case PixelFormat::eByte0:
    case PixelFormat::eByte1:
    case PixelFormat::eByte2:
    case PixelFormat::eByte3:
    case PixelFormat::eByte4:
        return GL_UNSIGNED_BYTE;
    }
    return GL_UNSIGNED_SHORT_4_4_4_4;
}

void GLTexture::Allocate()
{
    // Runs once per texture; an existing name keeps its parameters.
    if (m_uTextureName != 0) {
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    m_uTextureName = name;
    Bind();
    // Nearest filtering and edge clamping are set once, when the name is made.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // UnBind clears the bind cache as well as GL's binding.
    UnBind();
}

void GLTexture::Free()
{
    if (m_uTextureName == 0) {
        return;
    }
    m_uWidth = 0;
    m_uHeight = 0;
    GLuint name = m_uTextureName;
    // Width and height are cleared before the delete, so a freed texture reports a zero size.
    glDeleteTextures(1, &name);
    // GL unbinds a deleted texture, and may hand its name out again: a stale cache
    // entry would skip the new texture's first bind.
    if (m_iBoundTexture == m_uTextureName) {
        m_iBoundTexture = 0;
    }
    m_uTextureName = 0;
}

void GLTexture::Bind() const
{
    // m_iBoundTexture mirrors GL's current 2D binding, so binding the same texture again makes no
    // GL call; each glBindTexture here must update it.
    if (m_uTextureName != m_iBoundTexture) {
        glBindTexture(GL_TEXTURE_2D, m_uTextureName);
        m_iBoundTexture = m_uTextureName;
    }
}

void GLTexture::UnBind()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    m_iBoundTexture = 0;
}

void GLTexture::Update(uint16_t width, uint16_t height, PixelFormat::ePixelFormat format,
                       void const* pTexels)
{
    // Allocate makes the GL name on first use, so Update works on a fresh texture.
    Allocate();
    m_uWidth = width;
    m_uHeight = height;
    Bind();
    // The internal and upload formats are both m_uGLFormat, while the texel type follows format;
    // for example, eRGB565 with GL_RGB uploads as GL_UNSIGNED_SHORT_5_6_5.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(m_uGLFormat), width, height, 0, m_uGLFormat,
                 PixelFormatToGLType(format), pTexels);
    UnBind();
}

void GLTexture::UpdateSubRegion(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                                PixelFormat::ePixelFormat format, void const* pTexels)
{
    // No Allocate here, and width and height are left as they were; the region must lie inside the
    // image set by Update.
    Bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, m_uGLFormat, PixelFormatToGLType(format), pTexels);
    UnBind();
}

} // namespace hv
