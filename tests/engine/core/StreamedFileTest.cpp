/*
 * Exercises StreamedFile on chunk files that ChunkFileWriter builds from a ChunkFile description.
 * The reader works in one of two modes. With no slots, or at least one slot per chunk, it holds
 * the whole file and hands out pointers to the stored bytes. With fewer slots than chunks it holds
 * only the header, the table and the static block, and reads each chunk into a reference-counted
 * slot when asked. Each test writes bytes under the fixture's Root(), loads them with a slot
 * count, then checks what LoadChunk and ReleaseChunk return and which diagnostics were printed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <zlib.h>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/core/StreamedFile.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/ChunkFileWriter.h"

using content::Bytes;
using content::ChunkFile;
using content::ChunkFileWriter;
using hv::StreamedFile;

namespace {

// Gives deterministic, seed-dependent bytes so each chunk's contents differ; for example seed 1
// gives 131 at index 0 and 131+56+1=188 at index 8.
Bytes Pattern(uint32_t seed, size_t size)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>((seed * 131u + i * 7u + (i >> 3)) & 0xFF);
    return b;
}

// Twelve chunks of different sizes (chunk 3 has no data) and a static block.
ChunkFile Sample(bool compressed)
{
    // Chunk i holds 40+23*i bytes, so chunk 0 has 40 and chunk 11 has 293; the tests rely on these
    // sizes, on the word 0x100+i and on the 20-byte static block.
    ChunkFile f;
    f.compressed = compressed;
    for (uint32_t i = 0; i < 12; ++i) {
        content::ChunkFileChunk c;
        c.word = 0x100u + i;
        c.data = Pattern(i, 40 + 23 * i);
        // Chunk 3 still gets pattern bytes but is flagged as having none, so every test expects a
        // null pointer for it.
        c.noData = i == 3;
        f.chunks.push_back(c);
    }
    f.staticBlock = Pattern(99, 20);
    return f;
}

// Returns an empty Bytes when zlib fails, so the caller's equality check fails instead of reading
// garbage; the resize shows any short output as a mismatch.
Bytes Inflate(uint8_t const* p, uint32_t stored, size_t expected)
{
    Bytes out(expected);
    uLongf size = expected;
    if (uncompress(out.data(), &size, p, stored) != Z_OK)
        return Bytes();
    out.resize(size);
    return out;
}

::testing::AssertionResult HoldsBytes(uint8_t const* p, Bytes const& expected)
{
    if (p == nullptr)
        return ::testing::AssertionFailure() << "null chunk";
    // Reads expected.size() bytes from p, so the caller must pass a pointer to at least that many
    // bytes.
    if (memcmp(p, expected.data(), expected.size()) != 0)
        return ::testing::AssertionFailure() << "chunk bytes differ";
    return ::testing::AssertionSuccess();
}

class StreamedFileTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetDebugEcho(false);
    }

    std::string Put(std::string const& name, Bytes const& bytes)
    {
        // A failed write is reported, but the path is still returned so the test goes on and fails
        // at load.
        std::string path = Root() + "/" + name;
        EXPECT_TRUE(content::WriteFile(path, bytes));
        return path;
    }

    // True when the reader's diagnostic for the path was printed since the last call.
    bool Diagnosed(std::string const& path)
    {
        bool seen = false;
        for (std::string const& line : device::DebugLines())
            seen = seen || line.rfind("StreamedFile " + path + ": ", 0) == 0;
        // Clearing afterwards means each call sees only the lines printed since the previous call,
        // including lines for other paths.
        device::ClearDebugLines();
        return seen;
    }
};

TEST_F(StreamedFileTest, WholeFileModeHandsOutTheStoredBytes)
{
    // No slots, or at least one per chunk: the whole file is read once.
    for (bool compressed : {false, true}) {
        ChunkFile f = Sample(compressed);
        Bytes bytes = ChunkFileWriter::Build(f);
        std::string path = Put("whole.render", bytes);
        // 12 equals the chunk count and 40 exceeds it; like 0, both must choose whole-file mode,
        // which reports 0 slots.
        for (uint32_t slots : {0u, 12u, 40u}) {
            SCOPED_TRACE(testing::Message() << "compressed " << compressed << ", slots " << slots);
            StreamedFile file;
            file.Load(path, slots);
            ASSERT_TRUE(file.IsLoaded());
            EXPECT_FALSE(file.IsCacheMode());
            EXPECT_EQ(file.GetCacheSlots(), 0u);
            EXPECT_EQ(file.GetName(), path);
            EXPECT_EQ(file.GetNameHash(), hv::HashString(path));
            EXPECT_EQ(file.GetImageSize(), bytes.size());
            EXPECT_EQ(file.GetChunkCount(), 12u);
            ASSERT_EQ(file.GetStaticDataSize(), f.staticBlock.size());
            EXPECT_TRUE(HoldsBytes(file.GetStaticData(), f.staticBlock));

            for (uint32_t i = 0; i < 12; ++i) {
                // In whole-file mode the pointer is the stored form, so compressed chunks have to
                // be inflated here with GetChunkStoredSize to compare.
                uint8_t* p = file.LoadChunk(i);
                EXPECT_EQ(file.GetChunkWord(i), 0x100u + i);
                if (i == 3) {
                    EXPECT_EQ(p, nullptr) << "a chunk without data";
                    continue;
                }
                ASSERT_NE(p, nullptr) << i;
                // Pointers into the image, chunks as stored.
                EXPECT_GE(p, file.GetImage());
                EXPECT_LT(p, file.GetImage() + file.GetImageSize());
                Bytes seen = compressed ? Inflate(p, file.GetChunkStoredSize(i), f.chunks[i].data.size())
                                        : Bytes(p, p + file.GetChunkStoredSize(i));
                EXPECT_EQ(seen, f.chunks[i].data) << i;
                // Whole-file mode keeps no slots, so nothing counts as loaded, yet releasing still
                // returns true.
                EXPECT_EQ(file.GetLoadedChunk(i), nullptr);
                EXPECT_TRUE(file.ReleaseChunk(i));
            }
            // Index 12 is one past the last chunk.
            EXPECT_EQ(file.LoadChunk(12), nullptr);
            EXPECT_TRUE(Diagnosed(path)) << "an index past the table is told";
        }
    }
}

TEST_F(StreamedFileTest, CacheModeReadsAndInflatesChunksOnDemand)
{
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "stored");
        ChunkFile f = Sample(compressed);
        Bytes bytes = ChunkFileWriter::Build(f);
        std::string path = Put("cache.render", bytes);
        StreamedFile file;
        // Three slots for twelve chunks forces cache mode.
        file.Load(path, 3);
        ASSERT_TRUE(file.IsLoaded());
        ASSERT_TRUE(file.IsCacheMode());
        EXPECT_EQ(file.GetCacheSlots(), 3u);
        EXPECT_EQ(file.IsCompressed(), compressed);
        // Only the header, the table and the static block are held.
        EXPECT_EQ(file.GetImageSize(), ChunkFileWriter::kHeaderSize + 12 * ChunkFileWriter::kEntrySize + 20);
        EXPECT_TRUE(HoldsBytes(file.GetStaticData(), f.staticBlock));

        for (uint32_t i = 0; i < 12; ++i) {
            uint8_t* p = file.LoadChunk(i);
            if (i == 3) {
                EXPECT_EQ(p, nullptr);
                continue;
            }
            EXPECT_TRUE(HoldsBytes(p, f.chunks[i].data)) << i;
            EXPECT_EQ(file.GetLoadedChunk(i), p);
            hv::ChunkCacheEntry* entry = nullptr;
            ASSERT_TRUE(file.FindChunk(i, entry));
            EXPECT_EQ(entry->m_uChunk, i);
            EXPECT_EQ(entry->m_uWord, 0x100u + i);
            EXPECT_EQ(entry->m_uRefCount, 1u);
            // Release returns false once the count reaches zero; the slot then stops being offered
            // by GetLoadedChunk.
            EXPECT_FALSE(file.ReleaseChunk(i)) << "the last reference";
            EXPECT_EQ(file.GetLoadedChunk(i), nullptr) << "released chunks are not handed out";
        }
        EXPECT_FALSE(Diagnosed(path));
    }
}

TEST_F(StreamedFileTest, SlotsAreReusedHighestFreeFirst)
{
    ChunkFile f = Sample(true);
    std::string path = Put("slots.render", ChunkFileWriter::Build(f));
    StreamedFile file;
    // Two slots: the first load takes slot 1 and the second takes slot 0.
    file.Load(path, 2);
    ASSERT_TRUE(file.IsCacheMode());

    uint8_t* five = file.LoadChunk(5);
    uint8_t* seven = file.LoadChunk(7);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(five, file.GetCacheEntry(1)->m_pData) << "the highest free slot first";
    EXPECT_EQ(seven, file.GetCacheEntry(0)->m_pData);
    // Both slots still hold a reference, so a third chunk has nowhere to go.
    EXPECT_EQ(file.LoadChunk(9), nullptr) << "every slot referenced";

    EXPECT_FALSE(file.ReleaseChunk(7));
    // Releasing 7 frees slot 0, the only free slot, so 9 lands at the same address.
    uint8_t* nine = file.LoadChunk(9);
    EXPECT_EQ(nine, seven) << "9 evicts 7";
    EXPECT_TRUE(HoldsBytes(nine, f.chunks[9].data));
    EXPECT_EQ(file.GetLoadedChunk(7), nullptr);
    hv::ChunkCacheEntry* entry = nullptr;
    EXPECT_FALSE(file.FindChunk(7, entry));
    // Slot 0 now holds 9 and slot 1 holds 5, both referenced, so FindChunk sets entry to null.
    EXPECT_EQ(entry, nullptr) << "no free slot left";

    // Loading a chunk that is already cached returns its slot and raises the count from 1 to 2.
    EXPECT_EQ(file.LoadChunk(5), five);
    EXPECT_EQ(file.GetCacheEntry(1)->m_uRefCount, 2u);
    // Release returns true while references remain (2 to 1), false on reaching zero, and false
    // again for a surplus release.
    EXPECT_TRUE(file.ReleaseChunk(5));
    EXPECT_FALSE(file.ReleaseChunk(5));
    EXPECT_FALSE(file.ReleaseChunk(5)) << "a surplus release";
    EXPECT_EQ(file.GetCacheEntry(1)->m_uRefCount, 0u) << "never counts below zero";
    EXPECT_FALSE(file.ReleaseChunk(7)) << "not cached";
}

TEST_F(StreamedFileTest, AReleasedChunkIsServedFromItsSlotWithoutReading)
{
    // Chunks larger than a stdio buffer, so a read after the cut below reaches the disk.
    ChunkFile f;
    for (uint32_t i = 0; i < 3; ++i) {
        content::ChunkFileChunk c;
        // Three 9000-byte chunks.
        c.data = Pattern(i, 9000);
        f.chunks.push_back(c);
    }
    Bytes bytes = ChunkFileWriter::Build(f);
    std::string path = Put("reuse.render", bytes);
    StreamedFile file;
    file.Load(path, 2);
    uint8_t* last = file.LoadChunk(2);
    ASSERT_TRUE(HoldsBytes(last, f.chunks[2].data));
    EXPECT_FALSE(file.ReleaseChunk(2));

    // Cut the file under the open reader: only a chunk already in a slot can still come back.
    ASSERT_EQ(truncate(path.c_str(), ChunkFileWriter::GetWord(bytes, ChunkFileWriter::EntryAt(1) + 8)), 0);
    // Chunk 2 was released but its slot still holds it, so it comes back without touching the
    // file.
    EXPECT_EQ(file.LoadChunk(2), last);
    EXPECT_TRUE(HoldsBytes(last, f.chunks[2].data));
    EXPECT_EQ(file.LoadChunk(1), nullptr);
    EXPECT_TRUE(Diagnosed(path)) << "a failed read is told";
    EXPECT_TRUE(HoldsBytes(file.LoadChunk(0), f.chunks[0].data)) << "data before the cut still reads";
}

TEST_F(StreamedFileTest, ARefusedChunkLeavesNoStaleSlotBehind)
{
    // One slot: chunk 0 is cached and released, then chunk 2 (damaged) is read over it.
    ChunkFile f = Sample(true);
    Bytes bytes = ChunkFileWriter::Build(f);
    // Offset of chunk 2's stored data; flipping a byte inside it breaks the compressed stream.
    uint32_t at = ChunkFileWriter::GetWord(bytes, ChunkFileWriter::EntryAt(2) + 8);
    bytes[at + 4] ^= 0xFF;
    std::string path = Put("stale.render", bytes);
    StreamedFile file;
    file.Load(path, 1);
    ASSERT_TRUE(HoldsBytes(file.LoadChunk(0), f.chunks[0].data));
    file.ReleaseChunk(0);
    // With one slot, chunk 2 is read over chunk 0's released bytes and then refused.
    EXPECT_EQ(file.LoadChunk(2), nullptr);
    EXPECT_TRUE(Diagnosed(path));
    // The refused slot must be marked empty with no references, or a later LoadChunk(0) would find
    // it and return chunk 2's ruined bytes.
    EXPECT_EQ(file.GetCacheEntry(0)->m_uChunk, hv::ChunkCacheEntry::kNoChunk);
    EXPECT_EQ(file.GetCacheEntry(0)->m_uRefCount, 0u);
    // Chunk 0's bytes were overwritten: it must be read again, not found.
    EXPECT_TRUE(HoldsBytes(file.LoadChunk(0), f.chunks[0].data));
}

TEST_F(StreamedFileTest, DamagedFilesAreRefusedBeforeUse)
{
    enum Whole { Refused, Loads };
    struct Case {
        char const* name;
        bool compressed;
        std::function<void(Bytes&)> damage;
        // Refused means the load itself fails, whatever the slot count.
        Whole whole;            // the file as a whole, in both modes
        int wholeBadChunk;      // the chunk refused in whole-file mode (-1: none)
        int cacheBadChunk;      // the chunk refused in cache mode (-1: none)
        bool cacheRefused;      // the file refused in cache mode only
    };
    using W = ChunkFileWriter;
    // Builds a damage step that writes v at byte offset at.
    auto set = [](uint32_t at, uint32_t v) { return [=](Bytes& b) { W::SetWord(b, at, v); }; };
    // Reads a chunk's offset from its table entry; entry+4 holds the size, as the cases below use.
    auto chunkAt = [](Bytes const& b, uint32_t i) { return W::GetWord(b, W::EntryAt(i) + 8); };
    // Whole-file mode never inflates and ignores the slot capacity, so stream damage and capacity
    // limits show up only in cache mode. For example, a capacity of 40+23*10=270 still fits chunk
    // 10 but not chunk 11, which holds 293 bytes.
    Case const cases[] = {
        {"shorter than the header", false, [](Bytes& b) { b.resize(30); }, Refused, -1, -1, false},
        {"empty", false, [](Bytes& b) { b.clear(); }, Refused, -1, -1, false},
        {"chunk count past the file", false, set(W::kChunkCountAt, 0x10000000u), Refused, -1, -1, false},
        {"chunk count wraps the table size", false, set(W::kChunkCountAt, 0x15555556u), Refused, -1, -1, false},
        {"table offset past the file", false, set(W::kTableOffsetAt, 0x7FFFFFF0u), Refused, -1, -1, false},
        {"no table offset", false, set(W::kTableOffsetAt, 0), Refused, -1, -1, false},
        {"static block past the file", false, set(W::kStaticSizeAt, 100000u), Refused, -1, -1, false},
        {"static offset wraps", false, set(W::kStaticOffsetAt, 0xFFFFFFF0u), Refused, -1, -1, false},
        {"slot memory beyond reason", false, set(W::kSlotCapacityAt, 0x7FFFFFFFu), Loads, -1, -1, true},
        {"chunk offset past the file", false, set(W::EntryAt(2) + 8, 0x00100000u), Loads, 2, 2, false},
        {"chunk size past the file", false, set(W::EntryAt(11) + 4, 0x1000u), Loads, 11, 11, false},
        {"chunk offset wraps with its size", false,
         [=](Bytes& b) { W::SetWord(b, W::EntryAt(2) + 8, 0xFFFFFF00u); W::SetWord(b, W::EntryAt(2) + 4, 0x200u); },
         Loads, 2, 2, false},
        {"stored chunk larger than a slot", false,
         [=](Bytes& b) { W::SetWord(b, W::kSlotCapacityAt, 40 + 23 * 10); }, Loads, -1, 11, false},
        {"compressed chunk stream damaged", true, [=](Bytes& b) { b[chunkAt(b, 4) + 3] ^= 0x5A; }, Loads, -1, 4, false},
        {"compressed chunk cut short", true, set(W::EntryAt(6) + 4, 5), Loads, -1, 6, false},
        {"compressed chunk inflates past its slot", true,
         [=](Bytes& b) { W::SetWord(b, W::kSlotCapacityAt, 40 + 23 * 10); }, Loads, -1, 11, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh, undamaged sample and reuses the same file name.
        Bytes bytes = ChunkFileWriter::Build(Sample(c.compressed));
        c.damage(bytes);
        std::string path = Put("damaged.render", bytes);
        // 0 slots tests whole-file mode; 2 slots tests cache mode.
        for (uint32_t slots : {0u, 2u}) {
            SCOPED_TRACE(testing::Message() << "slots " << slots);
            // Drops messages left over from earlier iterations so Diagnosed sees only this load.
            device::ClearDebugLines();
            StreamedFile file;
            file.Load(path, slots);
            // A file refused in cache mode alone still loads in whole-file mode.
            bool refused = c.whole == Refused || (slots != 0 && c.cacheRefused);
            int bad = slots == 0 ? c.wholeBadChunk : c.cacheBadChunk;
            EXPECT_EQ(file.IsLoaded(), !refused);
            if (refused) {
                EXPECT_TRUE(Diagnosed(path));
                EXPECT_EQ(file.GetImage(), nullptr);
                EXPECT_EQ(file.GetStaticData(), nullptr);
                EXPECT_EQ(file.GetChunkCount(), 0u);
                for (uint32_t i = 0; i < 12; ++i) {
                    EXPECT_EQ(file.LoadChunk(i), nullptr);
                    EXPECT_FALSE(file.ReleaseChunk(i));
                    EXPECT_EQ(file.GetLoadedChunk(i), nullptr);
                }
                continue;
            }
            // Damage confined to one chunk passes the load and is only caught when that chunk is
            // read.
            EXPECT_FALSE(Diagnosed(path)) << "nothing is told before a chunk is asked for";
            for (uint32_t i = 0; i < 12; ++i) {
                // Chunk 3 has no data and returns null in any file.
                if (i == 3)
                    continue;
                uint8_t* p = file.LoadChunk(i);
                if (static_cast<int>(i) == bad) {
                    EXPECT_EQ(p, nullptr) << i;
                    EXPECT_TRUE(Diagnosed(path)) << i;
                } else {
                    EXPECT_NE(p, nullptr) << i;
                    EXPECT_FALSE(Diagnosed(path)) << i;
                }
                // Releasing each chunk keeps the two cache slots free; otherwise the third load
                // would fail for lack of a slot.
                file.ReleaseChunk(i);
            }
        }
    }
}

TEST_F(StreamedFileTest, AMissingFileLeavesAnEmptyObject)
{
    std::string path = Root() + "/missing.render";
    for (uint32_t slots : {0u, 4u}) {
        StreamedFile file;
        file.Load(path, slots);
        EXPECT_FALSE(file.IsLoaded());
        // A failed load still records the name it was given.
        EXPECT_EQ(file.GetName(), path);
        EXPECT_TRUE(Diagnosed(path));
        EXPECT_EQ(file.LoadChunk(0), nullptr);
        EXPECT_FALSE(file.ReleaseChunk(0));
        EXPECT_EQ(file.GetLoadedChunk(0), nullptr);
        // A non-null starting value shows that FindChunk clears entry even when nothing is loaded.
        hv::ChunkCacheEntry* entry = reinterpret_cast<hv::ChunkCacheEntry*>(1);
        EXPECT_FALSE(file.FindChunk(0, entry));
        EXPECT_EQ(entry, nullptr);
    }
}

TEST_F(StreamedFileTest, UnloadEmptiesAndLoadStartsAfresh)
{
    ChunkFile f = Sample(false);
    std::string first = Put("a.render", ChunkFileWriter::Build(f));
    f.chunks.resize(2);
    // The second file has two chunks, and its chunk 0 is 9 new bytes instead of 40.
    f.chunks[0].data = Pattern(500, 9);
    std::string second = Put("b.render", ChunkFileWriter::Build(f));

    StreamedFile file;
    file.Load(first, 2);
    ASSERT_NE(file.LoadChunk(0), nullptr);
    file.Unload();
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.LoadChunk(0), nullptr);
    // Unload drops the slots as well as the image.
    EXPECT_EQ(file.GetCacheEntry(0), nullptr);

    // Loading again (even over a loaded object) reads the new file, not cached chunks.
    file.Load(first, 2);
    ASSERT_NE(file.LoadChunk(0), nullptr);
    // Chunk 0 of the first file is still referenced here; the new load must discard it, since its
    // data is stale under the same index.
    file.Load(second, 1);
    // One slot for two chunks is cache mode.
    EXPECT_TRUE(file.IsCacheMode());
    EXPECT_TRUE(HoldsBytes(file.LoadChunk(0), f.chunks[0].data));
    EXPECT_EQ(file.GetChunkCount(), 2u);
}

TEST_F(StreamedFileTest, ReferenceCountNeverGoesBelowZero)
{
    StreamedFile file;
    // Release on the file itself returns true only while references remain, and the count stops at
    // zero.
    EXPECT_FALSE(file.Release());
    file.AddRef();
    file.AddRef();
    EXPECT_TRUE(file.Release());
    EXPECT_FALSE(file.Release());
    EXPECT_FALSE(file.Release());
    EXPECT_EQ(file.GetRefCount(), 0u);
}

} // namespace
