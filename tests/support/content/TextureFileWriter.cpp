#include "tests/support/content/TextureFileWriter.h"

#include <zlib.h>

namespace content {

Bytes TextureFileBytes(TextureFileSpec const& spec)
{
    Bytes packed;
    if (spec.compress) {
        uLongf size = compressBound(static_cast<uLong>(spec.texels.size()));
        packed.resize(size);
        if (compress2(packed.data(), &size, spec.texels.data(), static_cast<uLong>(spec.texels.size()), 9) != Z_OK)
            size = 0;
        packed.resize(size);
    }
    Bytes out;
    PutU32(out, spec.pixelFormat);
    PutU32(out, spec.width);
    PutU32(out, spec.height);
    PutU32(out, spec.compress ? static_cast<uint32_t>(packed.size()) : 0u);
    Bytes const& body = spec.compress ? packed : spec.texels;
    PutBytes(out, body.data(), body.size());
    return out;
}

bool WriteTextureFile(std::string const& path, TextureFileSpec const& spec)
{
    return WriteFile(path, TextureFileBytes(spec));
}

TextureFileSpec CheckerTexture(uint32_t width, uint32_t height, uint32_t a, uint32_t b)
{
    TextureFileSpec spec;
    spec.width = width;
    spec.height = height;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t c = ((x + y) % 2 == 0) ? a : b;
            for (int shift = 24; shift >= 0; shift -= 8)
                spec.texels.push_back(static_cast<uint8_t>(c >> shift));
        }
    }
    return spec;
}

} // namespace content
