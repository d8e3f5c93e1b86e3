/*
 * Turns a TextureFileDesc into file bytes: four little-endian words (format, width, height, stored
 * size), then the texels, either raw or as one level-9 zlib stream. CheckerTexture builds an
 * RGBA8888 desc to feed it.
 */
#include "tests/support/content/TextureFileWriter.h"

#include <zlib.h>

namespace content {

Bytes TextureFileBytes(TextureFileDesc const& desc)
{
    Bytes packed;
    if (desc.compress) {
        // The buffer is sized to zlib's worst case and then cut to what compress2 wrote. If
        // compression fails, the size becomes 0 and the body is empty.
        uLongf size = compressBound(static_cast<uLong>(desc.texels.size()));
        packed.resize(size);
        if (compress2(packed.data(), &size, desc.texels.data(), static_cast<uLong>(desc.texels.size()), 9) != Z_OK)
            size = 0;
        packed.resize(size);
    }
    Bytes out;
    PutU32(out, desc.pixelFormat);
    PutU32(out, desc.width);
    PutU32(out, desc.height);
    // A stored size of 0 here means the body is uncompressed.
    PutU32(out, desc.compress ? static_cast<uint32_t>(packed.size()) : 0u);
    Bytes const& body = desc.compress ? packed : desc.texels;
    PutBytes(out, body.data(), body.size());
    return out;
}

bool WriteTextureFile(std::string const& path, TextureFileDesc const& desc)
{
    return WriteFile(path, TextureFileBytes(desc));
}

TextureFileDesc CheckerTexture(uint32_t width, uint32_t height, uint32_t a, uint32_t b)
{
    TextureFileDesc desc;
    desc.width = width;
    desc.height = height;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // The cell at (0,0) takes a, and colours alternate along each row and column.
            uint32_t c = ((x + y) % 2 == 0) ? a : b;
            // Each colour is emitted high byte first, so 0xRRGGBBAA becomes R, G, B, A.
            for (int shift = 24; shift >= 0; shift -= 8)
                desc.texels.push_back(static_cast<uint8_t>(c >> shift));
        }
    }
    return desc;
}

} // namespace content
