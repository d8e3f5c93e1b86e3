#ifndef TESTS_SUPPORT_CONTENT_BITMAPFONT_H
#define TESTS_SUPPORT_CONTENT_BITMAPFONT_H

#include <string>

#include "tests/support/content/Image.h"

// A 3 x 5 pixel font of digits, capital letters and a few signs, for labelling
// placeholder art (frame numbers, sequence names). Small letters draw as capitals;
// anything else as a question mark.
namespace content {

class BitmapFont {
public:
    static constexpr int kGlyphWidth = 3;
    static constexpr int kGlyphHeight = 5;

    // Pixels the text takes across at this scale (one blank column between glyphs).
    static int TextWidth(std::string const& text, int scale);
    static int TextHeight(int scale) { return kGlyphHeight * scale; }
    // Draws the text with its top-left corner at (x, y).
    static void Draw(Image& image, int x, int y, std::string const& text, Colour ink, int scale);
};

} // namespace content

#endif
