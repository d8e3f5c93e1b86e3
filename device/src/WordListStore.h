#pragma once
// A player's parent-made word list file: <root>/Players/<id>/WordList.txt, UTF-8 text:
// the list's identifier on the first line, its completion parameter (decimal) on the
// second, then one word a line: text, audio name and status (decimal), separated by
// tabs. Lines end in "\n" (a "\r" before it is dropped); blank lines after the words
// are ignored. A file that breaks any of this is no list at all, so a rewrite never
// drops what it could not read.
#include <cstdint>
#include <mutex>
#include <string>

#include "device/Device.h"

namespace device {

class WordListStore {
public:
    static std::mutex& Mutex();
    static std::string Path(int32_t player);
    // False, with the reason, when the text is not a word list.
    static bool Parse(const std::string& text, WordList& out, std::string& why);
    // False when a text cannot be written in the format (a tab or a line break in it,
    // or not UTF-8).
    static bool Format(const WordList& list, std::string& out);
    // False (reported on the debug output, unless simply missing) when the player has no
    // list that can be read.
    static bool Read(int32_t player, WordList& out);
    // Written atomically; false for no player or when it cannot be stored.
    static bool Write(int32_t player, const WordList& list);
};

} // namespace device
