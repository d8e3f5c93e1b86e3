/*
 * Fixed-size word records, zeroed on construction. Their text fields are filled from strings cut
 * at whole UTF-8 characters and are read back up to their first zero byte.
 */
#include "framework/extras/CYOStoreData.h"

#include <cstring>

namespace hvfw {

CYOStoreData::CYOStoreData()
{
    std::memset(this, 0, sizeof(*this));
}

void CYOStoreData::CutUtf8(std::string const& text, char* out, size_t size)
{
    size_t n = text.size() < size ? text.size() : size;
    // A cut before a continuation byte would split the character it belongs to.
    if (n < text.size()) {
        // Example: "café" is 5 bytes. Cut to 4, byte 4 is a continuation byte, so n drops to 3 and
        // only "caf" is kept.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0u) == 0x80u)
            --n;
    }
    // The whole field is zeroed first, so nothing from an earlier, longer text remains.
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), n);
}

void CYOStoreData::SetWord(std::string const& text)
{
    CutUtf8(text, m_acWord, kWordBytes);
}

void CYOStoreData::SetAudio(std::string const& text)
{
    CutUtf8(text, m_acAudio, kAudioBytes);
}

std::string CYOStoreData::GetWord() const
{
    // strnlen stops at the field's end, because a full field has no terminating zero.
    return std::string(m_acWord, strnlen(m_acWord, kWordBytes));
}

std::string CYOStoreData::GetAudio() const
{
    return std::string(m_acAudio, strnlen(m_acAudio, kAudioBytes));
}

} // namespace hvfw
