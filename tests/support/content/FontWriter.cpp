/*
 * Serialises a FontDesc into the .fdata glyph table (an 8-byte header, then 24-byte little-endian
 * records) and the .ftex alpha texels, and writes them as NAME_SIZE files. AddGlyph converts a
 * texel rectangle into 16.16 coordinates using the desc's current texture size, so set that size
 * before adding glyphs.
 */
#include "tests/support/content/FontWriter.h"

namespace content {

FontFiles FontWriter::Build(FontDesc const& desc)
{
    FontFiles files;
    Bytes& d = files.fdata;
    // The glyph count is cut to 16 bits.
    PutU16(d, static_cast<uint16_t>(desc.glyphs.size()));
    PutU16(d, desc.lineHeight);
    PutU16(d, desc.textureWidth);
    PutU16(d, desc.textureHeight);
    for (FontGlyph const& g : desc.glyphs) {
        PutI32(d, g.left);
        PutI32(d, g.right);
        PutI32(d, g.top);
        PutI32(d, g.bottom);
        PutU16(d, g.code);
        PutU16(d, static_cast<uint16_t>(g.width));
        PutU16(d, static_cast<uint16_t>(g.advance));
        PutU16(d, static_cast<uint16_t>(g.spacing));
    }
    files.ftex = desc.alpha;
    // The alpha is zero-padded or cut to exactly textureWidth * textureHeight bytes.
    files.ftex.resize(size_t(desc.textureWidth) * desc.textureHeight, 0);
    return files;
}

std::string FontWriter::BaseName(std::string const& name, uint32_t size)
{
    return name + "_" + std::to_string(size);
}

bool FontWriter::Write(std::string const& folder, std::string const& name, uint32_t size, FontFiles const& files)
{
    std::string const base = folder + "/" + BaseName(name, size);
    // The .fdata file is written first and stays behind if the .ftex write fails.
    return WriteFile(base + ".fdata", files.fdata) && WriteFile(base + ".ftex", files.ftex);
}

bool FontWriter::Write(std::string const& folder, std::string const& name, uint32_t size, FontDesc const& desc)
{
    return Write(folder, name, size, Build(desc));
}

void FontWriter::AddGlyph(FontDesc& desc, uint16_t code, int x, int y, int width, int height, int16_t advance,
                          int16_t spacing)
{
    FontGlyph g;
    g.code = code;
    // x = 64 in a 256-wide texture gives 0x4000, a quarter of the width.
    g.left = TexCoord(x, desc.textureWidth);
    g.right = TexCoord(x + width, desc.textureWidth);
    g.top = TexCoord(y, desc.textureHeight);
    g.bottom = TexCoord(y + height, desc.textureHeight);
    g.width = static_cast<int16_t>(width);
    g.advance = advance;
    g.spacing = spacing;
    desc.glyphs.push_back(g);
}

} // namespace content
