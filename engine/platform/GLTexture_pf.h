#ifndef HV_PLATFORM_GLTEXTURE_PF_H
#define HV_PLATFORM_GLTEXTURE_PF_H

#include <cstdint>

#include "engine/core/NoCopy.h"
#include "engine/display/PixelFormat.h"
#include "engine/display/TextureFormat.h"

namespace hv {

// The GL side of a texture: its GL name, and the tables that turn the engine's
// formats into GL enums.
class GLTexture_pf : public NoCopy
{
public:
    GLTexture_pf() : m_uTextureName(0) {}
    virtual ~GLTexture_pf() {}

    // GL_ALPHA, GL_RGB, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE_ALPHA; GL_RGBA for unknown values.
    static uint32_t TextureFormatToGL(TextureFormat::eTextureFormat format);
    // The GL data type that matches a texel layout; 4-4-4-4 for unknown values.
    static uint32_t PixelFormatToGLType(PixelFormat::ePixelFormat format);

protected:
    uint32_t m_uTextureName; // 0 while no GL texture exists
};

} // namespace hv

#endif
