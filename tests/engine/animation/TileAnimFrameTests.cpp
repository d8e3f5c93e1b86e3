// Frame holders: every texel format in every storage mode loaded, drawn on the headless
// surface and read back; loading only on change; failed frames forgotten; textures
// given back off screen.
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/CartAnimFrame.h"
#include "engine/animation/StreamedMemoryAnimFrame.h"
#include "engine/animation/VRAMAnimFrame.h"
#include "tests/engine/animation/AnimTestSupport.h"

namespace {

using animtest::GetU32At;
using animtest::PutU32At;
using animtest::QuadFrames;
using hv::TileAnimData;

uint8_t const kFormats[] = {1, 3, 4, 5, 20, 21, 22, 40, 41, 42};

struct Storage {
    char const* name;
    uint8_t mode;
    bool streamed;
};
Storage const kStorages[] = {{"one texture", 2, false}, {"per frame from the file", 0, false},
                             {"per frame in memory", 0, true}};

class TileAnimFrameTest : public AnimTest {};

TEST_F(TileAnimFrameTest, EveryFormatAndStorageRoundTrips)
{
    for (Storage const& s : kStorages) {
        for (uint8_t format : kFormats) {
            SCOPED_TRACE(std::string(s.name) + ", format " + std::to_string(format));
            std::string const name = "Quad" + std::to_string(format) + "_" + std::to_string(s.mode) + (s.streamed ? "s" : "");
            Write(name, QuadFrames(format, s.mode, 3));
            TileAnimData data(name.c_str(), s.streamed, false);
            ASSERT_TRUE(data.IsLoaded());
            std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
            // Frames out of order, and back to the first, so each change really reloads.
            for (int frame : {0, 2, 1, 0})
                ExpectFrameShows(*holder, data, format, frame);
        }
    }
}

TEST_F(TileAnimFrameTest, HolderKindFollowsTheStorage)
{
    Write("One", QuadFrames(22, 2));
    Write("Per", QuadFrames(22, 0));
    TileAnimData one("One", false, false), per("Per", false, false), streamed("Per", true, false);
    EXPECT_NE(dynamic_cast<hv::VRAMAnimFrame*>(one.GetNewFrameHolder().get()), nullptr);
    std::unique_ptr<hv::TileAnimFrame> cart = per.GetNewFrameHolder();
    EXPECT_NE(dynamic_cast<hv::CartAnimFrame*>(cart.get()), nullptr);
    EXPECT_EQ(dynamic_cast<hv::StreamedMemoryAnimFrame*>(cart.get()), nullptr);
    EXPECT_NE(dynamic_cast<hv::StreamedMemoryAnimFrame*>(streamed.GetNewFrameHolder().get()), nullptr);
}

TEST_F(TileAnimFrameTest, CursorsWalkBlocksAndTiles)
{
    content::TileAnimDesc d = QuadFrames(22, 2, 1);
    // A second layer block with one tile, and an empty third one.
    content::AnimFrame& f = d.sequences[0].frames[0];
    f.blocks.push_back({0x22u, {{40, 50, 0, 0}}});
    f.blocks.push_back({0x33u, {}});
    Write("Layers", d);
    TileAnimData data("Layers", false, false);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    EXPECT_FALSE(holder->IsLoaded());
    EXPECT_FALSE(holder->HasLayer());
    ASSERT_TRUE(holder->LoadFrame(0, 0));
    ASSERT_EQ(holder->GetLayerIndex(), 0u);
    EXPECT_EQ(holder->GetTileIndex(), 0u);
    EXPECT_EQ(holder->GetLayer().GetTileCount(), 4u);
    EXPECT_TRUE(holder->NextTile());
    EXPECT_TRUE(holder->NextTile());
    EXPECT_TRUE(holder->NextTile());
    EXPECT_EQ(holder->GetLayer().GetTileX(holder->GetTileIndex()), 8);
    EXPECT_FALSE(holder->NextTile());
    ASSERT_TRUE(holder->NextLayer());
    EXPECT_EQ(holder->GetLayer().GetLayerHash(), 0x22u);
    EXPECT_EQ(holder->GetTileIndex(), 0u);
    EXPECT_EQ(holder->GetLayer().GetTileY(0), 50);
    ASSERT_TRUE(holder->NextLayer());
    EXPECT_EQ(holder->GetLayer().GetTileCount(), 0u);
    EXPECT_FALSE(holder->NextTile());
    EXPECT_FALSE(holder->NextLayer());
    EXPECT_FALSE(holder->HasLayer());
    EXPECT_EQ(holder->GetLayerIndex(), hv::TileAnimFrame::NO_CURSOR);
    // Asking again for the loaded frame puts the cursors back.
    ASSERT_TRUE(holder->LoadFrame(0, 0));
    EXPECT_EQ(holder->GetLayerIndex(), 0u);

    // Frames past the sequence, or sequences past the table, do not load.
    EXPECT_FALSE(holder->LoadFrame(0, 1));
    EXPECT_FALSE(holder->LoadFrame(1, 0));
    EXPECT_FALSE(holder->IsLoaded());
}

TEST_F(TileAnimFrameTest, SequenceWithoutBlocksLoadsWithNoCursor)
{
    content::TileAnimDesc d = QuadFrames(40, 0, 1);
    d.sequences[0].frames[0].blocks.clear();
    Write("NoBlocks", d);
    TileAnimData data("NoBlocks", false, false);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    ResetGLCalls();
    ASSERT_TRUE(holder->LoadFrame(0, 0));
    EXPECT_FALSE(holder->HasLayer());
    // Without tiles there is nothing to upload.
    EXPECT_EQ(GLCalls().Uploads(), 0);
    EXPECT_EQ(holder->GetTileUSize(), hv::Fixed(0));
}

TEST_F(TileAnimFrameTest, PerFrameHolderReadsAndUploadsOnlyOnChange)
{
    content::TileAnimDesc d = QuadFrames(40, 0, 3);
    d.sequences[0].frames[2].sharesChunkOf = 1;
    Write("Shared", d);
    TileAnimData data("Shared", false, false);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();

    ResetGLCalls();
    ASSERT_TRUE(holder->LoadFrame(0, 0));
    EXPECT_EQ(GLCalls().texImage, 1);
    ASSERT_TRUE(holder->LoadFrame(0, 0));
    EXPECT_EQ(GLCalls().Uploads(), 1);

    // Same size: refreshed in place.
    ASSERT_TRUE(holder->LoadFrame(0, 1));
    EXPECT_EQ(GLCalls().texSubImage, 1);
    // Frame 2 shares frame 1's chunk: not read again, but walked and uploaded again.
    ASSERT_TRUE(holder->LoadFrame(0, 2));
    EXPECT_EQ(GLCalls().texSubImage, 2);
    EXPECT_EQ(holder->GetFrameEntry(), data.GetFrameEntry(0, 2));
    ExpectFrameShows(*holder, data, 40, 1);
}

TEST_F(TileAnimFrameTest, OffscreenUnloadFreesTheTextureAndReloads)
{
    Write("Off", QuadFrames(21, 0, 2));
    TileAnimData data("Off", false, false);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    ASSERT_TRUE(holder->LoadFrame(0, 1));
    ASSERT_NE(holder->GetTexture()->GetTextureId(), 0u);

    holder->UnloadOffscreenResources();
    EXPECT_FALSE(holder->IsLoaded());
    EXPECT_EQ(holder->GetTexture()->GetTextureId(), 0u);
    ResetGLCalls();
    ExpectFrameShows(*holder, data, 21, 1);
    EXPECT_EQ(GLCalls().texImage, 1);
}

TEST_F(TileAnimFrameTest, SharedTextureHoldersDrawIntoTheDataTexture)
{
    Write("SharedTex", QuadFrames(20, 0, 2));
    TileAnimData data("SharedTex", false, true);
    std::unique_ptr<hv::TileAnimFrame> a = data.GetNewFrameHolder(), b = data.GetNewFrameHolder();
    EXPECT_EQ(a->GetTexture(), &data.GetTexture());
    EXPECT_EQ(b->GetTexture(), &data.GetTexture());
    ASSERT_TRUE(a->LoadFrame(0, 0));
    ASSERT_TRUE(b->LoadFrame(0, 1));
    // The last upload wins; unloading keeps the shared texture.
    a->UnloadOffscreenResources();
    EXPECT_NE(data.GetTexture().GetTextureId(), 0u);
    ExpectFrameShows(*b, data, 20, 1);
}

TEST_F(TileAnimFrameTest, FrameWithoutTextureSizeUploadsNothing)
{
    content::TileAnimDesc d = QuadFrames(22, 0, 1);
    d.sequences[0].frames[0].width = 0;
    Write("NoSize", d);
    TileAnimData data("NoSize", false, false);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    ResetGLCalls();
    EXPECT_TRUE(holder->LoadFrame(0, 0));
    EXPECT_EQ(GLCalls().Uploads(), 0);
}

TEST_F(TileAnimFrameTest, OneTextureHolderWithoutTextureSizeHasNoTileSize)
{
    content::TileAnimDesc d = QuadFrames(22, 2, 1);
    d.textureWidth = 0;
    d.textureHeight = 0;
    d.texels.clear();
    Write("NoTexture", d);
    ResetGLCalls();
    TileAnimData data("NoTexture", false, false);
    ASSERT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.GetQuarterTexelU(), hv::Fixed(0));
    EXPECT_EQ(data.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(GLCalls().Uploads(), 0);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    EXPECT_EQ(holder->GetTileUSize(), hv::Fixed(0));
    EXPECT_EQ(holder->GetTileVSize(), hv::Fixed(0));
    EXPECT_TRUE(holder->LoadFrame(0, 0));
}

TEST_F(TileAnimFrameTest, RawChunksFitTheBufferWhateverTheUnpackedMaximumSays)
{
    // Raw chunks are read into the unpack buffer as stored; a header whose largest
    // unpacked size is smaller (nothing unpacks in a raw file) must not shrink it.
    for (uint32_t unpackedMax : {0u, 16u}) {
        SCOPED_TRACE(unpackedMax);
        content::TileAnimFiles files = content::TileAnimWriter::Build(QuadFrames(22, 0, 2));
        PutU32At(files.anim, content::TileAnimWriter::kMaxUnpackedFrame, unpackedMax);
        Write("Raw", files);
        TileAnimData data("Raw", false, false);
        ASSERT_TRUE(data.IsLoaded());
        std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
        ExpectFrameShows(*holder, data, 22, 1);
        ExpectFrameShows(*holder, data, 22, 0);
    }
}

// Damage to one frame's chunk, found only when the frame is shown: the frame does not
// load and other frames still load. A chunk refused before anything is read leaves the
// frame held before; one whose read or unpacking went into the buffer has spoilt it, and
// the holder forgets it.
struct FrameFault {
    char const* name;
    bool streamed;
    uint8_t format;
    void (*damage)(content::TileAnimFiles& files, content::TileAnimDesc const& desc);
    bool keepsTheFrameHeld;
};

uint32_t FrameOffset(content::TileAnimFiles const& files, int frame)
{
    // Frame entries follow the header, one layer record and one sequence record.
    return GetU32At(files.anim, content::TileAnimWriter::kHeaderSize + 8 + 16 + 12 * frame);
}

void StoredSizeOverMaximum(content::TileAnimFiles& files, content::TileAnimDesc const&)
{
    // Frame 1 one byte over the header's largest stored size.
    size_t const entry = content::TileAnimWriter::kHeaderSize + 8 + 16 + 12;
    uint32_t const max = GetU32At(files.anim, content::TileAnimWriter::kMaxStoredFrame);
    PutU32At(files.anim, entry + 4, max + 1);
    // Keep the chunk inside the file.
    files.tex.push_back(0);
}

void ChunkDoesNotUnpack(content::TileAnimFiles& files, content::TileAnimDesc const&)
{
    uint32_t const at = FrameOffset(files, 1);
    for (uint32_t i = 0; i < 8; ++i)
        files.tex[at + i] ^= 0x5A;
}

void TileCountPastChunk(content::TileAnimFiles& files, content::TileAnimDesc const&)
{
    PutU32At(files.tex, FrameOffset(files, 1) + 4, 0x10000000u);
}

void TexelsPastChunk(content::TileAnimFiles& files, content::TileAnimDesc const&)
{
    // Frame 1 claims a texture twice as tall as its chunk holds.
    size_t const entry = content::TileAnimWriter::kHeaderSize + 8 + 16 + 12;
    files.anim[entry + 10] = 2 * animtest::kFrameSize;
}

FrameFault const kFrameFaults[] = {
    {"stored size over the maximum, raw file", false, 22, StoredSizeOverMaximum, true},
    {"stored size over the maximum, packed file", false, 41, StoredSizeOverMaximum, true},
    {"stored size over the maximum, memory", true, 40, StoredSizeOverMaximum, true},
    {"chunk does not unpack, file", false, 41, ChunkDoesNotUnpack, false},
    {"chunk does not unpack, memory", true, 41, ChunkDoesNotUnpack, false},
    {"tile count past the chunk, file", false, 22, TileCountPastChunk, false},
    {"tile count past the chunk, memory", true, 22, TileCountPastChunk, false},
    {"texels past the chunk, file", false, 20, TexelsPastChunk, false},
    {"texels past the chunk, memory", true, 20, TexelsPastChunk, false},
};

TEST_F(TileAnimFrameTest, AFrameThatFailsKeepsOrForgetsTheFrameHeld)
{
    for (FrameFault const& fault : kFrameFaults) {
        SCOPED_TRACE(fault.name);
        content::TileAnimDesc const d = QuadFrames(fault.format, 0, 3);
        content::TileAnimFiles files = content::TileAnimWriter::Build(d);
        fault.damage(files, d);
        Write("Faulty", files);
        TileAnimData data("Faulty", fault.streamed, false);
        ASSERT_TRUE(data.IsLoaded());
        std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();

        ExpectFrameShows(*holder, data, fault.format, 0);
        EXPECT_FALSE(holder->LoadFrame(0, 1));
        if (fault.keepsTheFrameHeld) {
            EXPECT_EQ(holder->GetFrameEntry(), data.GetFrameEntry(0, 0));
            // Still frame 0, drawn again without a read or an upload.
            ResetGLCalls();
            ExpectFrameShows(*holder, data, fault.format, 0);
            EXPECT_EQ(GLCalls().Uploads(), 0);
        } else {
            EXPECT_FALSE(holder->IsLoaded());
            EXPECT_FALSE(holder->HasLayer());
            EXPECT_EQ(holder->GetFrameEntry(), nullptr);
        }
        // Tried again at the next draw, and still not shown.
        EXPECT_FALSE(holder->LoadFrame(0, 1));
        // A frame the data does not have reads nothing either.
        EXPECT_FALSE(holder->LoadFrame(0, 3));
        EXPECT_EQ(holder->IsLoaded(), fault.keepsTheFrameHeld);
        // The good frames load and draw again.
        ExpectFrameShows(*holder, data, fault.format, 2);
        ExpectFrameShows(*holder, data, fault.format, 0);
    }
}

} // namespace
