#ifndef TESTS_SUPPORT_CONTENT_TEXTUREFILEWRITER_H
#define TESTS_SUPPORT_CONTENT_TEXTUREFILEWRITER_H

#include <cstdint>
#include <string>

#include "tests/support/content/Content.h"

// Writes the 3D side's texture files (".tex"): pixel format, width, height and
// compressed size as little-endian words, then the texels raw or as one zlib stream.
// The mirror of the engine's texture-file reader.
namespace content {

struct TextureFileDesc {
    uint32_t pixelFormat = 0; // 0 RGBA8888, 1 4444, 2 5551, 3 565, 4-8 one byte a texel
    uint32_t width = 0;
    uint32_t height = 0;
    Bytes texels;             // rows one after another, no padding
    bool compress = false;
};

Bytes TextureFileBytes(TextureFileDesc const& desc);
bool WriteTextureFile(std::string const& path, TextureFileDesc const& desc);

// A width x height RGBA8888 image: a checkerboard of two colours (0xRRGGBBAA).
TextureFileDesc CheckerTexture(uint32_t width, uint32_t height, uint32_t a, uint32_t b);

} // namespace content

#endif
