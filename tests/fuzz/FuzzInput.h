#ifndef TESTS_FUZZ_FUZZINPUT_H
#define TESTS_FUZZ_FUZZINPUT_H

// Takes the settings of a structured input from its front; past the end every value is 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class InputReader {
public:
    InputReader(uint8_t const* data, size_t size) : m_pData(data), m_uSize(size) {}

    uint8_t Byte()
    {
        if (m_uSize == 0)
            return 0;
        --m_uSize;
        return *m_pData++;
    }
    // Little-endian words.
    uint16_t Word16()
    {
        uint16_t const low = Byte();
        return static_cast<uint16_t>(low | (Byte() << 8));
    }
    uint32_t Word32()
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w |= static_cast<uint32_t>(Byte()) << (8 * i);
        return w;
    }
    // The next n bytes, fewer at the end.
    std::vector<uint8_t> Take(size_t n)
    {
        size_t const k = n < m_uSize ? n : m_uSize;
        std::vector<uint8_t> out(m_pData, m_pData + k);
        m_pData += k;
        m_uSize -= k;
        return out;
    }
    // Up to the next NUL byte, which is used up.
    std::string Text()
    {
        std::string t;
        while (m_uSize > 0) {
            char const c = static_cast<char>(Byte());
            if (c == '\0')
                break;
            t += c;
        }
        return t;
    }

    uint8_t const* Data() const { return m_pData; }
    size_t Size() const { return m_uSize; }

private:
    uint8_t const* m_pData;
    size_t m_uSize;
};

} // namespace fuzz

#endif
