#ifndef HV_SCENE3D_TEXTUREFILE_H
#define HV_SCENE3D_TEXTUREFILE_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/PixelFormat.h"

namespace hv {

class GLTexture;

// One texture image of the 3D side: a 16-byte header (pixel format, width, height,
// compressed size; little-endian words) and the texels, raw or as one zlib stream.
// Rows are stored one after another with no padding.
class TextureFile
{
public:
    static constexpr uint32_t kHeaderSize = 16;

    TextureFile();
    ~TextureFile();

    // Replaces what is held with the file at path (already resolved). A file that is
    // missing, truncated, too large or does not inflate to its image leaves the
    // object empty, with a diagnostic, and gives false.
    bool Load(std::string const& path);
    // Uploads the image into the texture. Rows whose length is not a whole number of
    // words are handed over padded, as GL's unpacking reads them.
    void UpdateTexture(GLTexture& texture) const;

    // Bytes per texel of a pixel format; 0 for a format the engine does not know.
    static uint32_t BytesPerTexel(PixelFormat::ePixelFormat format);

    PixelFormat::ePixelFormat GetPixelFormat() const { return m_ePixelFormat; }
    uint32_t GetWidth() const { return m_uWidth; }
    uint32_t GetHeight() const { return m_uHeight; }
    // Null while nothing is held, and for a format without texels.
    uint8_t const* GetTexels() const { return m_pTexels.get(); }
    uint32_t GetTexelBytes() const { return m_uWidth * m_uHeight * BytesPerTexel(m_ePixelFormat); }

private:
    void Clear();

    PixelFormat::ePixelFormat m_ePixelFormat;
    uint32_t m_uWidth;
    uint32_t m_uHeight;
    std::unique_ptr<uint8_t[]> m_pTexels;
};

} // namespace hv

#endif
