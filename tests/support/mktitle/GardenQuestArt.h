#ifndef TESTS_SUPPORT_MKTITLE_GARDENQUESTART_H
#define TESTS_SUPPORT_MKTITLE_GARDENQUESTART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The ring and garden quests' voice lines and sounds, short tones a clip apart.
std::vector<std::string> GardenQuestClips();
std::vector<std::string> GardenQuestSounds();

// The garden quest's own pictures: "InteractivesZone2Extra" ("Stone_Magic") and
// "Quest3_Zone2" ("Cup_Water", "Cup_MagicWater"), each with "Origin" at the foot.
std::vector<content::PlaceholderAnimDesc> GardenQuestAnimations();

// The sequences the two quests play on a zone-2 agent the level places ("Quest2Tree",
// "Horsefly", "CursedCharms", "PlantSpot"), for that agent's art to carry beside the
// zone's own (the tree's idles and "Ring_Gone_Idle", the spots' states); none for
// another name. The tree's art also carries the point "RingDropPoint".
std::vector<content::PlaceholderSequence> GardenQuestSequences(std::string const& agent);

// The garden's own level objects of zone 2 (zone index 1): in the stone circle's area
// (index 5) the sensor box "sensorboxStoneCircle" and the marker "sparkle".
void AddGardenQuestEntries(int zone, int area, int left, int right, std::vector<content::LevelEntry>& entries);

// The clips, the sounds and the animations above.
bool WriteGardenQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
