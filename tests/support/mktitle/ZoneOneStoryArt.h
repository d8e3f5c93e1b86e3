#ifndef TESTS_SUPPORT_MKTITLE_ZONEONESTORYART_H
#define TESTS_SUPPORT_MKTITLE_ZONEONESTORYART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// Zone 1's guards story, once the zone has its first four areas (the bedroom, the hall,
// the back room, the wardrobes): six areas are added, counted from 0:
//   4: the tall guard, "GateBack", "GateBackGuard", "sensorboxRight", "sensorboxBackGate";
//   5: the practice "Target" ("ArcheryTarget") and the hanging "TargetH";
//   6: "DinnerTable", "DinnerBell" (3 taps), "GuardsAnim", "Apple", "Cake", "ChickenFact",
//      "ChickenPTT", "Brick", "HorseflyPTT";
//   7: "Recipe", the rubbable "Cauldron", the "Triplets", "kitchenSensorBox", the store
//      room's door "SDor", the door to area 9, the spawn point "Tamsra_1";
//   8: the pantry "MeatPant", "ShelvedGarlic", barrels "b0" to "b3" (the carrot, the
//      mouse diagram, a rune stone, nothing), the rune stones;
//   9: a way back to the kitchen.
void AddZoneOneStoryAreas(std::vector<content::LevelArena>& areas);

// Their art (one animation under the style table's "Triplets") and every clip and sound of the two
// quests, as tones (a clip another writer gives keeps its own).
bool WriteZoneOneStoryContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
