/*
 * Rasterises each listed outline font at its size into Latin-1 glyphs and writes it under
 * dir/Fonts, stopping at the first failure.
 */
#include "tests/support/mktitle/TitleFonts.h"

#include "tests/support/content/FontRasteriser.h"

namespace mktitle {

const std::vector<TitleFont>& TitleFonts()
{
    // One face at two sizes is two entries, and each name and size pair is written as its own
    // file.
    static const std::vector<TitleFont> fonts = {
        // Menus, tally screens, scores and timers.
        {"VUDevev", 10, "DejaVuSans-Bold.ttf"},
        {"VUDevev", 12, "DejaVuSans-Bold.ttf"},
        // The debug overlays.
        {"Debug", 7, "DejaVuSansMono.ttf"},
        {"Debug", 9, "DejaVuSansMono.ttf"},
    };
    return fonts;
}

bool WriteTitleFonts(const std::string& dir, std::string& error)
{
    for (const TitleFont& font : TitleFonts()) {
        content::FontDesc desc;
        std::string const outline = content::FontRasteriser::SystemFont(font.outline);
        // On a rasterising failure, error is left as Rasterise set it; only a failed write needs a
        // message of its own.
        if (!content::FontRasteriser::Rasterise(outline, font.size, content::FontRasteriser::Latin1Codes(), desc,
                                                error))
            return false;
        if (!content::FontWriter::Write(dir + "/Fonts", font.name, font.size, desc)) {
            error = "cannot write the font " + content::FontWriter::BaseName(font.name, font.size);
            return false;
        }
    }
    return true;
}

} // namespace mktitle
