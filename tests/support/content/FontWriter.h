#ifndef TESTS_SUPPORT_CONTENT_FONTWRITER_H
#define TESTS_SUPPORT_CONTENT_FONTWRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/Content.h"

// Writes bitmap fonts: the ".fdata" glyph table and the ".ftex" alpha texels, the
// mirror of the engine's font loader. Files are named "NAME_SIZE" as the loader asks.
namespace content {

struct FontGlyph {
    uint16_t code;
    // Raw 16.16 texture coordinates, fractions of the texture's width and height.
    int32_t left, right, top, bottom;
    int16_t width;   // quad width in pixels
    int16_t advance; // pen movement after the glyph
    int16_t spacing; // added before the glyph unless the pen is at the line's start
};

struct FontDesc {
    uint16_t lineHeight = 0;
    uint16_t textureWidth = 0, textureHeight = 0;
    Bytes alpha; // textureWidth x textureHeight bytes, rows packed, top first
    std::vector<FontGlyph> glyphs;
};

struct FontFiles {
    Bytes fdata;
    Bytes ftex;
};

class FontWriter {
public:
    static constexpr uint32_t kHeaderSize = 8;
    static constexpr uint32_t kGlyphSize = 24;
    // Field offsets, for damaging files.
    static constexpr uint32_t kGlyphCount = 0;
    static constexpr uint32_t kLineHeight = 2;
    static constexpr uint32_t kTextureWidth = 4;
    static constexpr uint32_t kTextureHeight = 6;

    static FontFiles Build(FontDesc const& desc);
    // "NAME_SIZE", the files' name without extension.
    static std::string BaseName(std::string const& name, uint32_t size);
    static bool Write(std::string const& folder, std::string const& name, uint32_t size, FontFiles const& files);
    static bool Write(std::string const& folder, std::string const& name, uint32_t size, FontDesc const& desc);

    // 1.0 = the whole texture.
    static int32_t TexCoord(int texel, int size) { return size == 0 ? 0 : static_cast<int32_t>((int64_t(texel) << 16) / size); }
    // Appends a glyph whose quad shows the texture's cells [x, x + width) x [y, y + height).
    static void AddGlyph(FontDesc& desc, uint16_t code, int x, int y, int width, int height, int16_t advance,
                         int16_t spacing);
};

} // namespace content

#endif
