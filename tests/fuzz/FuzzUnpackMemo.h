#ifndef TESTS_FUZZ_FUZZUNPACKMEMO_H
#define TESTS_FUZZ_FUZZUNPACKMEMO_H

// Include in one source of a target only: it defines zlib's uncompress for the program.
//
// A scene target builds the same fixed art for every input (the satchel, the pop-ups,
// the characters), and unpacking its textures was a fifth of an input's time. This
// uncompress answers a packed block it has unpacked before from a copy of the result,
// and otherwise asks the real one. Unpacking is a function of the packed bytes alone,
// so what an input sees is what it would see in a process of its own: a finding still
// replays from its file alone. Only whole successes are kept, up to a bound.
#include <dlfcn.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "tests/fuzz/FuzzFile.h"

namespace fuzz {

class UnpackMemo {
public:
    typedef int (*Uncompress)(Bytef*, uLongf*, Bytef const*, uLong);

    static UnpackMemo& Get()
    {
        static UnpackMemo* const memo = new UnpackMemo();
        return *memo;
    }

    int Unpack(Bytef* dest, uLongf* destLen, Bytef const* source, uLong sourceLen)
    {
        if (source == nullptr || dest == nullptr || destLen == nullptr)
            return m_Real(dest, destLen, source, sourceLen);
        std::string key(reinterpret_cast<char const*>(source), sourceLen);
        auto found = m_Unpacked.find(key);
        if (found != m_Unpacked.end() && found->second.size() <= *destLen) {
            std::memcpy(dest, found->second.data(), found->second.size());
            *destLen = static_cast<uLongf>(found->second.size());
            return Z_OK;
        }
        int const result = m_Real(dest, destLen, source, sourceLen);
        if (result == Z_OK && found == m_Unpacked.end() && m_uBytes + sourceLen + *destLen <= kMaxBytes) {
            m_uBytes += sourceLen + *destLen;
            m_Unpacked.emplace(std::move(key), std::string(reinterpret_cast<char const*>(dest), *destLen));
        }
        return result;
    }

private:
    // More than the fixed art of a title's scenes.
    static const size_t kMaxBytes = size_t(64) << 20;

    UnpackMemo() : m_Real(reinterpret_cast<Uncompress>(dlsym(RTLD_NEXT, "uncompress"))), m_uBytes(0)
    {
        Require(m_Real != nullptr);
    }

    Uncompress m_Real;
    size_t m_uBytes;
    std::unordered_map<std::string, std::string> m_Unpacked;
};

} // namespace fuzz

extern "C" int uncompress(Bytef* dest, uLongf* destLen, Bytef const* source, uLong sourceLen)
{
    return fuzz::UnpackMemo::Get().Unpack(dest, destLen, source, sourceLen);
}

#endif
