#ifndef TESTS_SUPPORT_MKTITLE_ZONEFIVEENDART_H
#define TESTS_SUPPORT_MKTITLE_ZONEFIVEENDART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"

namespace mktitle {

// The sequences the castle's last two stories hold or play on the shared castle objects
// (the triplets, the flagstone, the dirt pile, the doors, the chest, the bookshelf and its
// slots, the cursed charms); played ones (more than one frame) are marked.
struct ZoneFiveEndSequence {
    char const* name;
    bool played;
};
std::vector<ZoneFiveEndSequence> ZoneFiveEndSequences();

// Area 2: the cushion with the blue book under it and the three shelf slots; area 6: the
// chest key. Nothing for other zones or areas. left is the area's left edge.
void AppendZoneFiveEndEntries(std::vector<content::LevelEntry>& out, int zone, int area, int left);

// "ItemsZone5End" (the library's and the trophy room's world items) and every clip and
// sound of the castle's last two stories.
bool WriteZoneFiveEndContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
