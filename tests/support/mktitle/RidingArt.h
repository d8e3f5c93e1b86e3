#ifndef TESTS_SUPPORT_MKTITLE_RIDINGART_H
#define TESTS_SUPPORT_MKTITLE_RIDINGART_H

#include <string>
#include <vector>

#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The riding activity: the two scrolling background tiles, the heads-up display with
// its progress meter, the jump button, the runner (whose "Jump" collision box rises
// off the ground and comes down) and the tally board.
const std::vector<content::PlaceholderAnimDesc>& RidingAnimations();

// Its voice clips, effects and the number and time clips its tally reads, as tones;
// a clip the title's own list already holds is left as that list wrote it.
bool WriteRidingAudio(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
