/*
 * Builds canvas picture and thumbnail bytes from a CanvasPictureDesc. Texels are written in their
 * format's size and then zero-padded to width * height * 4, so every format gives the same file
 * size. CanvasPictureFromRows and CanvasTexel produce the texel values these writers store.
 */
#include "tests/support/content/CanvasPictureWriter.h"

#include <algorithm>

namespace content {

namespace {

// Format 0 is 4 bytes a texel; every other value counts as 16-bit.
uint32_t TexelBytes(uint32_t pixelFormat)
{
    return pixelFormat == 0 ? 4u : 2u;
}

void PutTexel(Bytes& out, uint32_t pixelFormat, uint32_t v)
{
    if (pixelFormat == 0) {
        // The value's bytes in the processor's order are the texel's R, G, B, A.
        PutBytes(out, &v, 4);
    } else {
        // Only the low 16 bits of the value are kept.
        PutU16(out, uint16_t(v));
    }
}

} // namespace

Bytes CanvasPictureBytes(CanvasPictureDesc const& desc)
{
    Bytes out;
    size_t const texels = size_t(desc.width) * desc.height;
    for (size_t i = 0; i < texels; ++i)
        PutTexel(out, desc.pixelFormat, i < desc.texels.size() ? desc.texels[i] : 0u);
    // For a 2 x 2 picture in format 1: 4 texels * 2 bytes = 8 bytes, padded here to 16.
    out.resize(texels * 4u, 0);
    return out;
}

bool WriteCanvasPicture(std::string const& path, CanvasPictureDesc const& desc)
{
    return WriteFile(path, CanvasPictureBytes(desc));
}

Bytes CanvasThumbnailBytes(CanvasPictureDesc const& desc)
{
    Bytes out;
    // Format 0 gives an empty thumbnail.
    if (TexelBytes(desc.pixelFormat) != 2)
        return out;
    for (uint32_t j = 0; j < desc.height / 4; ++j)
        for (uint32_t i = 0; i < desc.width / 4; ++i) {
            // Samples the top-left texel of each 4 x 4 block. With width 8, thumbnail texel (1, 1)
            // reads index 1 * 4 * 8 + 4 = 36. The integer divisions drop partial blocks, so a
            // width of 10 gives 2 columns.
            size_t const at = size_t(j) * 4u * desc.width + size_t(i) * 4u;
            PutTexel(out, desc.pixelFormat, at < desc.texels.size() ? desc.texels[at] : 0u);
        }
    return out;
}

CanvasPictureDesc CanvasPictureFromRows(uint32_t pixelFormat, std::vector<std::string> const& rows,
                                        std::map<char, uint32_t> const& key)
{
    CanvasPictureDesc desc;
    desc.pixelFormat = pixelFormat;
    desc.height = uint32_t(rows.size());
    for (std::string const& row : rows)
        desc.width = std::max(desc.width, uint32_t(row.size()));
    for (std::string const& row : rows)
        for (uint32_t x = 0; x < desc.width; ++x) {
            auto const it = x < row.size() ? key.find(row[x]) : key.end();
            desc.texels.push_back(it == key.end() ? 0u : it->second);
        }
    return desc;
}

uint32_t CanvasTexel(uint32_t pixelFormat, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    switch (pixelFormat) {
    case 0:
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    case 1:
        // Each channel is scaled to 4 bits, rounding down. For r = 255, g = 128 this gives 15 and
        // 128 * 15 / 255 = 7.
        return uint32_t(r * 15 / 255) << 12 | uint32_t(g * 15 / 255) << 8 | uint32_t(b * 15 / 255) << 4 |
               uint32_t(a * 15 / 255);
    case 3:
        // Red takes 5 bits, green 6 and blue 5. Alpha is dropped, and white gives 0xFFFF.
        return uint32_t(r * 31 / 255) << 11 | uint32_t(g * 63 / 255) << 5 | uint32_t(b * 31 / 255);
    default:
        // Formats other than 0, 1 and 3 give 0.
        return 0;
    }
}

} // namespace content
