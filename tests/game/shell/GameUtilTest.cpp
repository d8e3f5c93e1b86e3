// Number, letter and duration clips, letter pictures and the word filter.
#include "src/common/activity/shared/GameUtil.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/HashString.h"
#include "tests/game/shell/NarrationFixture.h"

namespace {

using game::GameUtil;
using Clips = std::vector<std::string>;

// Returns the alert clip as a std::string, so EXPECT_EQ compares text rather than pointers and the
// value can sit in a Clips list beside plain clip names.
std::string Alert()
{
    return GameUtil::kAlertClip;
}

// Each number from 0 to 99 and each whole hundred up to 900 has a clip, named by a three-digit
// zero-padded number after the CANM or CANE prefix (so 42 becomes CANM042 or CANE042). The second
// argument picks between the two prefixes.
TEST(GameUtilTest, NumberClipsCoverUnitsAndWholeHundreds)
{
    struct Case {
        uint32_t n;
        char const* middle;
        char const* end;
    };
    Case const cases[] = {
        {0, "CANM000", "CANE000"},
        {7, "CANM007", "CANE007"},
        {42, "CANM042", "CANE042"},
        {99, "CANM099", "CANE099"},
        {100, "CANM100", "CANE100"},
        {200, "CANM200", "CANE200"},
        {500, "CANM500", "CANE500"},
        {900, "CANM900", "CANE900"},
        // No clip between the hundreds and past the last one: the alert sound.
        {101, nullptr, nullptr},
        {150, nullptr, nullptr},
        {899, nullptr, nullptr},
        {901, nullptr, nullptr},
        {1000, nullptr, nullptr},
        {0xFFFFFFFFu, nullptr, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.n);
        // A null entry in the table stands for the alert clip, so both uncovered numbers and
        // covered ones go through one comparison.
        EXPECT_EQ(GameUtil::NumberToSoundStringNa(c.n, false), c.middle != nullptr ? c.middle : Alert());
        EXPECT_EQ(GameUtil::NumberToSoundStringNa(c.n, true), c.end != nullptr ? c.end : Alert());
    }
    // The names outlive the call.
    char const* first = GameUtil::NumberToSoundStringNa(3, true);
    // If every result came from one reused buffer, this call would turn first into CANE004, and
    // the check below would fail.
    GameUtil::NumberToSoundStringNa(4, true);
    EXPECT_STREQ(first, "CANE003");
}

// A covered text gives an empty string and an uncovered one gives the alert clip. The
// single-letter lookup accepts either case and looks only at the first character ("Bee", "thx").
// The group lookup needs an exact lowercase pair ("TH", "thx" and "t" fail). '@', '[', '`' and '{'
// sit just outside the two letter ranges.
TEST(GameUtilTest, LetterClipsCoverLettersAndListedGroups)
{
    struct Case {
        char const* text;
        bool letter; // CharToSoundStringNa covers it
        bool group;  // LettersToSoundStringNa covers it
    };
    Case const cases[] = {
        {"b", true, false},
        {"Bee", true, false},
        {"A", true, false},
        {"Z", true, false},
        {"a", true, false},
        {"z", true, false},
        {"th", true, true},
        {"aw", true, true},
        {"ck", true, true},
        {"nd", true, true},
        // Just outside the letters, case-sensitive groups, near misses.
        {"@", false, false},
        {"[", false, false},
        {"`", false, false},
        {"{", false, false},
        {"3", false, false},
        {"\xC3\xA9", false, false},
        {"", false, false},
        {nullptr, false, false},
        {"TH", true, false},
        {"wh", true, false},
        {"thx", true, false},
        {"t", true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(GameUtil::CharToSoundStringNa(c.text), c.letter ? std::string() : Alert());
        EXPECT_EQ(GameUtil::LettersToSoundStringNa(c.text), c.group ? std::string() : Alert());
    }
    // Has 38 entries, which is the count the exhaustive pair scan below must reach.
    char const* const groups[] = {"th", "ch", "sh", "sn", "pl", "cl", "fl", "sl", "gl", "tw", "tr", "gr", "cr",
                                  "dr", "st", "sp", "sk", "sw", "ld", "nk", "nt", "mp", "ng", "sc", "ck", "ll",
                                  "nd", "ss", "ai", "ea", "ee", "oa", "oi", "ou", "ow", "or", "ar", "aw"};
    for (char const* group : groups)
        EXPECT_STREQ(GameUtil::LettersToSoundStringNa(group), "") << group;
    // No other pair of letters has a clip.
    int pairs = 0;
    // Tries all 676 lowercase pairs. The count of 38 matches the list above, so no pair outside it
    // has a clip; "wh", which has a picture, is among those without one.
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            char const pair[] = {a, b, '\0'};
            pairs += GameUtil::LettersToSoundStringNa(pair)[0] == '\0' ? 1 : 0;
        }
    }
    EXPECT_EQ(pairs, 38);
}

