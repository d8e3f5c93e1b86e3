/*
 * Builds streamed chunk files in memory. Build first stores each chunk, deflated when the file is
 * compressed, and works out the slot capacity from them. It then fixes the offsets of header,
 * table, static block and data before writing them in that same order, so each offset matches
 * where its bytes land. SetWord and GetWord patch and read little-endian words of a built file and
 * skip bytes past its end.
 */
#include "tests/support/content/ChunkFileWriter.h"

#include <algorithm>

#include <zlib.h>

namespace content {

namespace {

Bytes Deflate(Bytes const& data)
{
    // compressBound gives the worst-case output size. On a failed compress the chunk is stored
    // empty, with size 0.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress(out.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK)
        return Bytes();
    out.resize(size);
    return out;
}

} // namespace

Bytes ChunkFileWriter::Build(ChunkFile const& file)
{
    uint32_t count = static_cast<uint32_t>(file.chunks.size());
    std::vector<Bytes> stored;
    uint32_t capacity = 0;
    for (ChunkFileChunk const& c : file.chunks) {
        stored.push_back(c.noData ? Bytes() : file.compressed ? Deflate(c.data) : c.data);
        if (!c.noData)
            capacity = std::max<uint32_t>(capacity, static_cast<uint32_t>(std::max(stored.back().size(), c.data.size())));
    }
    // A nonzero slotCapacity replaces the derived value, even when it is smaller than a chunk.
    if (file.slotCapacity != 0)
        capacity = file.slotCapacity;

    uint32_t tableOffset = kHeaderSize;
    // Example: 3 chunks put the table at 44 and the static block at 44 + 36 = 80. A 10-byte static
    // block then puts the data at 90.
    uint32_t staticOffset = tableOffset + count * kEntrySize;
    uint32_t dataOffset = staticOffset + static_cast<uint32_t>(file.staticBlock.size());

    Bytes out;
    PutU32(out, file.tag[0]);
    PutU32(out, file.tag[1]);
    PutU32(out, file.compressed ? 1u : 0u);
    PutU32(out, count);
    PutU32(out, tableOffset);
    PutU32(out, capacity); // both buffer sizes: one slot's worth
    PutU32(out, capacity);
    PutU32(out, static_cast<uint32_t>(file.staticBlock.size()));
    PutU32(out, file.staticBlock.empty() ? 0u : staticOffset);
    PutU32(out, file.trailer[0]);
    PutU32(out, file.trailer[1]);

    for (uint32_t i = 0; i < count; ++i) {
        PutU32(out, file.chunks[i].word);
        PutU32(out, static_cast<uint32_t>(stored[i].size()));
        // noData chunks are stored empty, so they get size 0 and offset 0, and dataOffset does not
        // advance.
        PutU32(out, file.chunks[i].noData ? 0u : dataOffset);
        dataOffset += static_cast<uint32_t>(stored[i].size());
    }
    PutBytes(out, file.staticBlock.data(), file.staticBlock.size());
    for (Bytes const& s : stored)
        PutBytes(out, s.data(), s.size());
    return out;
}

bool ChunkFileWriter::Write(std::string const& path, ChunkFile const& file)
{
    return WriteFile(path, Build(file));
}

void ChunkFileWriter::SetWord(Bytes& bytes, uint32_t at, uint32_t value)
{
    // A word that runs past the end is only partly written.
    for (uint32_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t ChunkFileWriter::GetWord(Bytes const& bytes, uint32_t at)
{
    uint32_t v = 0;
    // Missing bytes read as zero.
    for (uint32_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return v;
}

} // namespace content
