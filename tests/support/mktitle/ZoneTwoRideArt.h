#ifndef TESTS_SUPPORT_MKTITLE_ZONETWORIDEART_H
#define TESTS_SUPPORT_MKTITLE_ZONETWORIDEART_H

#include <vector>

#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// Where the return from zone 2's closing ride puts the heroine: the game places her in the
// zone's last area (index 5) at this point, whatever the level.
constexpr int kZoneTwoRideReturnX = 2030;
constexpr int kZoneTwoRideReturnY = 870;

// Zone 2 (zone index 1) only: moves the last area, with everything in it and the global
// arena's agents standing in it, below the row of the others, to a rectangle of the same
// size that holds the ride's return point on its floor; walls it in and stretches the
// global arena over it. The area's own layout (and so what the screen shows) is unchanged.
void PlaceZoneTwoRideArea(int zone, content::LevelArena& global, std::vector<content::LevelArena>& areas,
                          std::vector<std::vector<content::LevelPoint>>& walls);

} // namespace mktitle

#endif
