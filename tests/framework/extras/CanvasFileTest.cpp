// The paint canvas's files: pictures through the backup file (exact size, the ".bak"
// copy, a check that leaves the painting alone), thumbnails in the corner of a 128 x 64
// texture on both screens, short and missing files, and the export that writes nothing.
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/framework/extras/CanvasFixture.h"

namespace canvas_test {

namespace {

namespace fs = std::filesystem;

// The canvas fixture extended with two readers: one for texture texels as they appear on screen,
// one for the bytes a canvas wrote to disk.
class CanvasFileTest : public CanvasTest {
protected:
    // The colour of texel (x, y) of a texture, drawn on the screen and read back.
    Rgba TexelOf(hv::GLTexture const& t, int x, int y)
    {
        // Clearing to grey first means texels the quad does not cover read as grey, not as
        // left-over colours from an earlier draw.
        ClearScreenTo(0.2f, 0.2f, 0.2f);
        // The quad is the texture's own size at the origin, so screen pixel (x, y) shows texel (x,
        // y), first row at the top.
        DrawTexturedQuad(t, 0, 0, t.GetWidth(), t.GetHeight());
        return ReadFrame().At(x, y);
    }

    content::Bytes FileBytes(std::string const& path) const
    {
        // A missing or unreadable file gives an empty byte vector rather than an error, so size
        // checks on it simply fail.
        std::ifstream in(path, std::ios::binary);
        return content::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(CanvasFileTest, APictureIsFourBytesATexelInEveryFormat)
{
    // The file is 480 x 256 texels at four bytes each, 491520 bytes, whatever the canvas's own
    // texel size.
    for (Format format : {kRGBA8888, kRGBA4444, kRGB565}) {
        SCOPED_TRACE(int(format));
        hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, format);
        Paint([](hvfw::Canvas& c) { c.DrawLine(V3(20, 20), V3(100, 20), F(6), Colour(1, 0, 0), F(1), false); });
        std::string const path = Root() + "/picture-" + std::to_string(int(format));
        canvas.Save(path);
        ASSERT_TRUE(fs::exists(path));
        // 480 × 256 × 4 = 491520, the only size Load and IsSaved accept.
        EXPECT_EQ(fs::file_size(path), 491520u);
        content::Bytes const bytes = FileBytes(path);
        uint32_t const red = canvas.VectorToColor(Colour(1, 0, 0));
        uint32_t texel = 0;
        // Row-major offset of texel (50, 20), 480 texels a row; for RGBA4444 that is (9600 + 50) ×
        // 2 = 19300, and only the texel's own two bytes are compared.
        size_t const at = (20u * 480u + 50u) * (format == kRGBA8888 ? 4u : 2u);
        std::memcpy(&texel, &bytes[at], format == kRGBA8888 ? 4 : 2);
        EXPECT_EQ(texel, red) << "texel (50, 20), row 0 first";

        // Read back into a fresh canvas of the same size.
        hvfw::Canvas other(format, format == kRGB565 ? hv::TextureFormat::eRGB : hv::TextureFormat::eRGBA);
        other.Initialize(512, 256);
        // IsSaved only inspects the file; Load then fills the CPU copy, which is not stale
        // afterwards.
        EXPECT_TRUE(other.IsSaved(path));
        other.Load(path);
        EXPECT_EQ(other.GetTexel(50, 20), red);
        EXPECT_FALSE(other.IsStale());
        // Load also sets the undo copy, so undoing returns to the loaded red rather than a blank
        // canvas.
        other.Undo(); // the undo copy shows the loaded picture too
        EXPECT_EQ(other.GetPixelColor(50, 20), Colour(1, 0, 0));
    }
}

TEST_F(CanvasFileTest, AFileOfAnotherSizeIsRefusedAndChangesNothing)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
    // Empty, one byte short, one byte over, and a different whole picture size: each is refused.
    for (size_t size : {size_t(0), size_t(491519), size_t(491521), size_t(320 * 240 * 4)}) {
        SCOPED_TRACE(size);
        std::string const path = Root() + "/wrong-" + std::to_string(size);
        ASSERT_TRUE(content::WriteFile(path, content::Bytes(size, 0xFF)));
        EXPECT_FALSE(canvas.IsSaved(path));
        canvas.Load(path);
        // 0x000F is the opaque black texel of a fresh RGBA4444 canvas, so a count of zero means
        // nothing was loaded.
        EXPECT_EQ(PaintedExcept(0x000F).count, 0);
        // ReadBack discards the CPU copy and re-reads GL, so the second check also covers the
        // texture.
        ReadBack();
        EXPECT_EQ(PaintedExcept(0x000F).count, 0) << "the picture is untouched";
    }
    EXPECT_FALSE(canvas.IsSaved(Root() + "/missing"));
}

TEST_F(CanvasFileTest, CheckingForASavedPictureKeepsThePaintingThatIsSavedNext)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
    std::string const path = Root() + "/keep.pic";
    Paint([](hvfw::Canvas& c) { c.Clear(Colour(1, 0, 0), F(1)); });
    canvas.Save(path);
    Paint([](hvfw::Canvas& c) { c.DrawLine(V3(20, 20), V3(100, 20), F(6), Colour(0, 0, 1), F(1), false); });
    // The stroke must reach the CPU copy before IsSaved runs, so the check can be seen not to
    // overwrite it with the red file.
    canvas.CaptureBuffer();
    EXPECT_TRUE(canvas.IsSaved(path));
    EXPECT_EQ(canvas.GetPixelColor(50, 20), Colour(0, 0, 1)) << "reads see the painting, not the file";
    // 0x00FF is opaque blue in RGBA4444.
    EXPECT_EQ(canvas.GetTexel(50, 20), 0x00FFu);
    canvas.Save(path);
    content::Bytes const bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 491520u);
    // Texels are stored low byte first: 0x00FF becomes 0xFF then 0x00.
    EXPECT_EQ(bytes[(20 * 480 + 50) * 2], 0xFF) << "the stroke was saved";
    EXPECT_EQ(bytes[(20 * 480 + 50) * 2 + 1], 0x00);
}

