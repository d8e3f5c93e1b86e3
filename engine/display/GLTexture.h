#ifndef HV_DISPLAY_GLTEXTURE_H
#define HV_DISPLAY_GLTEXTURE_H

#include <cstdint>

#include "engine/display/PixelFormat.h"
#include "engine/display/TextureFormat.h"
#include "engine/platform/GLTexture_pf.h"

namespace hv {

// One GL texture object, created on first use. Every texture binding of the engine
// goes through Bind/UnBind so the bound-name cache stays true.
class GLTexture : public GLTexture_pf
{
public:
    explicit GLTexture(TextureFormat::eTextureFormat format);
    virtual ~GLTexture();

    // Chooses the GL format for the next upload; makes no GL call.
    void Initialize(TextureFormat::eTextureFormat format);

    uint32_t GetTextureId() const { return m_uTextureName; }
    uint32_t GetGLFormat() const { return m_uGLFormat; }
    uint16_t GetWidth() const { return m_uWidth; }
    uint16_t GetHeight() const { return m_uHeight; }

    void Allocate();
    void Free();
    void Bind() const;
    static void UnBind();

    void Update(uint16_t width, uint16_t height, PixelFormat::ePixelFormat format, void const* pTexels);
    void UpdateSubRegion(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                         PixelFormat::ePixelFormat format, void const* pTexels);

    // The name last bound through Bind, 0 after UnBind.
    static uint32_t m_iBoundTexture;

private:
    uint32_t m_uGLFormat;
    uint16_t m_uWidth;
    uint16_t m_uHeight;
};

} // namespace hv

#endif
