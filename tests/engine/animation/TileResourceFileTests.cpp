// The tile index and tile data files of tiled backgrounds: written by the content
// writer, read back tile by tile, and refused tile by tile when damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/animation/TileResourceFile.h"
#include "tests/engine/animation/AnimTestSupport.h"
#include "tests/support/content/TiledBackgroundWriter.h"

namespace {

using content::Bytes;
using content::Colour;
using content::TiledBackgroundWriter;

// Tests the tiled-background reader against files produced by the content writer: a picture is cut
// into 32-pixel tiles, written as an index file and a tile data file under the title's Levels
// folder, then read back through TileResourceFile. Round-trip tests compare each tile's 16-bit
// texels with the writer's own encoding, and also check tile keys, empty entries and the index
// layout. Two parameter tables damage either one tile entry or a whole file before it is written.
// A damaged tile must fail on its own without writing past the size passed, while broken files
// must leave no columns, rows or tiles. Files are always written before Initialize, which precedes
// any LoadTile.
constexpr int kResTile = 32;
// Two bytes per texel, so a decoded tile is 32 x 32 x 2 = 2048 bytes, the size every LoadTile here
// is given.
constexpr uint32_t kResTileBytes = kResTile * kResTile * 2;

// A 4 x 3 tile picture: each tile one colour, column 2 repeating column 0, and the
// tile at (3, 2) left transparent (an empty entry).
content::Image SmallPicture()
{
    content::Image image(4 * kResTile, 3 * kResTile);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            if (column == 3 && row == 2)
                continue;
            // Column 2 takes column 0's colour so the two columns encode alike; for example, row 1
            // gives (0, 80, 200, 255) in both columns, while column 1 gives (64, 80, 200, 255).
            int const c = column == 2 ? 0 : column;
            Colour const colour{uint8_t(c * 64), uint8_t(row * 80), 200, 255};
            image.FillRect(column * kResTile, row * kResTile, (column + 1) * kResTile, (row + 1) * kResTile, colour);
        }
    // A mark in one tile so its texels are not all one value.
    image.Set(5, 7, Colour{255, 255, 255, 255});
    return image;
}

// Builds the texels one tile should decode to, row by row inside the tile and left to right, using
// the writer's own Encode so the comparison does not depend on how a format packs its bits.
Bytes ExpectedTexels(content::Image const& picture, int column, int row, uint16_t format)
{
    Bytes out;
    for (int y = 0; y < kResTile; ++y)
        for (int x = 0; x < kResTile; ++x)
            content::PutU16(out, TiledBackgroundWriter::Encode(picture.At(column * kResTile + x, row * kResTile + y), format));
    return out;
}

