#ifndef HV_CORE_CHUNKCACHEENTRY_H
#define HV_CORE_CHUNKCACHEENTRY_H

#include <cstdint>

namespace hv {

// One cache slot of a streamed chunk file: which chunk it holds, that chunk's table
// word, where the slot's bytes are and how many users hold it. A slot whose count is 0
// may be reused, but its bytes stay valid (and findable) until it is.
class ChunkCacheEntry
{
public:
    static constexpr uint32_t kNoChunk = 0xFFFFFFFFu;

    ChunkCacheEntry() : m_uChunk(kNoChunk), m_uWord(0), m_pData(nullptr), m_uRefCount(0) {}

    uint32_t m_uChunk;    // chunk index, kNoChunk while the slot holds nothing usable
    uint32_t m_uWord;     // the table entry's first word of that chunk
    uint8_t* m_pData;     // the slot's bytes, inside the file's slot buffer block
    uint32_t m_uRefCount; // users holding the chunk
};

} // namespace hv

#endif