TEST_F(CanvasFileTest, TheSecondSaveKeepsTheFirstAsTheBackup)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
    std::string const path = Root() + "/twice.pic";
    Paint([](hvfw::Canvas& c) { c.Clear(Colour(1, 0, 0), F(1)); });
    canvas.Save(path);
    // After a first save a ".bak" may be missing or may equal the file, but must not differ from
    // it.
    EXPECT_FALSE(fs::exists(path + ".bak") && FileBytes(path + ".bak") != FileBytes(path));
    content::Bytes const first = FileBytes(path);
    Paint([](hvfw::Canvas& c) { c.Clear(Colour(0, 1, 0), F(1)); });
    canvas.Save(path);
    // The second save moves the red picture to ".bak" before writing green.
    EXPECT_EQ(FileBytes(path + ".bak"), first);
    EXPECT_NE(FileBytes(path), first);
    // A lost main file is read from the copy.
    fs::remove(path);
    // With the main file gone, Load reads the ".bak" copy, which holds the first, red picture.
    canvas.Load(path);
    EXPECT_EQ(canvas.GetPixelColor(3, 3), Colour(1, 0, 0));
    // A save that cannot be written says so.
    device::ClearDebugLines();
    canvas.Save(Root() + "/no/such/folder/p.pic");
    // An unwritable path reports exactly one debug line.
    EXPECT_EQ(CountDebugLines("Canvas: the picture could not be written"), 1);
}

