#ifndef TESTS_SUPPORT_MKTITLE_INTERACTABLESART_H
#define TESTS_SUPPORT_MKTITLE_INTERACTABLESART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The placed objects' art: every item as it lies ("<name>_Level") and in the satchel
// ("<name>", "<name>_Pickup"), the barrel, the rune stones, and the empty art of doors
// and touchable rectangles ("NullAnimation").
const std::vector<content::PlaceholderAnimDesc>& InteractablesAnimations();

// The art, the stones' sound and lines, and the item sounds, as tones.
bool WriteInteractablesContent(const std::string& dir, std::string& error);

// The objects of area `area` (from 0) of zone `zone` (from 0), spanning left..right:
// in the first zone's first two areas items, a barrel, a rune stone each and the doors
// between them.
void AddInteractablesToArea(int zone, int area, int left, int right, std::vector<content::LevelEntry>& out);

} // namespace mktitle

#endif
