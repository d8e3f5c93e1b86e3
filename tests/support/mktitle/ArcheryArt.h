#ifndef TESTS_SUPPORT_MKTITLE_ARCHERYART_H
#define TESTS_SUPPORT_MKTITLE_ARCHERYART_H

#include <string>
#include <vector>

#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The archery activity's animations: the arrow and its guide dots, the charms and wisps,
// the target at its three heights with its rings, the tally's sparkle.
const std::vector<content::PlaceholderAnimDesc>& ArcheryAnimations();

// Writes them into the title's AnimData folder, and the activity's clips, effects and
// fanfares as tones (a clip another list has already written is left alone).
bool WriteArcheryArt(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
