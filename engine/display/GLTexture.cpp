#include "engine/display/GLTexture.h"

namespace hv {

// No texture is bound until Bind records a name.
uint32_t GLTexture::m_iBoundTexture = 0;

// Construction only picks the GL format; no GL texture exists yet.
GLTexture::GLTexture(TextureFormat::eTextureFormat format)
    : m_uGLFormat(TextureFormatToGL(format))
    , m_uWidth(0)
    , m_uHeight(0)
{
}

GLTexture::~GLTexture()
{
    Free();
}

void GLTexture::Initialize(TextureFormat::eTextureFormat format)
{
    m_uGLFormat = TextureFormatToGL(format);
}

} // namespace hv
