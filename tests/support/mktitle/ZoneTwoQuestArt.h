#ifndef TESTS_SUPPORT_MKTITLE_ZONETWOQUESTART_H
#define TESTS_SUPPORT_MKTITLE_ZONETWOQUESTART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// Zone 2 has six areas of this width.
constexpr int kZoneTwoAreaWidth = 512;
constexpr int kZoneTwoAreas = 6;
// The areas' left and right edges, for the zone's level.
std::vector<int> ZoneTwoAreaEdges();
// Zone 2's quest agents: the areas' own, and the global arena's (wisps, weeds, the bush,
// the walnut tree, the targets, the facts and diagrams).
void AddZoneTwoQuestAgents(int zone, content::LevelArena& global, std::vector<content::LevelArena>& areas);
// Their art and every clip and sound the zone's quests say.
bool WriteZoneTwoQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
