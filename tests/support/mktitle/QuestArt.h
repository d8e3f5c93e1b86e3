#ifndef TESTS_SUPPORT_MKTITLE_QUESTART_H
#define TESTS_SUPPORT_MKTITLE_QUESTART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// What zone z's area a (0-based, spanning left..right) holds for the quests' touch
// path: in zone 1's first area a character that answers its third tap.
void AppendQuestLevelEntries(std::vector<content::LevelEntry>& entries, int zone, int area, int left, int right);

// The sounds the quest base plays itself (the item-drop answers, the diagrams' return line).
bool WriteQuestContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