// CharToSeq returns the hash of a picture name: X_Upper, X_Lower, XY_Digraph or XY_Blend, with the
// letters uppercased and H added when highlighted. Anything else gets the unhighlighted A_Lower
// hash.
TEST(GameUtilTest, LetterPicturesByNameAndHighlight)
{
    struct Case {
        char const* text;
        char const* plain;
        char const* highlighted;
    };
    Case const cases[] = {
        {"A", "A_Upper", "A_UpperH"},
        {"Z", "Z_Upper", "Z_UpperH"},
        {"q", "Q_Lower", "Q_LowerH"},
        {"a", "A_Lower", "A_LowerH"},
        {"sh", "SH_Digraph", "SH_DigraphH"},
        {"wh", "WH_Digraph", "WH_DigraphH"},
        {"oa", "OA_Digraph", "OA_DigraphH"},
        {"sn", "SN_Blend", "SN_BlendH"},
        {"nd", "ND_Blend", "ND_BlendH"},
        // No picture: the plain lowercase a, whatever the highlight.
        {"qu", "A_Lower", "A_Lower"},
        {"SH", "A_Lower", "A_Lower"},
        {"ck", "A_Lower", "A_Lower"},
        {"3", "A_Lower", "A_Lower"},
        {"", "A_Lower", "A_Lower"},
        {nullptr, "A_Lower", "A_Lower"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(GameUtil::CharToSeq(c.text, false), hv::HashString(c.plain));
        EXPECT_EQ(GameUtil::CharToSeq(c.text, true), hv::HashString(c.highlighted));
    }
    // Exactly 81 texts of one or two printable characters have a picture.
    uint32_t const none = hv::HashString("A_Lower");
    // Counts with the highlight on, so lowercase a itself (A_LowerH) is told apart from the
    // fallback, which stays A_Lower.
    int pictures = 0;
    for (int a = 0x20; a < 0x7F; ++a) {
        // b runs 0 first and then 0x20 to 0x7E. With b at 0 the text is one character, so single
        // characters and all printable pairs are both covered.
        for (int b = 0; b < 0x7F; b = b == 0 ? 0x20 : b + 1) {
            char const text[] = {static_cast<char>(a), static_cast<char>(b), '\0'};
            pictures += GameUtil::CharToSeq(text, true) != none ? 1 : 0;
        }
    }
    EXPECT_EQ(pictures, 81);
}

// Only three-letter words count, written either all lowercase or all uppercase. Other lengths,
// null, mixed case and non-letter bytes never match.
TEST(GameUtilTest, WordFilter)
{
    struct Case {
        char const* text;
        bool bad;
    };
    Case const cases[] = {
        {"ass", true},  {"ASS", true},   {"sex", true},  {"SEX", true},    {"wtf", true},
        {"Ass", false}, {"aSS", false},  {"asS", false},                   // mixed case
        {"as", false},  {"asss", false}, {"", false},    {nullptr, false}, // other lengths
        {"cat", false}, {"DOG", false},  {"sun", false}, {"a s", false},   {"as\xC3", false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(GameUtil::IsBadWord(c.text), c.bad) << (c.text != nullptr ? c.text : "(null)");

    // 35 words, each in both spellings and only in those.
    int words = 0;
    // text[3] stays zero, so each of the 17,576 lowercase triples is a terminated string.
    char text[4] = {};
    for (text[0] = 'a'; text[0] <= 'z'; ++text[0]) {
        for (text[1] = 'a'; text[1] <= 'z'; ++text[1]) {
            for (text[2] = 'a'; text[2] <= 'z'; ++text[2]) {
                if (!GameUtil::IsBadWord(text))
                    continue;
                ++words;
                // Subtracting 32 turns an ASCII lowercase letter into its uppercase form.
                char const upper[] = {static_cast<char>(text[0] - 32), static_cast<char>(text[1] - 32),
                                      static_cast<char>(text[2] - 32), '\0'};
                // Only the first letter is raised, the least mixed case, and it must still not
                // match.
                char const mixed[] = {upper[0], text[1], text[2], '\0'};
                EXPECT_TRUE(GameUtil::IsBadWord(upper)) << upper;
                EXPECT_FALSE(GameUtil::IsBadWord(mixed)) << mixed;
            }
        }
    }
    EXPECT_EQ(words, 35);
}

// Gets m_seq, the narration sequence, and Queued(), the clip names queued on it, from
// NarrationTest.
class GameUtilSeqTest : public NarrationTest {};

TEST_F(GameUtilSeqTest, DurationsInSecondsAreQueuedAsNarration)
{
    struct Case {
        uint32_t seconds;
        Clips clips;
    };
    // The seconds split into minutes and leftover seconds, and a part that is zero is skipped.
    // After the minutes' number comes CANA0309 when it is 1, otherwise CANA0310. After the
    // seconds' number comes CANA0311 when it is 1, otherwise CANA0312. For 0xFFFFFFFF, 4294967295
    // / 60 = 71582788 remainder 15; that count of minutes has no clip, hence alert, CANA0310,
    // CANM015, CANA0312.
    Case const cases[] = {
        {0, {}},
        {1, {"CANM001", "CANA0311"}},
        {59, {"CANM059", "CANA0312"}},
        {60, {"CANM001", "CANA0309"}},
        {61, {"CANM001", "CANA0309", "CANM001", "CANA0311"}},
        {120, {"CANM002", "CANA0310"}},
        {125, {"CANM002", "CANA0310", "CANM005", "CANA0312"}},
        {6000, {"CANM100", "CANA0310"}},
        {12000 + 7, {"CANM200", "CANA0310", "CANM007", "CANA0312"}},
        {54000, {"CANM900", "CANA0310"}},
        // Minutes without a clip of their own are said by the alert sound, in place.
        {6060, {Alert(), "CANA0310"}},
        {54060 + 5, {Alert(), "CANA0310", "CANM005", "CANA0312"}},
        {0xFFFFFFFFu, {Alert(), "CANA0310", "CANM015", "CANA0312"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.seconds);
        GameUtil::SeqReadTimeNa(c.seconds, m_seq);
        EXPECT_EQ(Queued(), c.clips);
        // Clears the sequence so the next case's Queued() holds only its own clips.
        m_seq.Empty();
    }
}

} // namespace
