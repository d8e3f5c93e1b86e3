#ifndef TESTS_SUPPORT_CONTENT_CHUNKFILEWRITER_H
#define TESTS_SUPPORT_CONTENT_CHUNKFILEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/content/Content.h"

// Writes streamed chunk files: a 44-byte header, the chunk table (12 bytes an entry),
// the static block, then each chunk's data in table order. The mirror of the engine's
// streamed file reader.
namespace content {

struct ChunkFileChunk {
    uint32_t word = 0;  // kept with the chunk by the reader, not interpreted
    Bytes data;         // the chunk as a user sees it (deflated when the file is compressed)
    bool noData = false; // written with data offset 0 and nothing stored
};

struct ChunkFile {
    bool compressed = false; // every chunk a zlib stream
    std::vector<ChunkFileChunk> chunks;
    Bytes staticBlock;       // empty: the header says there is none
    // 0: the largest chunk, stored or inflated (what one cache slot must hold).
    uint32_t slotCapacity = 0;
    // Header words the reader does not look at (bytes 0-7 and 36-43).
    uint32_t tag[2] = {0x4B4E4843u, 1u};
    uint32_t trailer[2] = {0u, 0u};
};

class ChunkFileWriter {
public:
    static constexpr uint32_t kHeaderSize = 44;
    static constexpr uint32_t kEntrySize = 12;
    // Header fields by byte offset, for tests that damage a file.
    static constexpr uint32_t kCompressionAt = 8;
    static constexpr uint32_t kChunkCountAt = 12;
    static constexpr uint32_t kTableOffsetAt = 16;
    static constexpr uint32_t kBufferSizeAAt = 20;
    static constexpr uint32_t kSlotCapacityAt = 24;
    static constexpr uint32_t kStaticSizeAt = 28;
    static constexpr uint32_t kStaticOffsetAt = 32;

    static Bytes Build(ChunkFile const& file);
    static bool Write(std::string const& path, ChunkFile const& file);

    // Where a table entry's fields start (word, stored size, data offset).
    static uint32_t EntryAt(uint32_t index) { return kHeaderSize + index * kEntrySize; }
    // Overwrites the little-endian word at a byte offset of a built file.
    static void SetWord(Bytes& bytes, uint32_t at, uint32_t value);
    static uint32_t GetWord(Bytes const& bytes, uint32_t at);
};

} // namespace content

#endif
