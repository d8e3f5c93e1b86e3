#ifndef TESTS_SUPPORT_MKTITLE_JOURNALART_H
#define TESTS_SUPPORT_MKTITLE_JOURNALART_H

#include <string>
#include <vector>

#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

// Where the journal's placeholder art puts things, in layout pixels (480 x 272; the
// handheld shows 80..400 x 16..256).
struct JournalLayout {
    static const int kIconWidth = 64, kIconHeight = 32;
    // Item button i (0 to 19): the left page holds 0 to 9, the right page 10 to 19, two
    // columns of five each.
    static int IconX(int i);
    static int IconY(int i);
    static const int kBackX = 100, kBackY = 32;       // "Back"
    static const int kBackMoxaX = 420, kBackMoxaY = 40; // "BackMoxa", on the tablet only
    static const int kFactsX = 170, kFactsY = 136;
    static const int kDiagramsX = 310, kDiagramsY = 136;
    static const int kBackwardX = 120, kBackwardY = 240;
    static const int kForwardX = 360, kForwardY = 240;
};

// "JournalHUD" (the spread in both skins and the HUD's buttons, each at its own size),
// "JournalIcons" (a picture per fact and diagram, the markers), "JournalBackButton".
content::TileAnimDesc JournalHUDArt();
content::TileAnimDesc JournalIconsArt();
content::TileAnimDesc JournalBackButtonArt();
content::PlaceholderAnimDesc JournalWispsArt();

// The journal's animations, its dialogue, the 143 fact clips and its sounds.
bool WriteJournalContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
