// The paint canvas's surface: texel encodings, the drawable area on both screens, the
// read-back only after a change, one level of undo, and the formats it cannot hold.
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/framework/extras/CanvasFixture.h"

namespace canvas_test {

namespace {

// One row per check: a format, a colour and the exact texel expected.
struct EncodeCase {
    Format format;
    Vector3 colour;
    uint32_t texel;
};

TEST(CanvasEncodingTest, ColoursEncodeTruncatedWithFullAlphaInEachFormat)
{
    // Built from bytes, the expected RGBA8888 texel matches memory order on any byte order. 0.5 x
    // 255 = 127.5 truncates to 127.
    uint8_t const half[4] = {127, 127, 127, 255};
    uint32_t halfRgba = 0;
    std::memcpy(&halfRgba, half, 4);
    // In RGBA4444, 0.5 x 15 = 7.5 truncates to 7 in each colour nibble, with alpha F, giving
    // 0x777F. In RGB565, 0.5 x 31 gives 15 and 0.5 x 63 gives 31. The last case clamps green 2 to
    // F and blue -1 to 0, giving 0x0F0F.
    EncodeCase const cases[] = {
        {kRGBA4444, Colour(0.5, 0.5, 0.5), 0x777F},
        {kRGB565, Colour(0.5, 0.5, 0.5), 15u << 11 | 31u << 5 | 15u},
        {kRGBA8888, Colour(0.5, 0.5, 0.5), halfRgba},
        {kRGBA4444, Colour(1, 0, 0), 0xF00F},
        {kRGB565, Colour(1, 0, 0), 0xF800},
        {kRGBA4444, Colour(0, 0, 0), 0x000F},
        {kRGB565, Colour(0, 0, 1), 0x001F},
        // Out-of-range colours stay inside their own field.
        {kRGBA4444, Colour(0, 2, -1), 0x0F0F},
    };
    for (EncodeCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int(c.format) << " colour " << c.colour);
        EXPECT_EQ(hvfw::Canvas::EncodeColor(c.format, c.colour), c.texel);
    }
    // RGBA5551 has no encoding and answers 0.
    EXPECT_EQ(hvfw::Canvas::EncodeColor(hv::PixelFormat::eRGBA5551, Colour(1, 1, 1)), 0u);
}

// A decoded channel is n / max in 16.16 fixed point, and that falls just short. For example, (7 <<
// 16) / 15 is 30583 raw, and 30583 x 15 = 458745, below 7 << 16 = 458752, so encoding gives 6
// again. The 565 fields lose one step the same way: 15 becomes 14 and 31 becomes 30.
TEST(CanvasEncodingTest, DecodingTruncatesSoMiddleValuesEncodeOneLower)
{
    struct Case {
        Format format;
        uint32_t texel;
        uint32_t again; // the decoded colour encoded again
    } const cases[] = {
        {kRGBA4444, 0x777F, 0x666F},
        {kRGBA4444, 0xF00F, 0xF00F}, // ends of the range survive
        {kRGB565, 15u << 11 | 31u << 5 | 15u, 14u << 11 | 30u << 5 | 14u},
        {kRGB565, 0xFFFF, 0xFFFF},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.texel);
        Vector3 const colour = hvfw::Canvas::DecodeTexel(c.format, c.texel);
        EXPECT_EQ(hvfw::Canvas::EncodeColor(c.format, colour), c.again);
    }
    Vector3 const seven = hvfw::Canvas::DecodeTexel(kRGBA4444, 0x777F);
    // Integer division of the 16.16 raw value, so the decoded value is truncated too.
    EXPECT_EQ(seven.x.GetRaw(), (7 << 16) / 15);
    EXPECT_EQ(seven, Vector3(seven.x, seven.x, seven.x));
    // Alpha plays no part in the colour.
    EXPECT_EQ(hvfw::Canvas::DecodeTexel(kRGBA4444, 0xF000), Colour(1, 0, 0));
}

