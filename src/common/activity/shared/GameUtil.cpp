/*
 * Maps numbers, letters and letter pairs to clip names and animation sequence hashes, and filters
 * three-letter words. Number clip names are built once into a static table indexed 0 to 100, then
 * the hundreds 200 to 900. Letter lookups compare against fixed lowercase lists of blends,
 * digraphs and clip-only pairs. Anything the tables do not cover maps to the alert clip.
 * SeqReadTimeNa pairs number clips with unit clips and passes them to the narration helper.
 */
#include "src/common/activity/shared/GameUtil.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "src/common/activity/shared/NarrationSeqItem.h"

namespace game {

char const* const GameUtil::kAlertClip = "L_QUIL_AlertSfx_6";

namespace {

// Letter pairs that have both a picture and a clip: blends, then digraphs.
char const* const kBlends[] = {"sn", "pl", "cl", "fl", "sl", "gl", "tw", "tr", "gr", "cr", "dr",
                               "st", "sp", "sk", "sw", "ld", "nk", "nt", "mp", "ng", "nd"};
char const* const kDigraphs[] = {"sh", "ch", "th", "ai", "ea", "ee", "oa"};
// "wh" has a picture but no clip; these have a clip but no picture.
char const* const kPictureOnly = "wh";
char const* const kClipOnly[] = {"sc", "ck", "ll", "ss", "oi", "ou", "ow", "or", "ar", "aw"};

char const* const kBadWords[] = {"ass", "bum", "poo", "pee", "sex", "tit", "cum", "jiz", "fag", "fuk", "fck", "fuc",
                                 "fux", "sht", "dik", "dic", "kok", "cok", "coc", "hoe", "pis", "nob", "kkk", "nig",
                                 "wtf", "wop", "cun", "vag", "xxx", "sod", "git", "gyp", "fap", "jap", "sux"};

// Index layout: 0 to 100 sit at their own index and the hundreds follow, e.g. Index(300) = 100 + 3
// - 1 = 102, giving 109 slots in all.
const uint32_t kLastCounted = 100;
const uint32_t kLastHundred = 900;
const uint32_t kHundreds = kLastHundred / 100 - 1; // 200 to 900

// Every number clip name, built once; the helpers hand out pointers into it.
class NumberClips {
public:
    NumberClips()
    {
        for (uint32_t n = 0; n <= kLastHundred; ++n) {
            int const index = Index(n);
            if (index < 0)
                continue;
            // "%03u" pads the number, so 42 becomes "CANM042": seven characters plus the
            // terminator fill the 8-byte slot.
            std::snprintf(m_aNames[0][index], sizeof m_aNames[0][index], "CANM%03u", static_cast<unsigned>(n));
            std::snprintf(m_aNames[1][index], sizeof m_aNames[1][index], "CANE%03u", static_cast<unsigned>(n));
        }
    }

    char const* Name(uint32_t n, bool end) const
    {
        int const index = Index(n);
        // A number outside the table, such as 150 or 1000, gets the alert clip.
        return index < 0 ? GameUtil::kAlertClip : m_aNames[end ? 1 : 0][index];
    }

private:
    static int Index(uint32_t n)
    {
        if (n <= kLastCounted)
            return static_cast<int>(n);
        // A number between the hundreds, e.g. 250, fails the n % 100 test and gets -1.
        if (n <= kLastHundred && n % 100 == 0)
            return static_cast<int>(kLastCounted + n / 100 - 1);
        return -1;
    }

