// Tile-animation data: where records and series lie in the control file, the lookups,
// the texel format table, and the refusal of every damaged or missing file as an empty
// animation with a diagnostic naming the file and the field.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/TADTexFormat.h"
#include "tests/engine/animation/AnimTestSupport.h"

namespace {

using animtest::PutU16At;
using animtest::PutU32At;
using animtest::QuadFrames;
using content::TileAnimWriter;
using hv::TileAnimData;

// Two layers and one sequence of three frames with one point, two rect and one marker
// series, in one texture.
content::TileAnimDesc Walker()
{
    // QuadFrames supplies the one layer and the one three-frame sequence that the test below
    // expects to grow to two layers and two sequences.
    content::TileAnimDesc d = QuadFrames(22, 2, 3);
    // Appended as layer index 1, so the test can reach it both by index 1 and by the name hash
    // 0x5151. Its default depth is stored as the raw fixed-point value of -2.5.
    d.layers.push_back({0x5151u, hv::Fixed(-2.5).GetRaw()});
    content::AnimSequence& s = d.sequences[0];
    s.points.push_back({0xA0u, {{1, 2}, {3, 4}}}); // frame 2 padded with the nil point
    // One rect per frame, so entry 2 of this series carries bottom 22.
    s.rects.push_back({0xB0u, {{0, 0, 10, 20}, {1, 1, 11, 21}, {2, 2, 12, 22}}});
    // Only one entry for three frames: the lookup returns entry 0 as written and reads entry 1 as
    // nil.
    s.rects.push_back({hv::AnimFile::DEFAULT_BOUNDS_RECT, {{-5, -6, 7, 8}}});
    // The marker values are per frame. Frames 0 and 1 hold a real 0, not a nil, and frame 2 holds
    // 5.
    s.markers.push_back({0xC0u, {0, 0, 5}});
    // A second sequence of one frame, with three marker series.
    content::AnimSequence second{0x2222u, {s.frames[0]}, {}, {}, {{1, {7}}, {2, {8}}, {3, {9}}}};
    // Its three marker series are named 1, 2 and 3 and hold 7, 8 and 9. Series index 2 therefore
    // answers 9 and index 3 is out of range. Three series here against one in the first sequence
    // sets the maximum marker count to 3.
    d.sequences.push_back(second);
    return d;
}

// AnimTest supplies Write, Logged, GLCalls, AnimPath and the folders that every test below relies
// on.
class TileAnimDataTest : public AnimTest {};

TEST_F(TileAnimDataTest, RecordsAndSeriesAreFoundWhereTheFileKeepsThem)
{
    content::TileAnimDesc const d = Walker();
    content::TileAnimFiles const files = TileAnimWriter::Build(d);
    // Header 36, two layers: the first sequence record at 52, its frames at 84.
    // Its block: 3 x 12 + (4 + 12) + 2 x (4 + 24) + (4 + 12) = 124 bytes.
    ASSERT_EQ(files.anim.size(), 84u + 124u + (12 + 3 * 8));
    Write("Walker", files);
    // The second argument is the streamed flag and the third the shared-texture flag; both are off
    // here.
    TileAnimData data("Walker", false, false);
    ASSERT_TRUE(data.IsLoaded());

    EXPECT_EQ(data.GetNumSequences(), 2u);
    EXPECT_EQ(data.GetSequenceFrameCount(0), 3);
    EXPECT_EQ(data.GetSequenceEntry(1)->m_uNameHash, 0x2222u);
    EXPECT_EQ(data.GetSequenceEntry(0)->m_uLayerBlocks, 1);
    EXPECT_EQ(data.GetNumLayers(), 2u);
    // GetLayerEntry is overloaded, so the casts choose the lookup: uint16_t indexes by position
    // and uint32_t searches by name hash.
    EXPECT_EQ(data.GetLayerEntry(uint16_t(1))->m_rDefaultDepth, hv::Fixed(-2.5));
    EXPECT_EQ(data.GetLayerEntry(uint32_t(0x5151u)), data.GetLayerEntry(uint16_t(1)));
    // An unknown hash and an index past the two layers both come back null rather than falling
    // back to a layer.
    EXPECT_EQ(data.GetLayerEntry(uint32_t(0x9999u)), nullptr);
    EXPECT_EQ(data.GetLayerEntry(uint16_t(2)), nullptr);

    hv::PointSeries const* p = data.GetPointSeries(0, 0xA0u);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetEntry(1).x, 3);
    EXPECT_EQ(p->GetEntry(1).y, 4);
    EXPECT_TRUE(p->GetEntry(2).IsNil());
    EXPECT_FALSE(p->GetEntry(0).IsNil());
    hv::RectSeries const* r = data.GetRectSeries(0, 0xB0u);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetEntry(2).bottom, 22);
    hv::RectSeries const* bounds = data.GetRectSeries(0, hv::AnimFile::DEFAULT_BOUNDS_RECT);
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->GetEntry(0).left, -5);
    EXPECT_TRUE(bounds->GetEntry(1).IsNil());
    // Series are looked up per kind and per sequence. 0xA0 names a point series, so the rect
    // lookup for it misses, and so does sequence 1, which has no points.
    EXPECT_EQ(data.GetPointSeries(1, 0xA0u), nullptr); // the second sequence has none
    EXPECT_EQ(data.GetRectSeries(0, 0xA0u), nullptr);

    // Marker series are addressed by their index within the sequence, not by name.
    // GetCallbackValue takes the sequence, the series index and then the frame.
    EXPECT_EQ(data.GetCallbackName(0, 0), 0xC0u);
    EXPECT_EQ(data.GetCallbackValue(0, 0, 2), 5u);
    EXPECT_EQ(data.GetCallbackValue(0, 0, 1), 0u);
    EXPECT_EQ(data.GetCallbackValue(1, 2, 0), 9u);
    EXPECT_EQ(data.GetCallbackSeries(1, 3), nullptr);
    EXPECT_EQ(data.GetMaxMarkerCount(), 3);

    // The next sequence's frames follow the first one's block directly.
    EXPECT_EQ(data.GetFrameEntry(1, 0)->m_uOffset, data.GetFrameEntry(0, 0)->m_uOffset + 3 * (8 + 4 * 12));
    // Frame 3 lies past sequence 0's three frames and sequence 2 past the two sequences; both give
    // null.
    EXPECT_EQ(data.GetFrameEntry(0, 3), nullptr);
    EXPECT_EQ(data.GetFrameEntry(2, 0), nullptr);
}

