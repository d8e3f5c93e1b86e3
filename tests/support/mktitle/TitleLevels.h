#ifndef TESTS_SUPPORT_MKTITLE_TITLELEVELS_H
#define TESTS_SUPPORT_MKTITLE_TITLELEVELS_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

struct TapestryDesc {
    const char* name; // the level file's name without ".fun", and its background's
    int stops;        // camera stops Pan0, Pan1, ...
};

// The zone cut-scenes' tapestries.
const std::vector<TapestryDesc>& TitleTapestries();

// Where camera stop i of a tapestry looks at its picture: the middle of the view.
struct TapestryStop {
    int x, y;
};
TapestryStop TapestryStopAt(const TapestryDesc& desc, int i);

// A tapestry's level: a global arena over its background holding one spawn point
// per camera stop, named "Pan0", "Pan1", ..., zig-zagging across the picture, and
// a wall along its foot.
std::string TapestryLevelText(const TapestryDesc& desc);

// Writes every level into dir/Levels.
bool WriteTitleLevels(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
