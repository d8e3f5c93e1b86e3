#ifndef TESTS_SUPPORT_CONTENT_FONTRASTERISER_H
#define TESTS_SUPPORT_CONTENT_FONTRASTERISER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/FontWriter.h"

// Turns an outline font file into a bitmap font the engine can load: every glyph
// rendered with its coverage as alpha in a cell of the full line height, the cells
// packed into a texture 256 texels wide and a power of two high.
namespace content {

class FontRasteriser {
public:
    static constexpr int kTextureWidth = 256;

    // A font file of the system's font folder ("DejaVuSans.ttf"), as a full path.
    static std::string SystemFont(std::string const& file);
    // The byte codes text can use, read as Latin-1: the printable ASCII and 160 to 255.
    static std::vector<uint16_t> Latin1Codes();

    // size is in points at 96 dots per inch. Codes the font has no glyph for are left
    // out. False with error set when the font cannot be read or the glyphs do not fit.
    static bool Rasterise(std::string const& fontFile, uint32_t size, std::vector<uint16_t> const& codes,
                          FontDesc& out, std::string& error);
};

} // namespace content

#endif
