// The parent-made word list file.
#include "WordListStore.h"

#include <glib.h>

#include <cstdio>
#include <sstream>

#include "AtomicFile.h"
#include "DeviceState.h"
#include "NQM/NQMTypes.h"
#include "PlainFile.h"

namespace device {

namespace {

// Lists hold tens of words; anything near this is not a list.
const size_t kMaxWordListBytes = 256 * 1024;


// A text that reads back as written: no line break, no NUL, UTF-8, and (inside a
// word's line) no tab.
bool Writable(const std::string& text, bool tabAllowed)
{
    // The identifier's line is taken whole by Parse, so only it may hold a tab; in a word's line a
    // tab would split the fields.
    return text.find_first_of(tabAllowed ? "\r\n" : "\t\r\n") == std::string::npos &&
           text.find('\0') == std::string::npos && g_utf8_validate(text.data(), text.size(), nullptr);
}

} // namespace

std::mutex& WordListStore::Mutex()
{
    // Made once and never deleted, so the lock still works for a caller during static destruction
    // at exit.
    static std::mutex* s_pMutex = new std::mutex;
    return *s_pMutex;
}

std::string WordListStore::Path(int32_t player)
{
    return PlayerFolder(player) + "/WordList.txt";
}

bool WordListStore::Parse(const std::string& text, WordList& out, std::string& why)
{
    // On failure out may keep the words read before the bad line; Read clears them.
    out = WordList();
    if (!g_utf8_validate(text.data(), text.size(), nullptr)) {
        why = "not UTF-8 text";
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        why = "holds a NUL byte";
        return false;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool blankSeen = false;
    while (std::getline(in, line)) {
        ++number;
        // getline drops only the "\n", so a "\r\n" ending leaves the "\r" to drop here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 1) {
            out.id = line;
            continue;
        }
        if (number == 2) {
            if (!ParsePlainU32(line, out.completion)) {
                why = "line 2: the completion parameter is not a number";
                return false;
            }
            continue;
        }
        // A blank line ends the words: any word line after it fails below.
        if (line.empty()) {
            blankSeen = true;
            continue;
        }
        // For "cat\tcat01\t2", tab1 is 3 and tab2 is 9, giving text "cat", audio "cat01" and
        // status 2; a missing second tab or a third one fails.
        size_t const tab1 = line.find('\t');
        size_t const tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        WordList::Word word;
        if (blankSeen || tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos ||
            line.find('\r') != std::string::npos ||
            !ParsePlainU32(line.substr(tab2 + 1), word.status)) {
            why = "line " + std::to_string(number) + ": not a word (text, audio and status, tab-separated)";
            return false;
        }
        word.text = line.substr(0, tab1);
        word.audio = line.substr(tab1 + 1, tab2 - tab1 - 1);
        out.words.push_back(word);
    }
    // Fewer than two lines means an empty text or an identifier alone.
    if (number < 2) {
        why = "no identifier and completion lines";
        return false;
    }
    if (out.id.find('\r') != std::string::npos) {
        why = "line 1: a carriage return inside the identifier";
        return false;
    }
    return true;
}

bool WordListStore::Format(const WordList& list, std::string& out)
{
    if (!Writable(list.id, true))
        return false;
    std::string text = list.id + "\n" + std::to_string(list.completion) + "\n";
    for (const WordList::Word& w : list.words) {
        if (!Writable(w.text, false) || !Writable(w.audio, false))
            return false;
        text += w.text + "\t" + w.audio + "\t" + std::to_string(w.status) + "\n";
    }
    // out is changed only on success, never left half-built.
    out.swap(text);
    return true;
}

bool WordListStore::Read(int32_t player, WordList& out)
{
    out = WordList();
    if (!NQM::IsValidPlayer(player))
        return false;
    std::string text;
    // Any result other than Read returns false here without a report.
    if (ReadPlainFile(Path(player), text, kMaxWordListBytes) != PlainFileRead::Read)
        return false;
    std::string why;
    if (!Parse(text, out, why)) {
        ReportDeviceFile(Path(player), why + "; no word list");
        // Parse may have left some words in out; a failed read gives an empty list.
        out = WordList();
        return false;
    }
    return true;
}

bool WordListStore::Write(int32_t player, const WordList& list)
{
    std::string text;
    // The player's folders are made before the file is opened in them.
    if (!NQM::IsValidPlayer(player) || !Format(list, text) || !MakeFolders(PlayerFolder(player)))
        return false;
    FILE* f = fopenAtomic(Path(player).c_str(), "w");
    if (f == nullptr)
        return false;
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        // On a short write the handle goes to fabandonAtomic instead of fcloseAtomic.
        fabandonAtomic(f);
        return false;
    }
    return fcloseAtomic(f) == 0;
}

bool WriteWordList(int32_t player, const WordList& list)
{
    // The free functions take the store's one lock, so reads and writes from different threads do
    // not interleave.
    std::lock_guard<std::mutex> lock(WordListStore::Mutex());
    return WordListStore::Write(player, list);
}

bool ReadWordList(int32_t player, WordList& list)
{
    std::lock_guard<std::mutex> lock(WordListStore::Mutex());
    return WordListStore::Read(player, list);
}

bool ParseWordList(const std::string& text, WordList& list)
{
    std::string why;
    // The reason is discarded; callers learn only whether the text is a list.
    return WordListStore::Parse(text, list, why);
}

bool FormatWordList(const WordList& list, std::string& text)
{
    return WordListStore::Format(list, text);
}

} // namespace device