// Sizes the buffer with compressBound and then trims it to the length compress reports; a failed
// compression is flagged without ending the test.
Bytes Deflate(Bytes const& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

class TileResourceFileTest : public AnimTest {
protected:
    std::string Levels() const { return TitleFolder() + "/Levels"; }
    void WriteBackground(std::string const& name, content::TiledBackgroundFiles const& files) const
    {
        ASSERT_TRUE(TiledBackgroundWriter::Write(Levels(), name, files));
    }
};

TEST_F(TileResourceFileTest, EveryTileReadsBackAsWritten)
{
    // The same name is rewritten on each pass, so every pass reads only the format it has just
    // written.
    for (uint16_t format : {TiledBackgroundWriter::kFormat4444, TiledBackgroundWriter::kFormat5551}) {
        content::Image const picture = SmallPicture();
        WriteBackground("Bg", TiledBackgroundWriter::Build(picture, kResTile, format));
        hv::TileResourceFile file;
        ASSERT_TRUE(file.Initialize("Bg"));
        EXPECT_TRUE(file.IsInitialized());
        EXPECT_EQ(file.GetColumns(), 4);
        EXPECT_EQ(file.GetRows(), 3);
        EXPECT_EQ(file.GetPixelFormat(), format);
        for (uint16_t row = 0; row < 3; ++row) {
            for (uint16_t column = 0; column < 4; ++column) {
                if (column == 3 && row == 2)
                    continue;
                // Pre-filling with 0xAA makes any part of the tile that LoadTile leaves unwritten
                // show up as a mismatch.
                Bytes got(kResTileBytes, 0xAA);
                ASSERT_TRUE(file.LoadTile(column, row, got.data(), kResTileBytes)) << column << "," << row;
                EXPECT_EQ(got, ExpectedTexels(picture, column, row, format)) << column << "," << row;
            }
        }
        // Column 2 repeats column 0 everywhere but in the marked tile (0, 0).
        EXPECT_NE(file.GetTileKey(0, 0), file.GetTileKey(2, 0));
        EXPECT_EQ(file.GetTileKey(0, 1), file.GetTileKey(2, 1));
        EXPECT_EQ(file.GetTileKey(0, 2), file.GetTileKey(2, 2));
        // Columns 0 and 1 differ in colour, so their keys must differ as well.
        EXPECT_NE(file.GetTileKey(0, 1), file.GetTileKey(1, 1));
    }
}

TEST_F(TileResourceFileTest, AnEmptyEntryFillsTheWholeDestinationWithZero)
{
    WriteBackground("Bg", TiledBackgroundWriter::Build(SmallPicture(), kResTile, 2));
    hv::TileResourceFile file;
    ASSERT_TRUE(file.Initialize("Bg"));
    EXPECT_EQ(file.FindTileIndexData(3, 2).m_uSize, 0u);
    // Eight spare bytes past the size passed, filled with 0xAA, catch any write beyond that size.
    Bytes got(kResTileBytes + 8, 0xAA);
    ASSERT_TRUE(file.LoadTile(3, 2, got.data(), kResTileBytes));
    EXPECT_EQ(Bytes(got.begin(), got.begin() + kResTileBytes), Bytes(kResTileBytes, 0));
    EXPECT_EQ(got[kResTileBytes], 0xAA) << "nothing past the size passed";
}

TEST_F(TileResourceFileTest, EntriesAreFoundRowAfterRow)
{
    // Ten columns: the entry of column 3 and row 2 lies at byte 12 + 8 x 23.
    content::Image picture(10 * kResTile, 3 * kResTile);
    picture.Fill(Colour{10, 20, 30, 255});
    content::TiledBackgroundFiles files = TiledBackgroundWriter::Build(picture, kResTile, 2);
    ASSERT_EQ(TiledBackgroundWriter::EntryAt(10, 3, 2), 196u);
    // Putting a distinct value in that entry's first word shows GetTileKey reads exactly there;
    // row-major order is what places (3, 2) at 196 and not (2, 3).
    animtest::PutU32At(files.index, 196, 0x12345);
    WriteBackground("Bg", files);
    hv::TileResourceFile file;
    ASSERT_TRUE(file.Initialize("Bg"));
    EXPECT_EQ(file.GetTileKey(3, 2), 0x12345u);
    // Row 3 lies past the three rows, so the key reads as 0.
    EXPECT_EQ(file.GetTileKey(2, 3), 0u) << "outside the picture";
}

TEST_F(TileResourceFileTest, ASecondIndexReplacesTheFirst)
{
    content::Image big(6 * kResTile, 5 * kResTile), small(2 * kResTile, 1 * kResTile);
    big.Fill(Colour{255, 0, 0, 255});
    small.Fill(Colour{0, 255, 0, 255});
    WriteBackground("Big", TiledBackgroundWriter::Build(big, kResTile, 2));
    WriteBackground("Small", TiledBackgroundWriter::Build(small, kResTile, 1));
    hv::TileResourceFile file;
    ASSERT_TRUE(file.Initialize("Big"));
    // Loading Small's index by full path takes columns, rows and format from the new header, and
    // (4, 4), valid in the 6 x 5 Big, now falls outside.
    ASSERT_TRUE(file.LoadTileIndexData(Levels() + "/Small.til"));
    EXPECT_EQ(file.GetColumns(), 2);
    EXPECT_EQ(file.GetRows(), 1);
    EXPECT_EQ(file.GetPixelFormat(), 1);
    EXPECT_EQ(file.FindTileIndexData(4, 4).m_uSize, 0u) << "nothing left of the first index";
}

// A damaged tile is refused with a diagnostic; the destination past what it may hold is
// never written.
struct CorruptTile {
    char const* name;
    void (*damage)(content::TiledBackgroundFiles& files);
};

// With two columns this is 12 + 8 x 1 = 20, the entry of tile (1, 0) that CorruptTileTest loads.
uint32_t const kDamagedEntry = TiledBackgroundWriter::EntryAt(2, 1, 0);

// Each entry holds an offset word followed by a size word, four bytes each.
void SetEntry(content::TiledBackgroundFiles& f, uint32_t offset, uint32_t size)
{
    animtest::PutU32At(f.index, kDamagedEntry, offset);
    animtest::PutU32At(f.index, kDamagedEntry + 4, size);
}

// Appends a stream and points the damaged entry at it.
void AppendStream(content::TiledBackgroundFiles& f, Bytes const& stream)
{
    // The stream goes after the existing data, so the other tiles keep their bytes.
    uint32_t const at = static_cast<uint32_t>(f.data.size());
    f.data.insert(f.data.end(), stream.begin(), stream.end());
    SetEntry(f, at, static_cast<uint32_t>(stream.size()));
}

CorruptTile const kCorruptTiles[] = {
    {"PackedLargerThanATile",
     [](content::TiledBackgroundFiles& f) {
         // The padding keeps offset plus size inside the data, so only the size check can refuse
         // 2049, one byte more than a 2048-byte tile.
         f.data.resize(f.data.size() + 4096, 0);
         SetEntry(f, 0, 2049);
     }},
    {"OffsetAtTheEndOfTheData",
     [](content::TiledBackgroundFiles& f) { SetEntry(f, static_cast<uint32_t>(f.data.size()), 10); }},
    {"StreamRunsPastTheEnd",
     [](content::TiledBackgroundFiles& f) {
         // Keeps the entry's own offset but claims one byte more than the whole data file, so the
         // stream must run past its end.
         SetEntry(f, animtest::GetU32At(f.index, kDamagedEntry), static_cast<uint32_t>(f.data.size()) + 1);
     }},
    {"OffsetNearTheTopOfTheWord", [](content::TiledBackgroundFiles& f) { SetEntry(f, 0xFFFFFFF0u, 100); }},
    {"NotAZlibStream", [](content::TiledBackgroundFiles& f) { AppendStream(f, Bytes(40, 0x5A)); }},
    {"InflatesShort", [](content::TiledBackgroundFiles& f) { AppendStream(f, Deflate(Bytes(1024, 7))); }},
    {"InflatesPastTheTileBuffer", [](content::TiledBackgroundFiles& f) { AppendStream(f, Deflate(Bytes(8192, 7))); }},
    {"StreamCutShort",
     [](content::TiledBackgroundFiles& f) {
         // A full 2048-byte tile is compressed, then the stream is cut in half so inflation runs
         // out before the tile is complete.
         Bytes s = Deflate(Bytes(kResTileBytes, 3));
         s.resize(s.size() / 2);
         AppendStream(f, s);
     }},
};

class CorruptTileTest : public TileResourceFileTest, public ::testing::WithParamInterface<CorruptTile> {};

TEST_P(CorruptTileTest, IsRefusedAndTold)
{
    content::Image picture(2 * kResTile, kResTile);
    picture.FillRect(0, 0, kResTile, kResTile, Colour{255, 0, 0, 255});
    picture.FillRect(kResTile, 0, 2 * kResTile, kResTile, Colour{0, 0, 255, 255});
    content::TiledBackgroundFiles files = TiledBackgroundWriter::Build(picture, kResTile, 2);
    GetParam().damage(files);
    WriteBackground("Bg", files);
    hv::TileResourceFile file;
    ASSERT_TRUE(file.Initialize("Bg"));
    // Clearing after Initialize means Logged counts only what LoadTile reports.
    device::ClearDebugLines();

    // The 64 bytes past the 2048 passed act as a guard that must stay 0xAA.
    Bytes dest(kResTileBytes + 64, 0xAA);
    EXPECT_FALSE(file.LoadTile(1, 0, dest.data(), kResTileBytes));
    EXPECT_GE(Logged("TileResourceFile"), 1);
    for (size_t i = kResTileBytes; i < dest.size(); ++i)
        ASSERT_EQ(dest[i], 0xAA) << "byte " << i << " past the tile buffer was written";
    // The sound tile beside it still reads.
    EXPECT_TRUE(file.LoadTile(0, 0, dest.data(), kResTileBytes));
}

// Each instance is named after its table row, so a failure names the damage.
INSTANTIATE_TEST_SUITE_P(Table, CorruptTileTest, ::testing::ValuesIn(kCorruptTiles),
                         [](::testing::TestParamInfo<CorruptTile> const& i) { return std::string(i.param.name); });

// Broken files as a whole: no picture at all, and a diagnostic.
struct BrokenFiles {
    char const* name;
    // Besides editing the bytes, damage may turn off writing of either file.
    void (*damage)(content::TiledBackgroundFiles& files, bool& writeIndex, bool& writeData);
};

BrokenFiles const kBrokenFiles[] = {
    {"NoIndex", [](content::TiledBackgroundFiles&, bool& index, bool&) { index = false; }},
    {"NoData", [](content::TiledBackgroundFiles&, bool&, bool& data) { data = false; }},
    {"IndexShorterThanItsHeader", [](content::TiledBackgroundFiles& f, bool&, bool&) { f.index.resize(11); }},
    {"IndexShorterThanItsEntries",
     [](content::TiledBackgroundFiles& f, bool&, bool&) { f.index.resize(f.index.size() - 1); }},
    {"HugeTileCount",
     [](content::TiledBackgroundFiles& f, bool&, bool&) {
         // Both leading 16-bit header words set to 0xFFFF describe far more entries than the index
         // holds.
         animtest::PutU16At(f.index, 0, 0xFFFF);
         animtest::PutU16At(f.index, 2, 0xFFFF);
     }},
};

class BrokenFilesTest : public TileResourceFileTest, public ::testing::WithParamInterface<BrokenFiles> {};

TEST_P(BrokenFilesTest, LeaveNoPicture)
{
    content::Image picture(3 * kResTile, 2 * kResTile);
    picture.Fill(Colour{0, 255, 0, 255});
    content::TiledBackgroundFiles files = TiledBackgroundWriter::Build(picture, kResTile, 2);
    bool writeIndex = true, writeData = true;
    GetParam().damage(files, writeIndex, writeData);
    // The files are written directly rather than through the writer, so a missing or truncated
    // file reaches Initialize as it is.
    if (writeIndex) {
        ASSERT_TRUE(content::WriteFile(Levels() + "/Bg.til", files.index));
    }
    if (writeData) {
        ASSERT_TRUE(content::WriteFile(Levels() + "/Bg-tiled.tex", files.data));
    }
    hv::TileResourceFile file;
    EXPECT_FALSE(file.Initialize("Bg"));
    EXPECT_GE(Logged("Bg"), 1);
    // After a failed Initialize the queries still answer, with zero size, a refused LoadTile and
    // key 0.
    EXPECT_EQ(file.GetColumns(), 0);
    EXPECT_EQ(file.GetRows(), 0);
    Bytes dest(kResTileBytes, 0xAA);
    EXPECT_FALSE(file.LoadTile(0, 0, dest.data(), kResTileBytes));
    EXPECT_EQ(file.GetTileKey(0, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenFilesTest, ::testing::ValuesIn(kBrokenFiles),
                         [](::testing::TestParamInfo<BrokenFiles> const& i) { return std::string(i.param.name); });

} // namespace
