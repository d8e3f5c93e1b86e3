#ifndef TESTS_SUPPORT_MKTITLE_ZONEONECOMPANIONSART_H
#define TESTS_SUPPORT_MKTITLE_ZONEONECOMPANIONSART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

// The tall guard ("GuardTall"): "Facing<Dir>" and every "<Dir>To<Dir>" turn, his
// sight "Hotspot0" in front of the way he faces (a turn looks the old way, then the
// new), "TouchRect", "Collision0" at his feet, footsteps on the turns' "SoundFX".
content::TileAnimDesc GuardTallArt();
// The bears ("Grumvald"): "GrumvaldBush_" and "GrumvaldWall_" + "Idle", "Tell0",
// "Tell1", "Alert", "Return"; "HitBox" around the body, a sight only while alert,
// rustles and growls on "SoundFX".
content::TileAnimDesc GrumvaldArt();
// The mother bear ("MumBear"): "Mum_Idle", "Mum_Anxious", "LipFlap0".."LipFlap7",
// "Mum_Eat", "Mum_Roar_Bravely", the point "Crown" over her head.
content::PlaceholderAnimDesc MumBearArt();
// What the mother bear's crown adds to "InventoryItems".
std::vector<content::PlaceholderSequence> MumCrownSequences();
// Where those of them that lie in the world are touched and collide.
std::vector<content::PlacedRect> ZoneOneWorldItemRects();
// Where she stands to take them and where her hand meets them.
std::vector<content::PlacedPoint> ZoneOneWorldItemPoints();
// The store-room pantry's part of "InteractivesZone1": the door's four sequences with
// "PantryDoor", and the meat and the mouse, drawn small in their frames (their
// bounds shrunk to what they draw).
content::TileAnimDesc PantryArt();

// Zone 1's guard in a corridor between two sensor boxes, a reactive bush bear (area
// 3), the pantry (area 2), the mother bear (the bedroom), added to the areas (left to right).
void AddZoneOneCompanions(std::vector<content::LevelArena>& areas);

// The animations above ("InteractivesZone1" with the pantry alone) and the sounds the
// enemies, the bear and the pantry play.
bool WriteZoneOneCompanions(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
