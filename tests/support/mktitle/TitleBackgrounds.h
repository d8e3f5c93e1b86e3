#ifndef TESTS_SUPPORT_MKTITLE_TITLEBACKGROUNDS_H
#define TESTS_SUPPORT_MKTITLE_TITLEBACKGROUNDS_H

#include <string>
#include <vector>

#include "tests/support/content/Image.h"

namespace mktitle {

struct BackgroundDesc {
    const char* name;
    int columns; // tiles of 32 pixels
    int rows;
};

// The tapestries' tiled backgrounds (the zones' are written with their levels).
const std::vector<BackgroundDesc>& TitleBackgrounds();

// The placeholder picture of a background: a grid of tiles in the name's colour, each tile
// outlined and labelled with its column and row, so scrolling shows in screenshots.
content::Image BackgroundPicture(const BackgroundDesc& desc);

// Writes every background into dir/Levels.
bool WriteTitleBackgrounds(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
