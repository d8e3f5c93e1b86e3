#ifndef TESTS_SUPPORT_MKTITLE_ZONEONELEVELART_H
#define TESTS_SUPPORT_MKTITLE_ZONEONELEVELART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// Zone 1's areas, left edge to right edge: the bedroom (0), the hall (1), the back room
// (2) and the wardrobe room (3).
std::vector<int> ZoneOneAreaEdges();

// The zone base quest's things and the bedroom's, by area (from 0):
//   0: the interactable "Bed" ("Bed", "NoBook", walk-to point 0 at its right), the world
//      item "Crown" ("Crown_Level", "Crown_Highlight"), the interactable
//      "Mouse" (shows nothing until it comes out: "MouseHidden"; "MouseOut", "MouseIdle",
//      "MouseClick"; "loop" 0), the door "FirstDoor" to the hall, "Torch0", "Torch1",
//      "Windowsill", "Candle";
//   1: the scenery key "BackHallKey" (point "Reposition" where it falls), "FirePlace",
//      "Arrow", "Wheat", the door "HallDoor" to the back room;
//   2: the door "BackDoor" ("Door0_Closed", "Door0_Opened"), "Peas", "OnionPTT", the
//      doors "BackRoomDoor" to the hall and "WardrobeRoomDoor" to the wardrobe room;
//   3: "Wardrobe0" to "Wardrobe5" ("taps" 3, "loop" 0; "WardrobeClosed", "WardrobeEmpty",
//      "WardrobeBowOpen", "WardrobeLadybug"), the rune stone "RuneStoneWardrobe" (index 2)
//      in front of wardrobe 3, "Torch2" and the door "WardrobeDoor" back to the back room.
// The way from the bedroom to the wardrobes runs through the back room, whose first
// entry after the bear's quest starts the back-hall quest.
// Every touchable thing has one hotspot over its whole frame.
void AddZoneOneLevelObjects(std::vector<content::LevelArena>& areas);

// Their animations, under styles of the game's table: "BedArena1" (the bed),
// "EmbeddedFacts" (the small things and the mouse), "InteractivesZone1Extra" (the
// wardrobes and the back door), and the lying items' "ItemsZone2" again with
// "Crown_Highlight"; the base quest's clips and sounds, as tones.
const std::vector<content::PlaceholderAnimDesc>& ZoneOneLevelAnimations();
bool WriteZoneOneLevelContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