TEST_F(TileAnimDataTest, SequencesAreFoundByName)
{
    Write("Walker", Walker());
    TileAnimData data("Walker", false, false);
    // HasSequence is a quiet probe: a miss writes no diagnostic, as the count of zero lines
    // checks.
    EXPECT_TRUE(data.HasSequence(0x2222u));
    EXPECT_FALSE(data.HasSequence(0x3333u));
    EXPECT_EQ(Logged("Couldn't find"), 0);
    EXPECT_EQ(data.GetSequenceIndexByName(0x2222u), 1);
    // A miss by name falls back to index 0, which is also a real sequence's index, and logs the
    // hash in decimal: 0x3333 is 13107.
    EXPECT_EQ(data.GetSequenceIndexByName(0x3333u), 0);
    EXPECT_EQ(Logged("Couldn't find sequence index by name: 13107"), 1);
}

TEST_F(TileAnimDataTest, LoadingSaysWhatItLoadsAndUploadsTheOneTextureOnce)
{
    Write("Walker", Walker());
    TileAnimData data("Walker", false, false);
    EXPECT_EQ(Logged("Load animation: Walker"), 1);
    EXPECT_EQ(Logged("Load texture: Walker"), 1);
    // Frames share the one texture, so loading uploads it exactly once.
    EXPECT_EQ(GLCalls().texImage, 1);
    EXPECT_NE(data.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(data.GetTexture().GetWidth(), 128);
    // 0.25 / 128 and 0.25 / 8.
    EXPECT_EQ(data.GetQuarterTexelU(), hv::Fixed(0.25) / hv::Fixed(128));
    EXPECT_EQ(data.GetQuarterTexelV(), hv::Fixed(0.25) / hv::Fixed(8));

    // Under the shared-texture flag the owner fills the texture when it wants to.
    ResetGLCalls();
    // With the shared-texture flag set, construction neither creates a texture name nor uploads
    // anything.
    TileAnimData shared("Walker", false, true);
    EXPECT_EQ(shared.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(GLCalls().Uploads(), 0);
    // AllocVRAM runs before LoadVRAM, and only LoadVRAM's call performs the single upload;
    // FreeVRAM then returns the texture id to 0.
    shared.AllocVRAM();
    shared.LoadVRAM();
    EXPECT_EQ(GLCalls().texImage, 1);
    shared.FreeVRAM();
    EXPECT_EQ(shared.GetTexture().GetTextureId(), 0u);
}

TEST(TADTexFormat, Table)
{
    // Each row gives a texel code, whether it is compressed, the texture and pixel format values
    // the table maps it to, and PixelsToTexSize for 100 pixels.
    struct Row {
        uint8_t code;
        bool compressed;
        int32_t texture, pixel;
        uint32_t sizeOf100;
    } const rows[] = {
        {1, false, 2, 5, 0},   {3, false, 2, 7, 0},   {4, false, 2, 8, 0},   {5, false, 2, 6, 0},
        {20, false, 2, 2, 200}, {21, false, 2, 1, 200}, {22, false, 2, 4, 0},  {40, true, 2, 2, 200},
        {41, true, 2, 1, 200}, {42, true, 4, 4, 100},
    };
    for (Row const& r : rows) {
        hv::TADTexFormatInfo const info = hv::TADTexFormatInfo::Get(r.code);
        EXPECT_TRUE(info.m_bKnown) << int(r.code);
        EXPECT_EQ(info.m_bCompressed, r.compressed) << int(r.code);
        EXPECT_EQ(info.m_eTextureFormat, r.texture) << int(r.code);
        EXPECT_EQ(info.m_ePixelFormat, r.pixel) << int(r.code);
        // For 100 pixels the size is 200 for codes 20, 21, 40 and 41, 100 for 42, and 0 for the
        // other listed codes.
        EXPECT_EQ(TileAnimData::PixelsToTexSize(100, static_cast<hv::TADTexFormat>(r.code)), r.sizeOf100) << int(r.code);
    }
    // The unknown codes include the neighbours of each known range, so an off-by-one range check
    // would show here.
    for (uint8_t unknown : {0, 2, 6, 23, 39, 43, 255})
        EXPECT_FALSE(hv::TADTexFormatInfo::Get(unknown).m_bKnown) << int(unknown);
    // What uploads read: rows padded to four bytes.
    EXPECT_EQ(hv::TADTexFormatInfo::Get(20).UploadSize(3, 2), 8u + 6u);
    EXPECT_EQ(hv::TADTexFormatInfo::Get(42).UploadSize(2, 2), 8u);
    // A zero width gives zero bytes whatever the row count.
    EXPECT_EQ(hv::TADTexFormatInfo::Get(22).UploadSize(0, 9), 0u);
}

// --- Damaged and missing files ------------------------------------------------------

using Damage = std::function<void(content::TileAnimFiles&)>;

// Each Damage builder returns an edit to apply to freshly built files. Truncate and the Set
// helpers change only the control file; edits to the texel file are written inline in the table.
Damage Truncate(size_t size)
{
    return [size](content::TileAnimFiles& f) { f.anim.resize(size); };
}
Damage SetU32(size_t at, uint32_t v)
{
    return [at, v](content::TileAnimFiles& f) { PutU32At(f.anim, at, v); };
}
Damage SetU16(size_t at, uint16_t v)
{
    return [at, v](content::TileAnimFiles& f) { PutU16At(f.anim, at, v); };
}
Damage SetByte(size_t at, uint8_t v)
{
    return [at, v](content::TileAnimFiles& f) { f.anim[at] = v; };
}

// The files of Walker() (one texture, raw), or the same records with zlib texels per
// frame or in one texture. The offsets below hold for all: sequence records at 52 and
// 68, sequence 0's frames at 84, its point series at 120, rect series at 136, marker
// series at 192; sequence 1's frame at 208 and its marker series at 220.
enum Base { eOneTexture, ePerFrame, eOneTextureZip };

// The zlib bases rebuild the frames with code 40 and copy Walker's layers, series and second
// sequence. Record sizes stay the same, so the offsets in the table hold for every base.
content::TileAnimDesc BaseDesc(Base base)
{
    content::TileAnimDesc d = Walker();
    if (base == eOneTexture)
        return d;
    content::TileAnimDesc other = QuadFrames(40, base == ePerFrame ? 0 : 2, 3);
    other.layers = d.layers;
    other.sequences[0].points = d.sequences[0].points;
    other.sequences[0].rects = d.sequences[0].rects;
    other.sequences[0].markers = d.sequences[0].markers;
    // Sequence 1's frame is replaced by one from the rebuilt frames, so its texels use the same
    // format and storage as the rest.
    d.sequences[1].frames[0] = other.sequences[0].frames[0];
    other.sequences.push_back(d.sequences[1]);
    return other;
}

// Each case pairs one damage with the single diagnostic it must produce. That diagnostic has the
// form "reader path: field".
struct Refusal {
    char const* name;
    Base base;
    Damage damage;
    char const* reader;    // "AnimFile" or "TexFile"
    char const* extension; // the file named
    char const* field;     // what the diagnostic names
};

std::vector<Refusal> const& Refusals()
{
    // Offsets follow the layout traced above: header fields up to 36, sequence records at 52 and
    // 68, and byte 13, 14 or 15 of a record for its point, rect and marker series counts. A frame
    // count of 0x10003 is 65539, past 16 bits.
    static std::vector<Refusal> const cases = {
        // Truncated inside the header, at each field.
        {"empty control file", eOneTexture, Truncate(0), "AnimFile", ".anim", "header: 0 of 36"},
        {"cut at the unpacked size", eOneTexture, Truncate(4), "AnimFile", ".anim", "header: 4 of 36"},
        {"cut at the largest stored size", eOneTexture, Truncate(8), "AnimFile", ".anim", "header"},
        {"cut at the largest unpacked size", eOneTexture, Truncate(12), "AnimFile", ".anim", "header"},
        {"cut at the sequence count", eOneTexture, Truncate(16), "AnimFile", ".anim", "header"},
        {"cut at the texel offset", eOneTexture, Truncate(20), "AnimFile", ".anim", "header"},
        {"cut at the layer count", eOneTexture, Truncate(24), "AnimFile", ".anim", "header"},
        {"cut at the texture width", eOneTexture, Truncate(26), "AnimFile", ".anim", "header"},
        {"cut at the texture height", eOneTexture, Truncate(28), "AnimFile", ".anim", "header"},
        {"cut at the tile width", eOneTexture, Truncate(30), "AnimFile", ".anim", "header"},
        {"cut at the tile height", eOneTexture, Truncate(32), "AnimFile", ".anim", "header"},
        {"cut at the texel format", eOneTexture, Truncate(34), "AnimFile", ".anim", "header"},
        {"cut at the storage mode", eOneTexture, Truncate(35), "AnimFile", ".anim", "header: 35 of 36"},
        // Truncated in the records and series.
        {"cut in the layer records", eOneTexture, Truncate(40), "AnimFile", ".anim", "layer count 2"},
        {"cut in the sequence records", eOneTexture, Truncate(60), "AnimFile", ".anim", "sequence count 2"},
        {"cut in the frame entries", eOneTexture, Truncate(100), "AnimFile", ".anim", "frame entries of sequence 0"},
        {"cut in the point series", eOneTexture, Truncate(130), "AnimFile", ".anim", "point series of sequence 0"},
        {"cut in the rect series", eOneTexture, Truncate(190), "AnimFile", ".anim", "rect series of sequence 0"},
        {"cut in the marker series", eOneTexture, Truncate(200), "AnimFile", ".anim", "marker series of sequence 0"},
        {"cut in the last sequence", eOneTexture, Truncate(230), "AnimFile", ".anim",
         "marker series of sequence 1: needs 244 bytes, the file has 230"},
        // Counts past the end.
        {"layer count past the end", eOneTexture, SetU16(24, 0xFFFF), "AnimFile", ".anim", "layer count 65535"},
        {"sequence count past the end", eOneTexture, SetU32(16, 0x10000000u), "AnimFile", ".anim",
         "sequence count 268435456"},
        {"frame count past the end", eOneTexture, SetU32(52 + 8, 0x7FFF), "AnimFile", ".anim",
         "frame entries of sequence 0"},
        {"frame count over 16 bits", eOneTexture, SetU32(52 + 8, 0x10003), "AnimFile", ".anim",
         "sequence 0 frame count: 65539"},
        {"point series count past the end", eOneTexture, SetByte(52 + 13, 255), "AnimFile", ".anim",
         "point series of sequence 0"},
        {"rect series count past the end", eOneTexture, SetByte(52 + 14, 255), "AnimFile", ".anim",
         "rect series of sequence 0"},
        {"marker series count past the end", eOneTexture, SetByte(68 + 15, 200), "AnimFile", ".anim",
         "marker series of sequence 1"},
        // Codes and zero sizes.
        {"unknown storage mode", eOneTexture, SetByte(35, 1), "AnimFile", ".anim", "storage mode: 1"},
        {"unknown texel format", eOneTexture, SetByte(34, 23), "AnimFile", ".anim", "texel format: unknown code 23"},
        {"tile width 0", eOneTexture, SetByte(30, 0), "AnimFile", ".anim", "tile width: 0"},
        {"tile height 0", eOneTexture, SetByte(32, 0), "AnimFile", ".anim", "tile height: 0"},
        {"unpacked texture size 0", eOneTextureZip, SetU32(4, 0), "AnimFile", ".anim", "unpacked texture size: 0"},
        {"largest stored frame size 0", ePerFrame, SetU32(8, 0), "AnimFile", ".anim", "largest stored frame size: 0"},
        {"largest unpacked frame size 0", ePerFrame, SetU32(12, 0), "AnimFile", ".anim",
         "largest unpacked frame size: 0"},
        // Offsets and sizes the texel file cannot hold.
        {"frame offset past the image", eOneTexture, SetU32(84 + 12, 100000), "TexFile", ".tex",
         "layer blocks of sequence 0 frame 1"},
        {"texel offset past the image", eOneTexture, SetU32(20, 100000), "TexFile", ".tex", "texel offset: 100000"},
        {"texture larger than its texels", eOneTexture, SetU16(28, 9), "TexFile", ".tex", "texel offset"},
        {"tile count past the image", eOneTexture,
         [](content::TileAnimFiles& f) { PutU32At(f.tex, 4, 0x20000000u); }, "TexFile", ".tex",
         "layer blocks of sequence 0 frame 0"},
        {"chunk past the file", ePerFrame, SetU32(84 + 24, 5000), "TexFile", ".tex", "chunk of sequence 0 frame 2"},
        {"chunk size past the file", ePerFrame, SetU32(84 + 4, 5000), "TexFile", ".tex", "chunk of sequence 0 frame 0"},
        {"empty texel file", ePerFrame, [](content::TileAnimFiles& f) { f.tex.clear(); }, "TexFile", ".tex",
         "chunk of sequence 0 frame 0"},
        {"largest stored size over the file", ePerFrame, SetU32(8, 0x01000000u), "TexFile", ".tex",
         "largest stored frame size: 16777216"},
        {"largest unpacked size beyond zlib", ePerFrame, SetU32(12, 0x7FFFFFFFu), "TexFile", ".tex",
         "largest unpacked frame size: 2147483647"},
        {"unpacked texture size beyond zlib", eOneTextureZip, SetU32(4, 0xFFFFFFF0u), "TexFile", ".tex",
         "unpacked texture size: 4294967280"},
        {"texel file not a zlib stream", eOneTextureZip,
         [](content::TileAnimFiles& f) { f.tex.assign(f.tex.size(), 0x55); }, "TexFile", ".tex", "texel data"},
        {"texel file unpacks short of its texels", eOneTextureZip,
         [](content::TileAnimFiles& f) { PutU32At(f.anim, 4, 40); }, "TexFile", ".tex", "texel data"},
    };
    return cases;
}

// A refused animation must answer every accessor with null, zero or false and hold no texture. It
// still hands out a frame holder, but that holder loads nothing and has no layer.
void ExpectEmpty(TileAnimData& data)
{
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetNumSequences(), 0u);
    EXPECT_EQ(data.GetNumLayers(), 0u);
    EXPECT_EQ(data.GetSequenceEntry(0), nullptr);
    EXPECT_EQ(data.GetSequenceData(0), nullptr);
    EXPECT_EQ(data.GetSequenceFrameCount(0), 0);
    EXPECT_EQ(data.GetFrameEntry(0, 0), nullptr);
    EXPECT_EQ(data.GetFrameLayer(0, 0), nullptr);
    EXPECT_EQ(data.GetLayerEntry(uint16_t(0)), nullptr);
    EXPECT_FALSE(data.HasSequence(animtest::kSequence));
    EXPECT_EQ(data.GetSequenceIndexByName(animtest::kSequence), 0);
    EXPECT_EQ(data.GetPointSeries(0, 0xA0u), nullptr);
    EXPECT_EQ(data.GetRectSeries(0, hv::AnimFile::DEFAULT_BOUNDS_RECT), nullptr);
    EXPECT_EQ(data.GetCallbackValue(0, 0, 0), 0u);
    EXPECT_EQ(data.GetMaxMarkerCount(), 0);
    EXPECT_EQ(data.GetQuarterTexelU(), hv::Fixed(0));
    EXPECT_EQ(data.GetTexture().GetTextureId(), 0u);
    std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->LoadFrame(0, 0));
    EXPECT_FALSE(holder->HasLayer());
}

