/*
 * Draws text in a built-in 3 x 5 font by filling one scale-by-scale square for each set pixel of
 * each glyph. Rows finds a glyph by its upper-cased character and falls back to the '?' glyph.
 * TextWidth and Draw use the same pitch of kGlyphWidth + 1 columns per character, so a measured
 * width matches what is drawn.
 */
#include "tests/support/content/BitmapFont.h"

#include <cctype>

namespace content {

namespace {

// rows holds exactly 15 characters, read at index row * 3 + col.
struct Glyph {
    char c;
    const char* rows; // five rows of three pixels, top first, '#' set
};

// Each glyph's rows are shown after it, '#' as itself and blanks as dots.
const Glyph kGlyphs[] = {
    {'0', "#### ## ## ####"},  // ### #.# #.# #.# ###
    {'1', " # ##  #  # ###"},  // .#. ##. .#. .#. ###
    {'2', "###  #####  ###"},  // ### ..# ### #.. ###
    {'3', "###  ####  ####"},  // ### ..# ### ..# ###
    {'4', "# ## ####  #  #"},  // #.# #.# ### ..# ..#
    {'5', "####  ###  ####"},  // ### #.. ### ..# ###
    {'6', "####  #### ####"},  // ### #.. ### #.# ###
    {'7', "###  #  #  #  #"},  // ### ..# ..# ..# ..#
    {'8', "#### ##### ####"},  // ### #.# ### #.# ###
    {'9', "#### ####  ####"},  // ### #.# ### ..# ###
    {'A', " # # ##### ## #"},  // .#. #.# ### #.# #.#
    {'B', "## # ### # ### "},  // ##. #.# ##. #.# ##.
    {'C', " ###  #  #   ##"},  // .## #.. #.. #.. .##
    {'D', "## # ## ## ### "},  // ##. #.# #.# #.# ##.
    {'E', "####  ## #  ###"},  // ### #.. ##. #.. ###
    {'F', "####  ## #  #  "},  // ### #.. ##. #.. #..
    {'G', " ###  # ## # ##"},  // .## #.. #.# #.# .##
    {'H', "# ## ##### ## #"},  // #.# #.# ### #.# #.#
    {'I', "### #  #  # ###"},  // ### .#. .#. .#. ###
    {'J', "  #  #  ## # # "},  // ..# ..# ..# #.# .#.
    {'K', "# ## ### # ## #"},  // #.# #.# ##. #.# #.#
    {'L', "#  #  #  #  ###"},  // #.. #.. #.. #.. ###
    {'M', "# ######## ## #"},  // #.# ### ### #.# #.#
    {'N', "## # ## ## ## #"},  // ##. #.# #.# #.# #.#
    {'O', " # # ## ## # # "},  // .#. #.# #.# #.# .#.
    {'P', "## # ### #  #  "},  // ##. #.# ##. #.. #..
    {'Q', " # # ## ###  ##"},  // .#. #.# #.# ##. .##
    {'R', "## # ### # ## #"},  // ##. #.# ##. #.# #.#
    {'S', " ###   #   ### "},  // .## #.. .#. ..# ##.
    {'T', "### #  #  #  # "},  // ### .#. .#. .#. .#.
    {'U', "# ## ## ## ####"},  // #.# #.# #.# #.# ###
    {'V', "# ## ## ## # # "},  // #.# #.# #.# #.# .#.
    {'W', "# ## ######## #"},  // #.# #.# ### ### #.#
    {'X', "# ## # # # ## #"},  // #.# #.# .#. #.# #.#
    {'Y', "# ## # #  #  # "},  // #.# #.# .#. .#. .#.
    {'Z', "###  # # #  ###"},  // ### ..# .#. #.. ###
    {'_', "            ###"},  // ... ... ... ... ###
    {'-', "      ###      "},  // ... ... ### ... ...
    {'.', "             # "},  // ... ... ... ... .#.
    {'?', "###  # #     # "},  // ### ..# .#. ... .#.
    {' ', "               "},
};

// A linear search of the table. An unknown character recurses once into Rows('?'), so '?' must
// stay in the table or that call never ends.
const char* Rows(char c)
{
    // The unsigned char cast keeps std::toupper defined for negative char values; small letters
    // then match their capital glyphs.
    char const want = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == want)
            return g.rows;
    return Rows('?');
}

} // namespace

int BitmapFont::TextWidth(std::string const& text, int scale)
{
    if (text.empty())
        return 0;
    // The last glyph has no trailing blank column, hence the - 1. For "AB" at scale 2: (2 * 4 - 1)
    // * 2 = 14 pixels.
    return (static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1) * scale;
}

void BitmapFont::Draw(Image& image, int x, int y, std::string const& text, Colour ink, int scale)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char* rows = Rows(text[i]);
        // Glyph i starts i * (kGlyphWidth + 1) * scale pixels right of x. At scale 2 the second
        // glyph starts at x + 8.
        int const gx = x + static_cast<int>(i) * (kGlyphWidth + 1) * scale;
        // Each '#' fills the square from (gx + col * scale, y + row * scale) to one scale step
        // further in both directions. Blanks are left untouched, so the background shows through.
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col)
                if (rows[row * kGlyphWidth + col] == '#')
                    image.FillRect(gx + col * scale, y + row * scale, gx + (col + 1) * scale, y + (row + 1) * scale,
                                   ink);
    }
}

} // namespace content
