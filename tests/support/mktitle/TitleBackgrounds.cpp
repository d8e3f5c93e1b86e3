#include "tests/support/mktitle/TitleBackgrounds.h"

#include "tests/support/content/BitmapFont.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TiledBackgroundWriter.h"
#include "tests/support/mktitle/TapestryArt.h"

namespace mktitle {

namespace {

constexpr int kBackgroundTile = 32;

content::Colour Shade(content::Colour c, int percent)
{
    auto scale = [percent](uint8_t v) { return static_cast<uint8_t>(v * percent / 100); };
    return content::Colour{scale(c.r), scale(c.g), scale(c.b), 255};
}

} // namespace

const std::vector<BackgroundDesc>& TitleBackgrounds()
{
    // The tapestries pan across two or three screens. The zones' backgrounds are drawn
    // from their levels, with them (AdventureArt).
    static const std::vector<BackgroundDesc> backgrounds = {
        {"NIS_Zone_1_Intro", 32, 17}, {"NIS_Zone_2_Intro", 32, 17}, {"NIS_Zone_3_Intro", 32, 17},
        {"NIS_Zone_4_Intro", 32, 17}, {"NIS_Zone_5_Intro", 32, 17}, {"NIS_Zone_5_Outro", 32, 17},
    };
    return backgrounds;
}

content::Image BackgroundPicture(const BackgroundDesc& desc)
{
    content::Colour const base = content::PlaceholderAnim::NameColour(desc.name);
    content::Colour const ink = content::PlaceholderAnim::InkColour(base);
    content::Image image(desc.columns * kBackgroundTile, desc.rows * kBackgroundTile);
    for (int row = 0; row < desc.rows; ++row) {
        for (int column = 0; column < desc.columns; ++column) {
            int const x = column * kBackgroundTile, y = row * kBackgroundTile;
            // A checkerboard of two shades, a line along each tile's top and left edges.
            image.FillRect(x, y, x + kBackgroundTile, y + kBackgroundTile, (column + row) % 2 == 0 ? base : Shade(base, 80));
            image.FillRect(x, y, x + kBackgroundTile, y + 1, ink);
            image.FillRect(x, y, x + 1, y + kBackgroundTile, ink);
            // The tile's column over its row: "X12" above "Y5".
            content::BitmapFont::Draw(image, x + 3, y + 3, "X" + std::to_string(column), ink, 1);
            content::BitmapFont::Draw(image, x + 3, y + 10, "Y" + std::to_string(row), ink, 1);
        }
    }
    // The name every eight tiles, so a screenshot says which background it shows.
    for (int row = 1; row < desc.rows; row += 8)
        for (int column = 0; column < desc.columns; column += 8)
            content::BitmapFont::Draw(image, column * kBackgroundTile + 4, row * kBackgroundTile + 19, desc.name, ink, 2);
    return image;
}

bool WriteTitleBackgrounds(const std::string& dir, std::string& error)
{
    for (const BackgroundDesc& desc : TitleBackgrounds()) {
        content::Image picture = BackgroundPicture(desc);
        WeaveTapestryStory(desc.name, picture);
        if (!content::TiledBackgroundWriter::Write(dir + "/Levels", desc.name, picture, kBackgroundTile,
                                                   content::TiledBackgroundWriter::kFormat5551)) {
            error = std::string("cannot write the background ") + desc.name;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
