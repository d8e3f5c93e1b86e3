#ifndef HV_CORE_STREAMEDFILE_H
#define HV_CORE_STREAMEDFILE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChunkCacheEntry.h"
#include "engine/core/NoCopy.h"

namespace hv {

class SCOPEDHVFILE;

// A container of a header, a static block, a chunk table and chunks, read without
// holding the whole file when that is too big.
//
// Whole-file mode (no slots, or at least one slot per chunk) reads the file once and
// hands out pointers into it; chunks come as stored. Cache mode keeps only the header,
// table and static block, leaves the file open and reads chunks on demand into a fixed
// number of slots, inflating zlib chunks; a released chunk stays in its slot until the
// slot is needed for another one.
//
// Everything is checked before it is used: a file whose header, table or static block
// does not fit is refused whole (the object stays empty), and a chunk whose data does
// not fit the file or its slot is refused on its own, with a diagnostic either way.
class StreamedFile : public NoCopy
{
public:
    static constexpr uint32_t kHeaderSize = 44;
    static constexpr uint32_t kTableEntrySize = 12;
    static constexpr uint32_t kCompressionZlib = 1;
    // More slot memory than the device has: a header asking for it is damaged.
    static constexpr uint64_t kMaxSlotMemory = 64u * 1024u * 1024u;

    StreamedFile();
    ~StreamedFile() override;

    // Opens the file with that many cache slots. A file that cannot be read or is
    // refused leaves the object empty: no image, no file, every chunk null.
    void Load(std::string const& path, uint32_t slots);
    // Frees the image and the slots and closes the file.
    void Unload();

    // The chunk's bytes, or null: an index outside the table, a chunk without data, a
    // refused chunk, or (cache mode) every slot in use. Cache mode counts a reference.
    uint8_t* LoadChunk(uint32_t index);
    // Drops one reference; true while references remain. Whole-file mode: true.
    bool ReleaseChunk(uint32_t index);
    // The cached chunk's bytes while it is referenced, else null (always null in
    // whole-file mode); counts nothing.
    uint8_t* GetLoadedChunk(uint32_t index) const;
    // True with entry set to the slot holding the chunk; otherwise false with entry set
    // to the highest free slot, or null when every slot is referenced (or in whole-file
    // mode).
    bool FindChunk(uint32_t index, ChunkCacheEntry*& entry);

    void AddRef() { ++m_uRefCount; }
    // True while references remain; never counts below zero.
    bool Release();

    bool IsLoaded() const { return m_pImage != nullptr; }
    bool IsCacheMode() const { return m_uCacheSlots != 0; }
    std::string const& GetName() const { return m_sName; }
    uint32_t GetNameHash() const { return m_uNameHash; }
    uint32_t GetRefCount() const { return m_uRefCount; }
    uint32_t GetCacheSlots() const { return m_uCacheSlots; }
    uint32_t GetSlotCapacity() const { return m_uSlotCapacity; }
    bool IsCompressed() const { return m_uCompression == kCompressionZlib; }

    // The file as read: all of it in whole-file mode, the part up to the end of the
    // header, table and static block in cache mode.
    uint8_t const* GetImage() const { return m_pImage.get(); }
    uint32_t GetImageSize() const { return m_uImageSize; }
    // The static block, or null when the file has none.
    uint8_t const* GetStaticData() const;
    uint32_t GetStaticDataSize() const { return m_uStaticOffset != 0 ? m_uStaticSize : 0; }
    uint32_t GetChunkCount() const { return m_uChunkCount; }
    // The table's fields of a chunk; 0 outside the table.
    uint32_t GetChunkWord(uint32_t index) const;
    uint32_t GetChunkStoredSize(uint32_t index) const;
    // The slot's record (tests and the cache's owner look at it); null outside.
    ChunkCacheEntry const* GetCacheEntry(uint32_t slot) const;

private:
    struct TableEntry {
        uint32_t word;
        uint32_t size;
        uint32_t offset;
    };

    // Reads the header fields and checks that the header, table and static block lie
    // inside the file; false refuses the file.
    bool ReadHeader(uint8_t const* header, uint32_t fileLength);
    // Checks the table and static positions against the image just read (the offsets
    // stay offsets: they are resolved on access).
    bool FixupStaticData();
    TableEntry GetTableEntry(uint32_t index) const;
    // The chunk's table entry when its data lies inside the file; false (with a
    // diagnostic) otherwise, and for a chunk without data (no diagnostic).
    bool CheckChunk(uint32_t index, TableEntry& entry) const;
    // Reads (and inflates) the chunk into the slot; false leaves the slot empty.
    bool ReadChunk(uint32_t index, TableEntry const& entry, ChunkCacheEntry& slot);
    int32_t FindSlot(uint32_t index) const;
    bool LoadWhole(uint32_t fileLength);
    bool LoadCache(uint32_t fileLength);

    std::string m_sName;
    uint32_t m_uNameHash;
    uint32_t m_uRefCount;
    uint32_t m_uCacheSlots;
    std::unique_ptr<uint8_t[]> m_pImage;
    uint32_t m_uImageSize;
    std::unique_ptr<SCOPEDHVFILE> m_pFile;
    std::unique_ptr<uint8_t[]> m_pSlotBuffers;
    std::unique_ptr<uint8_t[]> m_pStaging;
    std::vector<ChunkCacheEntry> m_Entries;
    uint32_t m_uSlotCapacity;

    // From the header.
    uint32_t m_uFileLength;
    uint32_t m_uCompression;
    uint32_t m_uChunkCount;
    uint32_t m_uTableOffset;
    uint32_t m_uStaticSize;
    uint32_t m_uStaticOffset;
};

} // namespace hv

#endif