// Orange green 128 becomes 128 x 15 / 255 = 7.53, truncated to 7. A plain shift would give 8, so
// the expected 0xF70F shows that the conversion scales.
TEST(CanvasEncodingTest, ReadBackRowConvertsInPlaceFrontToBack)
{
    uint8_t const orange[4] = {255, 128, 0, 255};
    std::vector<uint8_t> one(orange, orange + 4);
    hvfw::Canvas::ConvertReadTexels(kRGBA4444, one.data(), 1);
    uint16_t v = 0;
    std::memcpy(&v, one.data(), 2);
    EXPECT_EQ(v, 0xF70F);

    // A whole row of varied texels against a reference converted out of place.
    for (Format format : {kRGBA4444, kRGB565, kRGBA8888}) {
        SCOPED_TRACE(int(format));
        uint32_t const n = 480;
        std::vector<uint8_t> row(n * 4);
        for (uint32_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t(i * 37 + i / 7);
        std::vector<uint8_t> converted = row;
        hvfw::Canvas::ConvertReadTexels(format, converted.data(), n);
        for (uint32_t i = 0; i < n; ++i) {
            uint8_t const* in = &row[i * 4];
            uint32_t const expect = content::CanvasTexel(uint32_t(format), in[0], in[1], in[2], in[3]);
            uint32_t got = 0;
            // The stride is 4 bytes for RGBA8888 and 2 bytes for the 16-bit formats.
            std::memcpy(&got, &converted[i * (format == kRGBA8888 ? 4 : 2)], format == kRGBA8888 ? 4 : 2);
            // ASSERT stops at the first bad texel instead of reporting up to 480 of them.
            ASSERT_EQ(got, expect) << "texel " << i;
        }
    }
}

// The screen area is 480 x 256 on the tablet and 320 x 240 on the handheld. The texture is 512 x
// 256 in both cases.
TEST_F(CanvasTest, InitializeTakesTheScreensPartOfTheTexturesAllOpaqueBlack)
{
    struct Case {
        device::Model model;
        uint32_t width, height;
    } const cases[] = {{device::Model::Tablet, 480, 256}, {device::Model::Handheld, 320, 240}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.width);
        hvfw::Canvas& canvas = MakeCanvas(c.model, kRGBA4444);
        EXPECT_EQ(canvas.GetWidth(), c.width);
        EXPECT_EQ(canvas.GetHeight(), c.height);
        EXPECT_EQ(canvas.GetCurrentTexture()->GetWidth(), 512);
        EXPECT_EQ(canvas.GetCurrentTexture()->GetHeight(), 256);
        // The copy holds 4 bytes per texel even for a 16-bit format.
        EXPECT_EQ(canvas.GetBufferBytes(), c.width * c.height * 4);
        EXPECT_FALSE(canvas.IsStale());
        // 0x000F is opaque black in RGBA4444.
        EXPECT_EQ(PaintedExcept(0x000F).count, 0);
        // What GL holds is the same black.
        ReadBack();
        EXPECT_EQ(canvas.GetReadBackCount(), 1u);
        EXPECT_EQ(PaintedExcept(0x000F).count, 0);
    }
}

// Several pixel reads after one stroke must cost exactly one read-back, after which the canvas is
// no longer stale.
TEST_F(CanvasTest, PixelReadsAfterOneStrokeReadTheFrameBufferOnce)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        hvfw::Canvas& canvas = MakeCanvas(model, kRGBA8888);
        Paint([](hvfw::Canvas& c) { c.DrawLine(V3(20, 20), V3(100, 20), F(6), Colour(1, 0, 0), F(1), false); });
        EXPECT_TRUE(canvas.IsStale());
        EXPECT_EQ(canvas.GetPixelColor(50, 20), Colour(1, 0, 0));
        EXPECT_EQ(canvas.GetPixelColor(50, 60), Colour(0, 0, 0));
        EXPECT_EQ(canvas.GetBufferColor(60, 21), Colour(1, 0, 0));
        EXPECT_EQ(canvas.GetReadBackCount(), 1u);
        EXPECT_FALSE(canvas.IsStale());
        // Outside the canvas: black, not a read past the copy.
        EXPECT_EQ(canvas.GetPixelColor(uint16_t(canvas.GetWidth()), 0), Colour(0, 0, 0));
        EXPECT_EQ(canvas.GetPixelColor(0, 65535), Colour(0, 0, 0));
    }
}

