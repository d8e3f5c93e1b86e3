#ifndef TESTS_SUPPORT_MKTITLE_ZONETHREEQUESTART_H
#define TESTS_SUPPORT_MKTITLE_ZONETHREEQUESTART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// The art every placed object of zone 3's quests wears: one 48 x 64 picture with all the
// sequences those quests play, a hotspot over the frame, "WalkTo0" and "WalkTo1" points,
// and on the targets' own sequence an aim point ("Target").
extern const char kZoneThreeQuestArt[];

// Zone 3 (index 2) has eight areas, width / 8 each after a margin that keeps the first
// area's view inside the level: their edges, and what each holds for its quests
// (the scenery, the story objects, the fifteen wish objects, wisps and targets), and the
// doors that join each area to the next.
std::vector<int> ZoneThreeAreaEdges(int width);
void AddZoneThreeQuestEntries(int zone, int area, int left, int right, std::vector<content::LevelEntry>& out);

// That art, and every clip and sound zone 3's base quest and feed-the-mother quest play.
bool WriteZoneThreeQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
