#ifndef GAME_JOURNAL_JOURNALDIALOGUE_H
#define GAME_JOURNAL_JOURNALDIALOGUE_H

#include <cstdint>
#include <string>

namespace game {

// The journal's clips, by place. Places 3 and 18 are kept but never spoken.
class JournalDialogue {
public:
    enum Clip : uint32_t {
        eTutorial1 = 0,
        eTutorial2 = 1,
        eTutorial3 = 2,
        eUnused3 = 3,
        eFactsAllFound = 4,
        eLocked = 5,
        eZone1Locked = 6, // zones 2 to 5 follow; also the fallback
        eFactsHint1 = 11,
        eFactsHint2 = 12,
        eModeIntro = 13,
        eDiagramsAllDone = 14,
        eDiagramsHint1 = 15,
        eDiagramsHint2 = 16,
        ePickerLocked = 17,
        eUnused18 = 18,
        ePickerIntro = 19,
        eBackSfx = 20,
        eSelectSfx = 21,
        eClickSfx = 22,
        kClipCount = 23,
    };

    JournalDialogue();

    std::string const& operator[](uint32_t clip) const { return m_asClips[clip < kClipCount ? clip : 0]; }

private:
    std::string m_asClips[kClipCount];
};

} // namespace game

#endif
