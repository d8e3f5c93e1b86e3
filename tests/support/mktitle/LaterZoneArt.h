#ifndef TESTS_SUPPORT_MKTITLE_LATERZONEART_H
#define TESTS_SUPPORT_MKTITLE_LATERZONEART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

// The bushes ("Bush<type>_Idle", "_Shake", types 0 to 2) and geodes ("Geode<type>_Idle",
// "_Crack0", "_Crack1", "_Break1", "_Break0", types 0 and 1) of "InteractivesZone1",
// 64 x 64 with "Hotspot0" over the frame, "Origin" at the foot and walk-to points
// either side. Kept apart: the zone-1 companions' art writes them into the animation
// it shares with the pantry.
std::vector<content::PlaceholderSequence> BushAndGeodeSequences();
content::PlaceholderAnimDesc BushAndGeodeArt();

// "Wisps": "Wisp<type>_idle" and "_vanish" for types 1 to 3, 32 x 32, with "Hotspot0"
// over the frame, "AxisX" a band across it and "AxisY" a band down it.
content::PlaceholderAnimDesc WispArt();

// The heroine's one-off animations: "Chair", 10 frames, the marker "StateMarkers" =
// "Grab" on frame 5.
content::TileAnimDesc TamsraOtherArt();

// The five-slot strip ("AdventureInventory"): the strip on "Visible" and "Hidden"
// (320 x 96, "Origin" at its centre, "VisiblePt" on its bottom edge, "HiddenPt" 24
// pixels below its top), its arrows, journal button, slot highlight and bow and arrow.
content::TileAnimDesc FiveSlotStripArt();

// The objects of the later-zone test level: zone 4's test area (zone index 3, area
// index kLaterZoneTestArea) has a step-up chair, two bushes, a geode and three wisps; other areas none.
std::vector<content::LevelEntry> LaterZoneEntries(int zone, int area, int left, int right);

// The animations above, "ItemsZone2" with the magic stone when nothing wrote it, and
// the wisps' sounds.
bool WriteLaterZoneContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