TEST_F(TileAnimDataTest, DamagedFilesAreRefusedAsEmptyAnimations)
{
    for (Refusal const& r : Refusals()) {
        SCOPED_TRACE(r.name);
        content::TileAnimFiles files = TileAnimWriter::Build(BaseDesc(r.base));
        r.damage(files);
        Write("Damaged", files);
        // The debug lines and GL counters are cleared for each case, so the counts below see only
        // this construction.
        device::ClearDebugLines();
        ResetGLCalls();
        TileAnimData data("Damaged", false, false);
        // Short fields such as "header" depend on Logged matching part of a line, since the full
        // line also carries the byte counts.
        std::string const expected = std::string(r.reader) + " " + AnimPath("Damaged", r.extension) + ": " + r.field;
        EXPECT_EQ(Logged(expected), 1) << "expected a line with: " << expected;
        // A refusal must come before any texel reaches the GPU.
        EXPECT_EQ(GLCalls().Uploads(), 0);
        ExpectEmpty(data);
    }
}

TEST_F(TileAnimDataTest, EveryBaseLoadsUndamaged)
{
    // The refusals above come from the damage, not from the bases.
    for (Base base : {eOneTexture, ePerFrame, eOneTextureZip}) {
        Write("Whole", BaseDesc(base));
        for (bool streamed : {false, true}) {
            // Loading sequence 1's frame exercises the second record in each base, both streamed
            // and not.
            TileAnimData data("Whole", streamed, false);
            EXPECT_TRUE(data.IsLoaded()) << base;
            EXPECT_EQ(data.GetNumSequences(), 2u);
            std::unique_ptr<hv::TileAnimFrame> holder = data.GetNewFrameHolder();
            EXPECT_TRUE(holder->LoadFrame(1, 0));
        }
    }
    // No AnimFile or TexFile line across all six loads shows the bases themselves are sound.
    EXPECT_EQ(Logged("AnimFile"), 0);
    EXPECT_EQ(Logged("TexFile"), 0);
}

