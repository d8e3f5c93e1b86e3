#ifndef TESTS_SUPPORT_MKTITLE_CASTLEPASSAGESART_H
#define TESTS_SUPPORT_MKTITLE_CASTLEPASSAGESART_H

#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// The castle's plain passages between its rooms, so the story can be walked: the courtyard
// behind the moat gate (area 3) to the hall (area 1) and back, the hall to the dog's room
// (area 5) and back, the triplets' room (area 0) back to the hall. Nothing for other zones.
void AppendCastlePassages(std::vector<content::LevelEntry>& out, int zone, int area, int left);

} // namespace mktitle

#endif
