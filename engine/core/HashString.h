#ifndef HV_CORE_HASHSTRING_H
#define HV_CORE_HASHSTRING_H

// Name ids: the djb2 hash (h = h * 33 + byte from 5381), 32-bit wrap-around.
// Bytes are read as unsigned; the terminating NUL is not hashed. Everything is
// constexpr so ids can be case labels: case hv::HashString("Path"):

#include <cstdint>
#include <string>

namespace hv {

typedef uint32_t HashId;

constexpr uint32_t kHashSeed = 5381u;

constexpr uint32_t HashAppend(uint32_t h, char c)
{
    return (h << 5) + h + static_cast<unsigned char>(c);
}

// A null string is treated as empty.
constexpr uint32_t HashAppend(uint32_t h, char const* s)
{
    if (s != nullptr) {
        for (; *s != '\0'; ++s)
            h = HashAppend(h, *s);
    }
    return h;
}

constexpr uint32_t HashString(char const* s)
{
    return HashAppend(kHashSeed, s);
}

inline uint32_t HashString(std::string const& s)
{
    return HashString(s.c_str());
}

constexpr uint32_t HashBufferAppend(uint32_t h, unsigned char const* p, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        h = (h << 5) + h + p[i];
    return h;
}

constexpr uint32_t HashBuffer(unsigned char const* p, uint32_t n)
{
    return HashBufferAppend(kHashSeed, p, n);
}

} // namespace hv

#endif
