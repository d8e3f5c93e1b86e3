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

// The clips, the sounds and the animations above.
bool WriteGardenQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
