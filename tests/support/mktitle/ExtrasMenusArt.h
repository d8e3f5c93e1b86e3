#ifndef TESTS_SUPPORT_MKTITLE_EXTRASMENUSART_H
#define TESTS_SUPPORT_MKTITLE_EXTRASMENUSART_H

#include <string>
#include <vector>

#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// The badge menu, the extras menu and the music player: backgrounds laid out inside
// the part of the screen the handheld shows (80..400 x 16..256), their buttons, icons,
// markers and counters.
const std::vector<content::PlaceholderAnimDesc>& ExtrasMenusAnimations();

// Their voice clips and the ten music tracks, as tones.
bool WriteExtrasMenusAudio(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
