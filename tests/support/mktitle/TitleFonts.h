#ifndef TESTS_SUPPORT_MKTITLE_TITLEFONTS_H
#define TESTS_SUPPORT_MKTITLE_TITLEFONTS_H

#include <cstdint>
#include <string>
#include <vector>

namespace mktitle {

struct TitleFont {
    const char* name;
    uint32_t size;
    const char* outline; // the system font it is rasterised from
};

// Every font the title's code asks the font manager for.
const std::vector<TitleFont>& TitleFonts();

// Rasterises them into dir/Fonts.
bool WriteTitleFonts(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
