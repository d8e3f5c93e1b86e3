#ifndef TESTS_SUPPORT_MKTITLE_ZONEBACKGROUNDSART_H
#define TESTS_SUPPORT_MKTITLE_ZONEBACKGROUNDSART_H

#include <string>

#include "tests/support/content/Image.h"
#include "tests/support/mktitle/AdventureArt.h"

namespace mktitle {

// A zone's background, drawn from its level so that a person can follow the zone:
// - it covers the whole level (every area, wherever the level puts it), in tiles of 32;
// - each area is a checkerboard in the zone's colour, each tile labelled with its column
//   and row, the area's edges drawn and its name ("ADV_ZONE_2 AREA 6") repeated so that
//   every view of it shows one; what lies outside every area is a darker checkerboard;
// - every door is a labelled box over the rectangle a tap on it hits: "DOOR", the area
//   it leads to and its name;
// - a thing whose art shows only a shared sequence ("Idle") gets a plate with its name
//   under its feet.
content::Image ZoneBackgroundPicture(std::string const& name, AdventureLevel const& level);

// name.til and name-tiled.tex in folder.
bool WriteZoneBackground(std::string const& folder, std::string const& name, AdventureLevel const& level);

} // namespace mktitle

#endif