TEST_F(CanvasFileTest, ThumbnailsTakeEveryFourthTexelIntoTheCornerOfTheirTexture)
{
    struct Case {
        device::Model model;
        uint32_t width, height;
        uintmax_t bytes;
    } const cases[] = {{device::Model::Tablet, 120, 64, 15360}, {device::Model::Handheld, 80, 60, 9600}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.width);
        hvfw::Canvas& canvas = MakeCanvas(c.model, kRGBA4444);
        // Red on the left, a blue block at canvas texels (8..16, 0..8).
        Paint([](hvfw::Canvas& cv) {
            cv.Clear(Colour(1, 0, 0), F(1));
            cv.DrawSolidTriangle(V3(8, 0), V3(16, 0), V3(16, 8), Colour(0, 0, 1), F(1), false);
            cv.DrawSolidTriangle(V3(8, 0), V3(16, 8), V3(8, 8), Colour(0, 0, 1), F(1), false);
        });
        std::string const path = Root() + "/thumb-" + std::to_string(c.width);
        canvas.SaveThumbnail(path);
        ASSERT_EQ(fs::file_size(path), c.bytes);
        content::Bytes const bytes = FileBytes(path);
        // Bytes read little-endian: texel (0, 0) is red, 0xF00F.
        EXPECT_EQ(bytes[0] | bytes[1] << 8, 0xF00F);
        // Thumbnail x = 2 samples canvas x = 8, the left edge of the blue block.
        EXPECT_EQ(bytes[2 * 2] | bytes[2 * 2 + 1] << 8, 0x00FF) << "thumbnail texel (2, 0) is canvas (8, 0)";

        hv::GLTexture thumb(hv::TextureFormat::eRGBA);
        canvas.LoadThumbnail(path, thumb);
        // The thumbnail texture is 128 × 64 on both models; the picture sits in its top-left
        // corner.
        EXPECT_EQ(thumb.GetWidth(), 128);
        EXPECT_EQ(thumb.GetHeight(), 64);
        // Drawn with its first row at the top of the screen.
        EXPECT_EQ(TexelOf(thumb, 0, 0), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(TexelOf(thumb, 2, 0), (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(TexelOf(thumb, int(c.width) - 1, int(c.height) - 1), (Rgba{255, 0, 0, 255}));
        // Column c.width is the first one past the thumbnail's data.
        EXPECT_NE(TexelOf(thumb, int(c.width), 0), (Rgba{255, 0, 0, 255})) << "nothing right of the thumbnail";
    }
}

TEST_F(CanvasFileTest, ShortAndMissingThumbnailsAndFormatZero)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
    std::string const path = Root() + "/short.thumb";
    content::Bytes bytes;
    for (int i = 0; i < 10; ++i)
        content::PutU16(bytes, 0xFFFF);
    ASSERT_TRUE(content::WriteFile(path, bytes));
    hv::GLTexture thumb(hv::TextureFormat::eRGBA);
    canvas.LoadThumbnail(path, thumb);
    EXPECT_EQ(TexelOf(thumb, 9, 0), (Rgba{255, 255, 255, 255}));
    Rgba const rest = TexelOf(thumb, 10, 0);
    // Alpha is masked out; colour after the tenth texel must be zero.
    EXPECT_EQ((Rgba{rest.r, rest.g, rest.b, 0}), (Rgba{0, 0, 0, 0})) << "zeros after the short file";

    device::ClearDebugLines();
    hv::GLTexture untouched(hv::TextureFormat::eRGBA);
    canvas.LoadThumbnail(Root() + "/missing.thumb", untouched);
    // A missing file leaves the texture uncreated, id 0.
    EXPECT_EQ(untouched.GetTextureId(), 0u);
    canvas.SaveThumbnail(Root() + "/no/such/folder/t.thumb");
    EXPECT_EQ(CountDebugLines("Canvas: no thumbnail"), 1);
    EXPECT_EQ(CountDebugLines("Canvas: cannot write the thumbnail"), 1);

    // An RGBA8888 canvas neither writes nor loads thumbnails.
    hvfw::Canvas rgba(kRGBA8888, hv::TextureFormat::eRGBA);
    rgba.Initialize(512, 256);
    rgba.SaveThumbnail(Root() + "/rgba.thumb");
    EXPECT_FALSE(fs::exists(Root() + "/rgba.thumb"));
    rgba.LoadThumbnail(path, untouched);
    EXPECT_EQ(untouched.GetTextureId(), 0u);
}

TEST_F(CanvasFileTest, ATallCanvasThumbnailIsCutToItsTexture)
{
    // 480 x 272 from a 512 x 512 texture: a 120 x 68 thumbnail.
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444, 512, 512);
    // A 512 × 512 texture still gives a 272-row canvas, so 272 / 4 = 68 thumbnail rows, four more
    // than the texture holds.
    ASSERT_EQ(canvas.GetHeight(), 272u);
    Paint([](hvfw::Canvas& c) { c.Clear(Colour(0, 1, 0), F(1)); });
    std::string const path = Root() + "/tall.thumb";
    canvas.SaveThumbnail(path);
    EXPECT_EQ(fs::file_size(path), 120u * 68u * 2u);
    device::ClearDebugLines();
    hv::GLTexture thumb(hv::TextureFormat::eRGBA);
    canvas.LoadThumbnail(path, thumb);
    EXPECT_EQ(CountDebugLines("is cut to the 128 x 64 texture"), 1);
    // (119, 63) is the last texel that survives the cut.
    EXPECT_EQ(TexelOf(thumb, 119, 63), (Rgba{0, 255, 0, 255}));
}

TEST_F(CanvasFileTest, TheExportNamesAPngAndWritesNothing)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
    for (std::string const name : {"art", "art.png", "art.png.old"}) {
        std::string const path = Root() + "/" + name;
        // SaveAsPNG reports success but creates neither the path nor path plus ".png".
        EXPECT_TRUE(canvas.SaveAsPNG(path));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path + ".png"));
    }
    EXPECT_EQ(hvfw::Canvas::ExportName("a/art"), "a/art.png");
    EXPECT_EQ(hvfw::Canvas::ExportName("a/art.png"), "a/art.png");
    // Only the last path component is checked for ".png", so a directory named "a.png" does not
    // count.
    EXPECT_EQ(hvfw::Canvas::ExportName("a.png/art"), "a.png/art");
}

} // namespace

} // namespace canvas_test
