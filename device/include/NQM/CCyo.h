#pragma once
// The current player's parent-made word list, read from
// <root>/Players/<id>/WordList.txt when the list is made (see device/README.md). A list
// that is missing, damaged, of another curriculum type, or asked for with no player
// signed in is not loaded: it answers 0, empty texts and false.
#include <cstdint>
#include <glibmm/ustring.h>
#include <memory>

#include "NQM/NQMTypes.h"

namespace NQM {

// Which curriculum a list serves; the parent-made spelling list is 0.
enum tCyoCurricType : uint32_t {
    kCyoCurricWords = 0,
};

// A word's progress as the platform keeps it; other values may be stored and are kept.
enum tCyoStatus : uint32_t {
    kCyoNotMastered = 0,
    kCyoMastered = 1,
};

class CCyo {
public:
    explicit CCyo(tCyoCurricType type);
    ~CCyo();

    bool IsLoaded() const;
    // Correct answers that master a word.
    uint32_t GetCompletionParameters() const;
    // Words in the list.
    uint32_t size() const;
    // The word's text and its audio clip's name; empty past the end.
    Glib::ustring GetValue(unsigned long index) const;
    Glib::ustring GetAudio(unsigned long index) const;
    // kCyoNotMastered past the end.
    tCyoStatus GetStatus(unsigned long index) const;
    // Kept in the list and written to its file at once; false past the end, for a list
    // not loaded, or when the file cannot be written (the list keeps the new status).
    bool SetStatus(unsigned long index, tCyoStatus status);
    // The list's identifier.
    Glib::ustring GetID() const;

private:
    CCyo(CCyo const&) = delete;
    CCyo& operator=(CCyo const&) = delete;

    struct List;
    std::unique_ptr<List> m_pList; // null: not loaded
    tPlayerID m_iPlayer;
};

} // namespace NQM
