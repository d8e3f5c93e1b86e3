#ifndef TESTS_SUPPORT_MKTITLE_ZONEFOURREGALIAART_H
#define TESTS_SUPPORT_MKTITLE_ZONEFOURREGALIAART_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

// Zone 4's second half: the altar room's plate, wall and charms, the bats, the snake's
// sand tile, the mouse hole, gate 2, the tablet room and the mother bear.

// The sequences the props' art ("InteractivesZone4") gains, with their "SoundFX" markers.
void AddZoneFourRegaliaSequences(content::TileAnimDesc& props);
// The objects of area `area` (0 to 8) beyond the first half's.
void AddZoneFourRegaliaObjects(int area, int left, int right, std::vector<content::LevelEntry>& out);
// The clips and sounds of quests 14 and 15.
bool WriteZoneFourRegaliaContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