// CacheUndo keeps the picture with only the point in it. The first Undo swaps that picture back in
// and the second swaps the line back.
TEST_F(CanvasTest, UndoSwapsWithTheCachedPictureAndASecondUndoRedoes)
{
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        hvfw::Canvas& canvas = MakeCanvas(model, kRGBA4444);
        Paint([](hvfw::Canvas& c) { c.DrawPoint(V3(10, 10), F(4), Colour(0, 0, 1), F(1), false); });
        canvas.CacheUndo();
        Paint([](hvfw::Canvas& c) { c.DrawLine(V3(30, 50), V3(200, 50), F(10), Colour(1, 0, 0), F(1), false); });
        EXPECT_EQ(canvas.GetPixelColor(100, 50), Colour(1, 0, 0));

        canvas.Undo();
        EXPECT_EQ(canvas.GetPixelColor(100, 50), Colour(0, 0, 0));
        EXPECT_EQ(canvas.GetPixelColor(10, 10), Colour(0, 0, 1)) << "the picture before the stroke";
        canvas.Undo();
        EXPECT_EQ(canvas.GetPixelColor(100, 50), Colour(1, 0, 0));
        EXPECT_EQ(canvas.GetPixelColor(10, 10), Colour(0, 0, 1));
    }
}

// RGBA5551 logs a message and makes textures, but has no buffer. So reads give black, fills and
// saves do nothing, and nothing is read back.
TEST_F(CanvasTest, AFormatWithoutEncodingMakesTexturesButNothingToReadFillOrSave)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, hv::PixelFormat::eRGBA5551);
    EXPECT_EQ(CountDebugLines("Canvas: pixel format 2"), 1);
    EXPECT_EQ(canvas.GetBuffer(), nullptr);
    EXPECT_NE(canvas.GetCurrentTexture()->GetTextureId(), 0u);
    EXPECT_EQ(canvas.VectorToColor(Colour(1, 1, 1)), 0u);
    Paint([](hvfw::Canvas& c) { c.DrawLine(V3(20, 20), V3(100, 20), F(6), Colour(1, 1, 1), F(1), false); });
    EXPECT_EQ(canvas.GetPixelColor(50, 20), Colour(0, 0, 0));
    canvas.FloodFillSolid(V3(5, 5), Colour(1, 0, 0));
    canvas.FloodFill(V2(5, 5), Colour(0, 0, 0), Colour(1, 0, 0));
    std::string const path = Root() + "/nothing.pic";
    canvas.Save(path);
    canvas.SaveThumbnail(path + ".thumb");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".thumb"));
    EXPECT_EQ(canvas.GetReadBackCount(), 0u);
}

// 64 x 32 needs no padding to a power of two. The white clear is gone, and the copy is black and
// matches GL.
TEST_F(CanvasTest, ASecondInitializeReplacesTheCopyAndTheTextures)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
    Paint([](hvfw::Canvas& c) { c.Clear(Colour(1, 1, 1), F(1)); });
    canvas.Initialize(64, 32);
    EXPECT_EQ(canvas.GetWidth(), 64u);
    EXPECT_EQ(canvas.GetHeight(), 32u);
    EXPECT_EQ(canvas.GetCurrentTexture()->GetWidth(), 64);
    EXPECT_FALSE(canvas.IsStale());
    ReadBack();
    EXPECT_EQ(PaintedExcept(canvas.VectorToColor(Colour(0, 0, 0))).count, 0) << "all black again";
}

} // namespace

} // namespace canvas_test