TEST_F(TileAnimDataTest, MissingFilesGiveAnEmptyAnimation)
{
    {
        TileAnimData data("Nowhere", false, false);
        EXPECT_EQ(Logged("AnimFile Nowhere.anim: not found in the animation folders"), 1);
        ExpectEmpty(data);
    }
    content::TileAnimFiles const files = TileAnimWriter::Build(QuadFrames(22, 0));
    // Only the control file is written, so the texel file is missing and must be refused in both
    // streamed modes.
    ASSERT_TRUE(content::WriteFile(AnimPath("NoTex", ".anim"), files.anim));
    for (bool streamed : {false, true}) {
        device::ClearDebugLines();
        TileAnimData data("NoTex", streamed, false);
        EXPECT_EQ(Logged("TexFile NoTex.tex: not found in the animation folders"), 1);
        ExpectEmpty(data);
    }
}

TEST_F(TileAnimDataTest, NamesThatLeaveTheAnimationFoldersAreRefused)
{
    // A name read from a level must not reach files outside the title's folders.
    content::TileAnimFiles const files = TileAnimWriter::Build(QuadFrames(22, 2));
    // The file really exists just outside the animation folder, so a refusal comes from the name
    // check and not from a missing file.
    ASSERT_TRUE(TileAnimWriter::Write(TitleFolder(), "Outside", files));
    // Both a parent-folder step and a path through the title folder are refused.
    for (std::string const& name : {std::string("../Outside"), TitleFolder() + "/Outside"}) {
        TileAnimData data(name.c_str(), false, false);
        ExpectEmpty(data);
    }
    // Sub-folders inside are fine.
    ASSERT_TRUE(TileAnimWriter::Write(AnimFolder() + "/Sub", "Inside", files));
    // A relative name into a sub-folder stays inside the animation folder and loads.
    TileAnimData inside("Sub/Inside", false, false);
    EXPECT_TRUE(inside.IsLoaded());
}

} // namespace
