/*
 * Loads a chunked container file either whole or as a small image of header, table and static
 * block plus an on-demand chunk cache, and hands out chunk pointers. Load reads and checks the
 * header, picks the mode, reads the image, then checks the offsets again against what was read.
 * Any failure ends in Unload, which leaves IsLoaded false. In cache mode LoadChunk goes through
 * FindChunk and FindSlot to reuse or claim a slot, and through CheckChunk and ReadChunk to fill
 * it. Each LoadChunk is paired with a ReleaseChunk so that the slot can be claimed again.
 */
#include "engine/core/StreamedFile.h"

#include <algorithm>
#include <new>

#include <zlib.h>

#include "engine/core/FileSystem.h"
#include "engine/core/HashString.h"
#include "engine/core/SCOPEDHVFILE.h"

namespace hv {

namespace {

char const kReader[] = "StreamedFile";

// Little-endian whatever the host's order: the bytes 01 02 03 04 give 0x04030201.
uint32_t WordAt(uint8_t const* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Header fields, by byte offset.
enum : uint32_t {
    kCompressionField = 8,
    kChunkCountField = 12,
    kTableOffsetField = 16,
    kSlotCapacityField = 24,
    kStaticSizeField = 28,
    kStaticOffsetField = 32,
};

} // namespace

StreamedFile::StreamedFile()
    : m_uNameHash(0), m_uRefCount(0), m_uCacheSlots(0), m_uImageSize(0), m_uSlotCapacity(0),
      m_uFileLength(0), m_uCompression(0), m_uChunkCount(0), m_uTableOffset(0), m_uStaticSize(0),
      m_uStaticOffset(0)
{
}

StreamedFile::~StreamedFile()
{
    Unload();
}

void StreamedFile::Load(std::string const& path, uint32_t slots)
{
    // Unload comes first so that a second Load drops the previous image, slots and file before
    // anything new is read.
    Unload();
    m_uCacheSlots = slots;
    m_sName = path;
    m_uNameHash = HashString(path);

    // The file object goes into a unique_ptr, so the file is closed on every early return that
    // does not move it into m_pFile.
    std::unique_ptr<SCOPEDHVFILE> file(new SCOPEDHVFILE());
    if (!file->OpenForReading(kReader, path, true))
        return;

    uint32_t length = file->GetLength();
    uint8_t header[kHeaderSize];
    if (length < kHeaderSize || FileSystem::FileRead(header, 1, kHeaderSize, file->Get()) != kHeaderSize) {
        FileDiagnostic(kReader, m_sName, "shorter than its %u-byte header", kHeaderSize);
        return;
    }
    // Unload undoes the header fields that ReadHeader has already stored before it refused the
    // file.
    if (!ReadHeader(header, length)) {
        Unload();
        return;
    }
    // A cache as large as the file would only copy it piece by piece.
    if (m_uCacheSlots >= m_uChunkCount)
        m_uCacheSlots = 0;

    // The file stays open in cache mode, because chunks are read later. LoadWhole also reads
    // through it.
    m_pFile = std::move(file);
    bool loaded = m_uCacheSlots == 0 ? LoadWhole(length) : LoadCache(length);
    if (!loaded || !FixupStaticData())
        Unload();
}

bool StreamedFile::ReadHeader(uint8_t const* header, uint32_t fileLength)
{
    m_uFileLength = fileLength;
    m_uCompression = WordAt(header + kCompressionField);
    m_uChunkCount = WordAt(header + kChunkCountField);
    m_uTableOffset = WordAt(header + kTableOffsetField);
    m_uSlotCapacity = WordAt(header + kSlotCapacityField);
    m_uStaticSize = WordAt(header + kStaticSizeField);
    m_uStaticOffset = WordAt(header + kStaticOffsetField);

    // The sum is taken in 64 bits because in 32 bits a table at 0xFFFFFFF0 with 2 entries (24
    // bytes) would wrap to a small end and pass the check.
    uint64_t tableEnd = static_cast<uint64_t>(m_uTableOffset) + uint64_t(kTableEntrySize) * m_uChunkCount;
    // A table offset of 0 would overlap the header, so it is refused whenever there are chunks.
    if (m_uChunkCount != 0 && (m_uTableOffset == 0 || tableEnd > fileLength)) {
        FileDiagnostic(kReader, m_sName, "chunk table of %u entries at %u does not fit the file (%u bytes)",
                       m_uChunkCount, m_uTableOffset, fileLength);
        return false;
    }
    // An offset of 0 means the file has no static block, so its size is not checked.
    if (m_uStaticOffset != 0 && static_cast<uint64_t>(m_uStaticOffset) + m_uStaticSize > fileLength) {
        FileDiagnostic(kReader, m_sName, "static block of %u bytes at %u does not fit the file (%u bytes)",
                       m_uStaticSize, m_uStaticOffset, fileLength);
        return false;
    }
    return true;
}

bool StreamedFile::LoadWhole(uint32_t fileLength)
{
    // nothrow turns a failed allocation into a diagnostic and a refused file instead of an
    // exception.
    m_pImage.reset(new (std::nothrow) uint8_t[fileLength]);
    if (m_pImage == nullptr) {
        FileDiagnostic(kReader, m_sName, "no memory for %u bytes", fileLength);
        return false;
    }
    m_uImageSize = fileLength;
    // Reading the header moved the read position, so the file is rewound before the whole file is
    // read again.
    FileSystem::FileRewind(m_pFile->Get());
    uint32_t got = FileSystem::FileRead(m_pImage.get(), 1, fileLength, m_pFile->Get());
    if (got != fileLength) {
        FileDiagnostic(kReader, m_sName, "read %u of %u bytes", got, fileLength);
        return false;
    }
    return true;
}

bool StreamedFile::LoadCache(uint32_t fileLength)
{
    // The image is what the table and the static block need: the header, the table
    // and the static block, whichever ends last (the writer puts the static block last).
    uint64_t imageSize = kHeaderSize;
    // With a 40-byte static block at 100 and a 3-entry table at 44 (ending at 80), the image is
    // 140 bytes.
    imageSize = std::max<uint64_t>(imageSize, uint64_t(m_uTableOffset) + uint64_t(kTableEntrySize) * m_uChunkCount);
    if (m_uStaticOffset != 0)
        imageSize = std::max<uint64_t>(imageSize, uint64_t(m_uStaticOffset) + m_uStaticSize);
    // ReadHeader has put both inside the file.
    m_uImageSize = static_cast<uint32_t>(std::min<uint64_t>(imageSize, fileLength));

    // In 64 bits a damaged slot capacity cannot wrap the product; kMaxSlotMemory bounds the
    // product before it is allocated.
    uint64_t slotMemory = uint64_t(m_uCacheSlots) * m_uSlotCapacity;
    if (slotMemory > kMaxSlotMemory) {
        FileDiagnostic(kReader, m_sName, "%u slots of %u bytes are more than a cache may hold",
                       m_uCacheSlots, m_uSlotCapacity);
        return false;
    }

    m_pImage.reset(new (std::nothrow) uint8_t[m_uImageSize]);
    // Staging holds a chunk's compressed bytes before they are inflated into its slot, so it needs
    // the size of one slot.
    m_pStaging.reset(new (std::nothrow) uint8_t[m_uSlotCapacity]);
    m_pSlotBuffers.reset(new (std::nothrow) uint8_t[static_cast<size_t>(slotMemory)]);
    if (m_pImage == nullptr || m_pStaging == nullptr || m_pSlotBuffers == nullptr) {
        FileDiagnostic(kReader, m_sName, "no memory for the cache");
        return false;
    }

    FileSystem::FileRewind(m_pFile->Get());
    uint32_t got = FileSystem::FileRead(m_pImage.get(), 1, m_uImageSize, m_pFile->Get());
    if (got != m_uImageSize) {
        FileDiagnostic(kReader, m_sName, "read %u of %u bytes", got, m_uImageSize);
        return false;
    }

    m_Entries.assign(m_uCacheSlots, ChunkCacheEntry());
    // All slots share one buffer: slot i starts i * m_uSlotCapacity bytes in. The entries start
    // out holding no chunk and no references.
    for (uint32_t i = 0; i < m_uCacheSlots; ++i)
        m_Entries[i].m_pData = m_pSlotBuffers.get() + size_t(i) * m_uSlotCapacity;
    return true;
}

bool StreamedFile::FixupStaticData()
{
    // Offsets stay offsets (a pointer does not fit a file's 32-bit field); this only
    // makes sure everything they name is inside what was read.
    uint64_t tableEnd = uint64_t(m_uTableOffset) + uint64_t(kTableEntrySize) * m_uChunkCount;
    uint64_t staticEnd = m_uStaticOffset != 0 ? uint64_t(m_uStaticOffset) + m_uStaticSize : 0;
    // In whole-file mode the image is the whole file, so this repeats ReadHeader's checks. In
    // cache mode it confirms that the computed image size covers both parts.
    if (m_pImage == nullptr || tableEnd > m_uImageSize || staticEnd > m_uImageSize) {
        FileDiagnostic(kReader, m_sName, "table or static block outside the %u bytes read", m_uImageSize);
        return false;
    }
    return true;
}

void StreamedFile::Unload()
{
    // The name, its hash, the reference count and the slot count are kept, so GetName still names
    // a file that was refused.
    m_pImage.reset();
    m_uImageSize = 0;
    m_pFile.reset();
    m_pSlotBuffers.reset();
    m_pStaging.reset();
    m_Entries.clear();
    m_uSlotCapacity = 0;
    m_uFileLength = 0;
    m_uCompression = 0;
    m_uChunkCount = 0;
    m_uTableOffset = 0;
    m_uStaticSize = 0;
    m_uStaticOffset = 0;
}

StreamedFile::TableEntry StreamedFile::GetTableEntry(uint32_t index) const
{
    // Each entry is three words (data word, stored size, offset). The caller must ensure the image
    // is loaded and the index is below the chunk count.
    uint8_t const* p = m_pImage.get() + m_uTableOffset + size_t(index) * kTableEntrySize;
    return TableEntry{WordAt(p), WordAt(p + 4), WordAt(p + 8)};
}

bool StreamedFile::CheckChunk(uint32_t index, TableEntry& entry) const
{
    if (index >= m_uChunkCount) {
        FileDiagnostic(kReader, m_sName, "chunk %u asked for, the file has %u", index, m_uChunkCount);
        return false;
    }
    entry = GetTableEntry(index);
    // A zero offset marks a chunk without data. That case is a normal outcome, so it is refused
    // without a diagnostic.
    if (entry.offset == 0)
        return false;
    if (uint64_t(entry.offset) + entry.size > m_uFileLength) {
        FileDiagnostic(kReader, m_sName, "chunk %u: %u bytes at %u pass the end of the file (%u bytes)", index,
                       entry.size, entry.offset, m_uFileLength);
        return false;
    }
    // The size is compared with the slot in cache mode only, because whole-file mode hands out
    // pointers into the image and has no slot. For a zlib chunk this size is the compressed size,
    // which must fit the staging buffer.
    if (m_uCacheSlots != 0 && entry.size > m_uSlotCapacity) {
        FileDiagnostic(kReader, m_sName, "chunk %u: %u stored bytes do not fit a slot of %u", index, entry.size,
                       m_uSlotCapacity);
        return false;
    }
    return true;
}

bool StreamedFile::ReadChunk(uint32_t index, TableEntry const& entry, ChunkCacheEntry& slot)
{
    // Whatever the slot held is being overwritten: it must not be found again.
    slot.m_uChunk = ChunkCacheEntry::kNoChunk;
    slot.m_uWord = 0;

    bool zipped = m_uCompression == kCompressionZlib;
    uint8_t* target = zipped ? m_pStaging.get() : slot.m_pData;
    FILE* file = m_pFile->Get();
    // An origin of 0 seeks from the start of the file, so the table's offset is taken as absolute.
    if (FileSystem::FileSeek(file, static_cast<int32_t>(entry.offset), 0) != 0 ||
        FileSystem::FileRead(target, 1, entry.size, file) != entry.size) {
        FileDiagnostic(kReader, m_sName, "chunk %u: cannot read %u bytes at %u", index, entry.size, entry.offset);
        return false;
    }
    if (zipped) {
        // uncompress gets the slot's capacity as its output limit. A chunk that inflates to more
        // bytes is refused, because uncompress then does not return Z_OK.
        uLongf inflated = m_uSlotCapacity;
        int result = uncompress(slot.m_pData, &inflated, m_pStaging.get(), entry.size);
        if (result != Z_OK) {
            FileDiagnostic(kReader, m_sName, "chunk %u does not inflate into %u bytes (zlib %d)", index,
                           m_uSlotCapacity, result);
            return false;
        }
    }
    return true;
}

int32_t StreamedFile::FindSlot(uint32_t index) const
{
    // An empty slot's marker is never a chunk index: the table cannot be that long.
    if (index >= m_uChunkCount)
        return -1;
    // A linear scan, so the cost of a lookup grows with the slot count, not with the chunk count.
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i].m_uChunk == index)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool StreamedFile::FindChunk(uint32_t index, ChunkCacheEntry*& entry)
{
    entry = nullptr;
    if (m_uCacheSlots == 0 || !IsLoaded())
        return false;
    int32_t found = FindSlot(index);
    if (found >= 0) {
        entry = &m_Entries[found];
        return true;
    }
    // The search runs from the last slot down. A free slot may still hold an earlier released
    // chunk, which is then overwritten.
    for (size_t i = m_Entries.size(); i-- > 0;) {
        if (m_Entries[i].m_uRefCount == 0) {
            entry = &m_Entries[i];
            break;
        }
    }
    return false;
}

uint8_t* StreamedFile::LoadChunk(uint32_t index)
{
    if (!IsLoaded())
        return nullptr;
    TableEntry entry;
    if (m_uCacheSlots == 0)
        return CheckChunk(index, entry) ? m_pImage.get() + entry.offset : nullptr;

    ChunkCacheEntry* slot = nullptr;
    // A hit also revives a released chunk whose slot still holds it (its count goes from 0 to 1)
    // without reading the file again.
    if (FindChunk(index, slot)) {
        ++slot->m_uRefCount;
        return slot->m_pData;
    }
    // A null slot means every slot is referenced, so the chunk cannot be loaded until one is
    // released.
    if (slot == nullptr || !CheckChunk(index, entry) || !ReadChunk(index, entry, *slot))
        return nullptr;
    // The slot records the chunk index and its word only after a successful read, so a failed read
    // leaves the slot free.
    slot->m_uChunk = index;
    slot->m_uWord = entry.word;
    slot->m_uRefCount = 1;
    return slot->m_pData;
}

bool StreamedFile::ReleaseChunk(uint32_t index)
{
    if (!IsLoaded())
        return false;
    if (m_uCacheSlots == 0)
        return true;
    int32_t found = FindSlot(index);
    if (found < 0)
        return false;
    ChunkCacheEntry& slot = m_Entries[found];
    // A surplus release leaves the count at 0 rather than wrapping it.
    if (slot.m_uRefCount == 0)
        return false;
    --slot.m_uRefCount;
    // At 0 the slot keeps its chunk, and FindChunk may hand the slot out for another chunk.
    return slot.m_uRefCount > 0;
}

uint8_t* StreamedFile::GetLoadedChunk(uint32_t index) const
{
    if (m_uCacheSlots == 0 || !IsLoaded())
        return nullptr;
    int32_t found = FindSlot(index);
    // A chunk whose count is 0 may be overwritten at any time, so it is reported as not loaded.
    if (found < 0 || m_Entries[found].m_uRefCount == 0)
        return nullptr;
    return m_Entries[found].m_pData;
}

bool StreamedFile::Release()
{
    // A release without a matching AddRef leaves the count at 0 instead of wrapping it to the
    // maximum.
    if (m_uRefCount == 0)
        return false;
    --m_uRefCount;
    return m_uRefCount > 0;
}

uint8_t const* StreamedFile::GetStaticData() const
{
    // The static block is a pointer into the image, so it stays valid only until the next Unload
    // or Load.
    return m_uStaticOffset != 0 && IsLoaded() ? m_pImage.get() + m_uStaticOffset : nullptr;
}

uint32_t StreamedFile::GetChunkWord(uint32_t index) const
{
    return IsLoaded() && index < m_uChunkCount ? GetTableEntry(index).word : 0;
}

uint32_t StreamedFile::GetChunkStoredSize(uint32_t index) const
{
    return IsLoaded() && index < m_uChunkCount ? GetTableEntry(index).size : 0;
}

ChunkCacheEntry const* StreamedFile::GetCacheEntry(uint32_t slot) const
{
    // After an Unload the slot list is empty, so every slot gives null.
    return slot < m_Entries.size() ? &m_Entries[slot] : nullptr;
}

} // namespace hv
