#ifndef TESTS_SUPPORT_MKTITLE_EXTRASMOVERART_H
#define TESTS_SUPPORT_MKTITLE_EXTRASMOVERART_H

#include <string>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// The sandbox's movers' area, right of the hero's room (x 480 to 800): its shapes,
// characters, the flier's bounds volume and the path "PatrolPath", added to the
// sandbox level (the global arena grows to hold it).
void AddMoverArea(content::LevelWriter& level, content::LevelArena& global);
// The flier's labelled art, "SandboxFlier".
bool WriteMoverArt(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
