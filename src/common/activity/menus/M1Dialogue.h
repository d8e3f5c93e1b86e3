#ifndef GAME_MENUS_M1DIALOGUE_H
#define GAME_MENUS_M1DIALOGUE_H

#include <string>

namespace game {

// The main menu's voice lines, by position. "NONE" plays nothing.
class M1Dialogue {
public:
    enum Line {
        eBadgesChosen = 0,
        eActivityChosen,
        eAdventureChosen,
        eExtrasChosen,
        eJournalChosen,
        eNone,
        eHint,
        eHintExtras,
        eHintBadges,
        eTourAdventure,
        eTourRuneStone,
        eTourActivity,
        eTourJournal,
        eTourExtras,
        eTourBadges,
        eNewExtras,
        eNewJournal,
        kLineCount
    };

    M1Dialogue();

    // The clip of a line; "NONE" for a position past the table.
    std::string const& operator[](int line) const;

private:
    std::string m_asLines[kLineCount];
};

} // namespace game

#endif