    char m_aNames[2][kLastCounted + 1 + kHundreds][8];
};

// Exact, case-sensitive match against each entry.
template <size_t N>
bool IsOneOf(char const* text, char const* const (&list)[N])
{
    for (char const* entry : list) {
        if (std::strcmp(text, entry) == 0)
            return true;
    }
    return false;
}

// Only the ASCII ranges count; every other byte is neither case.
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
char ToUpper(char c)
{
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char ToLower(char c)
{
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Upper(char const* text)
{
    std::string out(text);
    for (char& c : out)
        c = ToUpper(c);
    return out;
}

// The sequence name of the text without its highlight mark; empty when it has none.
std::string SequenceName(char const* text)
{
    // A single letter maps by its case: "Q" gives "Q_Upper", "q" gives "Q_Lower". A single
    // non-letter gives empty.
    if (text[0] != '\0' && text[1] == '\0') {
        if (IsUpper(text[0]))
            return std::string(text) + "_Upper";
        if (IsLower(text[0]))
            return Upper(text) + "_Lower";
        return std::string();
    }
    // The lists are lowercase, so "SH" finds no sequence. "wh" gets a digraph sequence although it
    // has no clip.
    if (IsOneOf(text, kDigraphs) || std::strcmp(text, kPictureOnly) == 0)
        return Upper(text) + "_Digraph";
    if (IsOneOf(text, kBlends))
        return Upper(text) + "_Blend";
    return std::string();
}

} // namespace

GameUtil::~GameUtil()
{
}

char const* GameUtil::NumberToSoundStringNa(uint32_t n, bool end)
{
    // Built on the first call and shared by every later one.
    static NumberClips const clips;
    return clips.Name(n, end);
}

char const* GameUtil::CharToSoundStringNa(char const* text)
{
    // Only the first character is tested, so "a1" also yields empty. An empty text yields the
    // alert clip.
    return text != nullptr && (IsUpper(text[0]) || IsLower(text[0])) ? "" : kAlertClip;
}

char const* GameUtil::LettersToSoundStringNa(char const* text)
{
    if (text == nullptr)
        return kAlertClip;
    // Only exact lowercase pairs count, and "wh" is in none of these lists, so it gets the alert
    // clip.
    bool const spoken = IsOneOf(text, kBlends) || IsOneOf(text, kDigraphs) || IsOneOf(text, kClipOnly);
    return spoken ? "" : kAlertClip;
}

uint32_t GameUtil::CharToSeq(char const* text, bool highlighted)
{
    std::string const name = SequenceName(text != nullptr ? text : "");
    if (name.empty())
        return hv::HashString("A_Lower");
    // e.g. "sh" highlighted hashes "SH_DigraphH".
    return hv::HashString(highlighted ? name + "H" : name);
}

bool GameUtil::IsBadWord(char const* text)
{
    if (text == nullptr || std::strlen(text) != 3)
        return false;
    // Listed in lowercase; the all-uppercase spelling counts too, a mixed one does not.
    bool const upper = IsUpper(text[0]);
    // Zero-filled so the fourth byte terminates the copied word.
    char word[4] = {};
    for (int i = 0; i < 3; ++i) {
        // The first letter fixes the case: "ASS" passes, while "Ass" fails at its second letter.
        if (upper ? !IsUpper(text[i]) : !IsLower(text[i]))
            return false;
        word[i] = ToLower(text[i]);
    }
    return IsOneOf(word, kBadWords);
}

void GameUtil::SeqReadTimeNa(uint32_t seconds, hvfw::Sequencer& sequencer)
{
    // e.g. 125 seconds gives 2 and 5: "CANM002", "CANA0310", "CANM005", "CANA0312". 0 seconds
    // queues nothing.
    uint32_t const minutes = seconds / 60;
    uint32_t const rest = seconds % 60;
    std::vector<std::string> clips;
    if (minutes != 0) {
        clips.push_back(NumberToSoundStringNa(minutes, false));
        clips.push_back(minutes == 1 ? "CANA0309" : "CANA0310");
    }
    if (rest != 0) {
        clips.push_back(NumberToSoundStringNa(rest, false));
        clips.push_back(rest == 1 ? "CANA0311" : "CANA0312");
    }
    // An alert clip is a non-empty name, so it is queued like any other clip.
    NarrationSeqItem::AppendClips(clips, sequencer);
}

} // namespace game
