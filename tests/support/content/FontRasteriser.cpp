/*
 * Renders glyphs with FreeType into cells one line high, packs the cells in rows across a
 * 256-texel-wide texture, then copies their alpha into a FontDesc and registers each glyph through
 * FontWriter::AddGlyph. The library and face are held by unique_ptrs with deleters, so every early
 * return releases them, the face before the library.
 */
#include "tests/support/content/FontRasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace content {

namespace {

// One rendered glyph in its cell: width x line height alpha bytes.
struct Cell {
    uint16_t code;
    int width;
    int16_t advance;
    std::vector<uint8_t> alpha;
};

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Smallest power of two not below v: 20 gives 32, and 1 or less gives 1.
int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

} // namespace

std::string FontRasteriser::SystemFont(std::string const& file)
{
    // A fixed folder; nothing checks that the file exists.
    return "/usr/share/fonts/truetype/dejavu/" + file;
}

std::vector<uint16_t> FontRasteriser::Latin1Codes()
{
    std::vector<uint16_t> codes;
    // 32 to 126 and 160 to 255 make 191 codes, leaving out the control codes and 127 to 159.
    for (uint16_t c = 32; c < 127; ++c)
        codes.push_back(c);
    for (uint16_t c = 160; c < 256; ++c)
        codes.push_back(c);
    return codes;
}

bool FontRasteriser::Rasterise(std::string const& fontFile, uint32_t size, std::vector<uint16_t> const& codes,
                               FontDesc& out, std::string& error)
{
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) {
        error = "cannot start the font renderer";
        return false;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(rawLib, fontFile.c_str(), 0, &rawFace) != 0) {
        error = "cannot read the font " + fontFile;
        return false;
    }
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    // FreeType takes the size in 26.6 fixed point, hence * 64, at 96 dots per inch on both axes.
    if (FT_Set_Char_Size(rawFace, 0, static_cast<FT_F26Dot6>(size) * 64, 96, 96) != 0) {
        error = "the font " + fontFile + " has no size " + std::to_string(size);
        return false;
    }
    // The ascender is rounded up to whole pixels. With ascender 12 and descender -3, lineHeight is
    // 15.
    int const ascender = static_cast<int>((rawFace->size->metrics.ascender + 63) >> 6);
    int const descender = static_cast<int>(rawFace->size->metrics.descender >> 6); // negative
    int const lineHeight = ascender - descender;

    std::vector<Cell> cells;
    for (uint16_t code : codes) {
        // Codes without a glyph, or whose rendering fails, are skipped, so fewer glyphs than codes
        // may come out.
        if (FT_Get_Char_Index(rawFace, code) == 0 || FT_Load_Char(rawFace, code, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot const slot = rawFace->glyph;
        FT_Bitmap const& bitmap = slot->bitmap;
        Cell cell;
        cell.code = code;
        // The advance is in 26.6 fixed point; + 32 rounds it to the nearest pixel.
        cell.advance = static_cast<int16_t>((slot->advance.x + 32) >> 6);
        // A glyph that reaches left of the pen is moved right: the quad starts at the pen.
        int const left = std::max(0, slot->bitmap_left);
        // The cell covers both the advance and the bitmap's right edge.
        cell.width = std::max<int>(cell.advance, left + static_cast<int>(bitmap.width));
        cell.alpha.assign(size_t(cell.width) * lineHeight, 0);
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            // The baseline sits ascender rows down and bitmap_top counts rows above it. With
            // ascender 12 and bitmap_top 9, the first bitmap row lands at y = 3. Rows falling
            // outside the line are clipped.
            int const y = ascender - slot->bitmap_top + row;
            if (y < 0 || y >= lineHeight)
                continue;
            for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
                // pitch is the bitmap's stride, which may exceed its width.
                uint8_t const a = bitmap.buffer[row * bitmap.pitch + col];
                cell.alpha[size_t(y) * cell.width + left + col] = a;
            }
        }
        cells.push_back(std::move(cell));
    }

    // Rows of cells one texel apart, left to right.
    std::vector<std::pair<int, int>> places;
    int x = 0, y = 0;
    for (Cell const& cell : cells) {
        // A cell wider than the texture cannot fit any row.
        if (cell.width > kTextureWidth) {
            error = "a glyph of " + fontFile + " is wider than the texture";
            return false;
        }
        if (x + cell.width > kTextureWidth) {
            x = 0;
            // One blank row separates rows of cells, as one blank column separates cells.
            y += lineHeight + 1;
        }
        places.emplace_back(x, y);
        x += cell.width + 1;
    }
    // A last row at y = 32 with lineHeight 15 needs 47 rows, rounded up to 64.
    int const height = NextPowerOfTwo(y + lineHeight);
    // The height must fit the 16-bit textureHeight field.
    if (height > 0xFFFF) {
        error = "the glyphs of " + fontFile + " do not fit a texture";
        return false;
    }

    // out is replaced only after every check has passed, so a failure leaves it as the caller
    // passed it.
    out = FontDesc();
    out.lineHeight = static_cast<uint16_t>(lineHeight);
    out.textureWidth = kTextureWidth;
    out.textureHeight = static_cast<uint16_t>(height);
    out.alpha.assign(size_t(kTextureWidth) * height, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell const& cell = cells[i];
        int const cx = places[i].first, cy = places[i].second;
        for (int row = 0; row < lineHeight; ++row)
            std::copy_n(cell.alpha.begin() + size_t(row) * cell.width, cell.width,
                        out.alpha.begin() + size_t(cy + row) * kTextureWidth + cx);
        // AddGlyph turns texel positions into coordinates using the texture size set above, so
        // that size must be set before this call.
        FontWriter::AddGlyph(out, cell.code, cx, cy, cell.width, lineHeight, cell.advance, 0);
    }
    return true;
}

} // namespace content
