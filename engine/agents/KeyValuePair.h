#ifndef HV_AGENTS_KEYVALUEPAIR_H
#define HV_AGENTS_KEYVALUEPAIR_H

#include <cstdint>

namespace hv {

// One attribute: the key is the djb2 hash of the attribute's name. Signed
// values arrive in two's complement; each key's handler decides how to read
// the word.
struct KeyValuePair {
    uint32_t m_uKey;
    uint32_t m_uValue;
};

} // namespace hv

#endif
