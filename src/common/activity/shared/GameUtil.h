#ifndef GAME_SHELL_GAMEUTIL_H
#define GAME_SHELL_GAMEUTIL_H

#include <cstdint>

namespace hvfw {
class Sequencer;
}

namespace game {

// Clip and animation names for numbers, letters and letter groups, and the filter for
// words a child should not see spelled. Null text counts as empty.
class GameUtil {
public:
    // What the helpers name for a number or text they do not cover: an alert sound.
    static char const* const kAlertClip;

    virtual ~GameUtil();

    // "CANM042" (inside a phrase) or "CANE042" (ending one) for 0 to 100 and the whole
    // hundreds to 900; the alert clip for every other number, which has no clip.
    static char const* NumberToSoundStringNa(uint32_t n, bool end);
    // Empty when the text starts with an ASCII letter, else the alert clip.
    static char const* CharToSoundStringNa(char const* text);
    // Empty when the whole text is a letter group that has a clip, else the alert clip.
    static char const* LettersToSoundStringNa(char const* text);
    // The animation sequence that shows a letter ("q": "Q_Lower"), digraph ("sh":
    // "SH_Digraph") or blend ("sn": "SN_Blend"), with a final "H" when highlighted;
    // "A_Lower" for anything else.
    static uint32_t CharToSeq(char const* text, bool highlighted);
    // True for a listed three-letter word in all lowercase or all uppercase.
    static bool IsBadWord(char const* text);
    // Queues the narration of a duration: "two minutes five seconds". A number without
    // a clip of its own is said by the alert clip.
    static void SeqReadTimeNa(uint32_t seconds, hvfw::Sequencer& sequencer);
};

} // namespace game

#endif
