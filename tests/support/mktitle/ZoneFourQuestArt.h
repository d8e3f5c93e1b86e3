#ifndef TESTS_SUPPORT_MKTITLE_ZONEFOURQUESTART_H
#define TESTS_SUPPORT_MKTITLE_ZONEFOURQUESTART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

// Zone 4 (index 3) has nine areas of this width, then a tenth, kLaterZoneTestAreaWidth
// wide, that holds the later-zone objects (LaterZoneArt) where no quest of the zone
// dresses anything. Its background is as wide as all of them.
constexpr int kZoneFourAreaWidth = 512;
constexpr int kZoneFourAreas = 9;
constexpr int kLaterZoneTestArea = 9;
constexpr int kLaterZoneTestAreaWidth = 768;

// The area edges of zone 4's level; other zones' edges unchanged.
void ZoneFourAreaEdges(int zone, std::vector<int>& edges);

// Zone 4's quest objects of area `area` (0 to 8): the scale, grate, pillar, alcove, chair
// slot, gates, rocks, regalia, pillows, eyes, froglet, barrel, facts, diagrams, five
// targets, bread-crumb wisps and doors to the neighbouring areas. Area 0 keeps only what
// it adds beside the later-zone objects (no wisps of its own).
void AddZoneFourQuestObjects(int zone, int area, int left, int right, std::vector<content::LevelEntry>& out);

// The props' art ("InteractivesZone4", the zone's style: one sequence per state the quests name, with "RockPt",
// "Target", walk-to points and "SoundFX" markers), the arrow ("Quest1_Zone4") and the
// clips and sounds of zone 4's first two quests.
content::TileAnimDesc ZoneFourPropsArt();
bool WriteZoneFourQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
