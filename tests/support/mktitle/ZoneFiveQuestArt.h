#ifndef TESTS_SUPPORT_MKTITLE_ZONEFIVEQUESTART_H
#define TESTS_SUPPORT_MKTITLE_ZONEFIVEQUESTART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// The castle's eight areas, 768 wide each: their left edges and the right end.
std::vector<int> ZoneFiveAreaEdges();

// The castle's standing objects, world items, barrels, rune stones, targets, facts and
// diagrams of area `area` (0 to 7) of zone index 4; nothing for other zones.
void AppendZoneFiveQuestEntries(std::vector<content::LevelEntry>& out, int zone, int area, int left, int right);

// "InteractivesZone5" (the objects, 48 x 64, every sequence the castle's quests hold or
// play, "Hotspot0" over the frame, a "SoundFX" marker "SFX_BushRustling" halfway through
// "BushRustle_CA", the dirt pile's "BoneDropPt"), "Quest1_Zone5" (the world items: "<name>_Level", "<name>",
// "<name>_Pickup") and every clip and sound the castle's first two quests play.
bool WriteZoneFiveQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
