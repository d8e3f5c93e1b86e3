#ifndef GAME_JOURNAL_JOURNALMODE_H
#define GAME_JOURNAL_JOURNALMODE_H

#include <cstdint>

namespace game {

// What the journal's pages show.
enum JournalMode : uint32_t {
    eJournalModeSelection = 0, // also while the tutorial runs
    eJournalFacts = 1,
    eJournalDiagrams = 2,
    eJournalPicturePartsPicker = 3,
};

} // namespace game

#endif
