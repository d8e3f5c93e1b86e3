#ifndef HVFW_EXTRAS_CYOSTOREDATA_H
#define HVFW_EXTRAS_CYOSTOREDATA_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace hvfw {

// One word of a parent-made word list, 128 bytes, the same in memory, in the quiz's
// word list and in the answer file (little-endian words, as the device keeps them).
struct CYOStoreData {
    static constexpr size_t kWordBytes = 15;
    static constexpr size_t kAudioBytes = 100;

    // Every byte zero.
    CYOStoreData();

    // The text cut to the field at a whole UTF-8 character and zero-padded: a text of
    // the field's length or more has no terminating zero.
    void SetWord(std::string const& text);
    void SetAudio(std::string const& text);
    // The field up to its first zero, or all of it.
    std::string GetWord() const;
    std::string GetAudio() const;

    // The first bytes of text that fit in size bytes without splitting a character,
    // the rest of out zero.
    static void CutUtf8(std::string const& text, char* out, size_t size);

    char m_acWord[kWordBytes];
    char m_acAudio[kAudioBytes];
    uint8_t m_uPadding;
    uint32_t m_uIndex;
    uint32_t m_uCorrectAnswers;
    // The platform's status: 0 not yet mastered, 1 mastered.
    uint32_t m_uStatus;
};

static_assert(sizeof(CYOStoreData) == 128, "a word record is 128 bytes");
static_assert(std::is_standard_layout<CYOStoreData>::value && std::is_trivially_copyable<CYOStoreData>::value,
              "records are read and written as bytes");
static_assert(offsetof(CYOStoreData, m_acWord) == 0 && offsetof(CYOStoreData, m_acAudio) == 15 &&
                  offsetof(CYOStoreData, m_uPadding) == 115 && offsetof(CYOStoreData, m_uIndex) == 116 &&
                  offsetof(CYOStoreData, m_uCorrectAnswers) == 120 && offsetof(CYOStoreData, m_uStatus) == 124,
              "the answer file's layout");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the answer file's words are little-endian");

} // namespace hvfw

#endif
