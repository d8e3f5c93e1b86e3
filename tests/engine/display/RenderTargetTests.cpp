// Drawing into textures through the frame buffer (render targets and texture copies),
// reading the frame buffer back, and drawing a texture: checked by pixels on both models.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Rectangle.h"
#include "engine/display/GraphicsUtil2D.h"
#include "engine/display/RenderTarget.h"
#include "tests/engine/display/DisplayFixture.h"

namespace {

using hv::Fixed;
using hv::Rectangle;

struct ModelCase {
    device::Model model;
    int width, height;       // the screen
    int texWidth, texHeight; // a texture covering it
};

ModelCase const kModels[] = {
    {device::Model::Tablet, 480, 272, 512, 512},
    {device::Model::Handheld, 320, 240, 512, 256},
};

// A texture of RGBA bytes, each texel the colour of its column and row.
template <typename ColourAt>
void MakeTexture(hv::GLTexture& t, int width, int height, ColourAt colourAt)
{
    std::vector<uint8_t> texels(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba const c = colourAt(x, y);
            uint8_t* p = &texels[(size_t(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    t.Update(uint16_t(width), uint16_t(height), hv::PixelFormat::eRGBA8888, texels.data());
}

// Green, with a white square at texels 8..24 of the first rows and columns, so which way
// up it went shows.
void MakeMarkedTexture(hv::GLTexture& t, int width, int height, Rgba fill = kGreen)
{
    MakeTexture(t, width, height,
                [fill](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24 ? kWhite : fill; });
}

// Bands that tell rows and columns apart: red in the first 64 rows left of column 128,
// green right of it, blue below.
void MakeBandedTexture(hv::GLTexture& t, int width, int height)
{
    MakeTexture(t, width, height, [](int x, int y) { return y >= 64 ? kBlue : x < 128 ? kRed : kGreen; });
}

Rectangle Rect(int l, int t, int r, int b)
{
    return Rectangle(Fixed(l), Fixed(t), Fixed(r), Fixed(b));
}

class RenderTargetTest : public DisplayTest, public ::testing::WithParamInterface<ModelCase> {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        StartDisplay(GetParam().model);
        ClearScreenTo(0, 0, 0);
    }
};

TEST_P(RenderTargetTest, PaintsOverTheTextureAndCopiesTheTouchedPartBack)
{
    ModelCase const m = GetParam();
    hv::GLTexture texture(hv::TextureFormat::eRGBA);
    MakeMarkedTexture(texture, m.texWidth, m.texHeight);
    hv::RenderTarget target;
    target.Bind(&texture, false);
    EXPECT_EQ(target.GetTexture(), &texture);

    // The texture's first row is the frame buffer's first (bottom) row.
    Frame painted = ReadFrame();
    EXPECT_EQ(painted.At(16, m.height - 1 - 16), kWhite);
    EXPECT_EQ(painted.At(40, m.height - 1 - 40), kGreen);

    DrawQuad(Fixed(100), Fixed(50), Fixed(140), Fixed(70), Fixed(5), kRed);
    target.Invalidate(Rect(100, 50, 140, 70));
    // Drawn but never reported: stays out of the texture.
    DrawQuad(Fixed(300), Fixed(150), Fixed(316), Fixed(166), Fixed(5), kBlue);
    target.UnBind();
    EXPECT_EQ(target.GetTexture(), nullptr);

    // Painting the texture again shows the red square where it was drawn, nothing else new.
    ClearScreenTo(0, 0, 0);
    target.Bind(&texture, false);
    target.UnBind();
    Frame const again = ReadFrame();
    EXPECT_TRUE(again.RectIs(100, 50, 140, 70, kRed));
    EXPECT_EQ(again.At(99, 60), kGreen);
    EXPECT_EQ(again.At(150, 60), kGreen);
    EXPECT_EQ(again.At(308, 158), kGreen);
    EXPECT_EQ(again.At(16, m.height - 1 - 16), kWhite);
}

TEST_P(RenderTargetTest, DirtyRectangleGrowsAndStaysOnTheScreen)
{
    ModelCase const m = GetParam();
    hv::RenderTarget target;
    target.Invalidate(Rect(-10, -10, 500, 300));
    EXPECT_EQ(target.GetDirtyRect().left, Fixed(0));
    EXPECT_EQ(target.GetDirtyRect().top, Fixed(0));
    EXPECT_EQ(target.GetDirtyRect().right, Fixed(m.width));
    EXPECT_EQ(target.GetDirtyRect().bottom, Fixed(m.height));

    hv::RenderTarget grow;
    grow.Invalidate(Rect(10, 10, 20, 20));
    grow.Invalidate(Rect(30, 5, 40, 15));
    Rectangle const& r = grow.GetDirtyRect();
    EXPECT_EQ(r.left, Fixed(10));
    EXPECT_EQ(r.top, Fixed(5));
    EXPECT_EQ(r.right, Fixed(40));
    EXPECT_EQ(r.bottom, Fixed(20));
}

TEST_P(RenderTargetTest, CopyTilesStayInsideTheScreenAndTheTexture)
{
    ModelCase const m = GetParam();
    hv::GLTexture texture(hv::TextureFormat::eRGBA);
    MakeMarkedTexture(texture, m.texWidth, m.texHeight);
    struct Case {
        Rectangle dirty;
    };
    Rectangle const cases[] = {Rect(100, 200, 150, m.height), Rect(300, 0, m.width, 100), Rect(0, 0, m.width, m.height),
                               Rect(m.width - 3, m.height - 3, m.width, m.height)};
    for (Rectangle const& dirty : cases) {
        hv::RenderTarget target;
        target.Bind(&texture, false);
        target.Invalidate(dirty);
        hv::CopyTile tiles[hv::RenderTarget::kMaxTiles];
        uint32_t const n = target.GetCopyTiles(tiles, hv::RenderTarget::kMaxTiles);
        ASSERT_GE(n, 1u);
        int covered = 0;
        for (uint32_t i = 0; i < n; ++i) {
            hv::CopyTile const& t = tiles[i];
            EXPECT_GE(t.x, 0);
            EXPECT_GE(t.y, 0);
            EXPECT_LE(t.x + t.width, m.width);
            EXPECT_LE(t.y + t.height, m.height);
            EXPECT_LE(t.width, 256);
            EXPECT_LE(t.height, 256);
            covered += t.width * t.height;
        }
        int const l = dirty.left.ToInt(), w = (dirty.right - dirty.left).ToInt(), h = (dirty.bottom - dirty.top).ToInt();
        EXPECT_GE(covered, w * h) << l;
        target.UnBind();
    }
}

TEST_P(RenderTargetTest, UnBindRightAfterBindCopiesNothing)
{
    ModelCase const m = GetParam();
    hv::GLTexture texture(hv::TextureFormat::eRGBA);
    MakeMarkedTexture(texture, m.texWidth, m.texHeight);
    hv::RenderTarget target;
    target.Bind(&texture, false);
    DrawQuad(Fixed(0), Fixed(0), Fixed(m.width), Fixed(m.height), Fixed(5), kRed);
    target.UnBind();
    ClearScreenTo(0, 0, 0);
    target.Bind(&texture, false);
    EXPECT_EQ(ReadFrame().At(40, 40), kGreen);
    target.UnBind();
}

TEST_P(RenderTargetTest, CopyTextureTakesTheSourcesSizeAndPicture)
{
    ModelCase const m = GetParam();
    for (int size : {128, 512}) {
        ClearScreenTo(0, 0, 0);
        hv::GLTexture source(hv::TextureFormat::eRGBA), copy(hv::TextureFormat::eRGB);
        MakeBandedTexture(source, 2 * size < 1024 ? 2 * size : size, size);
        MakeMarkedTexture(copy, 32, 32);
        hv::CopyTexture(source, copy);
        EXPECT_EQ(copy.GetWidth(), source.GetWidth());
        EXPECT_EQ(copy.GetHeight(), source.GetHeight());
        ClearScreenTo(0, 0, 0);
        DrawTexturedQuad(copy, 0, 0, copy.GetWidth(), copy.GetHeight());
        Frame const f = ReadFrame();
        EXPECT_EQ(f.At(10, 10), kRed) << size;
        EXPECT_EQ(f.At(200, 10), kGreen) << size;
        EXPECT_EQ(f.At(10, 100), kBlue) << size;
        // The bottom right of what fits on the screen came across too.
        EXPECT_EQ(f.At(std::min<int>(source.GetWidth(), m.width) - 2, std::min(size, m.height) - 2), kBlue) << size;
    }
}

TEST_P(RenderTargetTest, CaptureScreenReadsTheRectangleBottomRowFirst)
{
    DrawQuad(Fixed(10), Fixed(20), Fixed(30), Fixed(40), Fixed(5), kRed);
    std::vector<uint8_t> buffer(10 * 10 * 4, 0xAA);
    hv::CaptureScreen(*hv::ScreenManager::Get(), Rect(5, 15, 15, 25), buffer.data());
    auto at = [&](int x, int row) {
        uint8_t const* p = &buffer[(size_t(row) * 10 + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Row 0 is screen row 24: red from x 10 on; the last row is screen row 15, all black.
    EXPECT_EQ(at(7, 0), kRed);
    EXPECT_EQ(at(2, 0), kBlack);
    EXPECT_EQ(at(7, 9), kBlack);
    // Row 4 is screen row 20, the red square's top; row 5 the black row above it.
    EXPECT_EQ(at(7, 4), kRed);
    EXPECT_EQ(at(7, 5), kBlack);
}

TEST_P(RenderTargetTest, DrawTexturePutsTheFirstCornerAtItsTextureCoordinate)
{
    hv::GLTexture texture(hv::TextureFormat::eRGBA);
    MakeMarkedTexture(texture, 32, 32, kBlue);
    glDisable(GL_BLEND);
    hv::DrawTexture(texture, hv::Vector3(Fixed(50), Fixed(60), Fixed(5)), hv::Vector3(Fixed(114), Fixed(124), Fixed(5)),
                    hv::Vector2(Fixed(0), Fixed(0)), hv::Vector2(Fixed(1), Fixed(1)));
    Frame const f = ReadFrame();
    // Texels 8..24 of 32 span pixels 16..48 of the 64-pixel quad.
    EXPECT_TRUE(f.RectIs(50 + 17, 60 + 17, 50 + 47, 60 + 47, kWhite));
    EXPECT_EQ(f.At(52, 62), kBlue);
    EXPECT_EQ(f.At(112, 122), kBlue);
    EXPECT_EQ(f.At(48, 62), kBlack);
    EXPECT_EQ(hv::GLTexture::m_iBoundTexture, 0u);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

INSTANTIATE_TEST_SUITE_P(Models, RenderTargetTest, ::testing::ValuesIn(kModels),
                         [](::testing::TestParamInfo<ModelCase> const& i) {
                             return std::string(i.param.model == device::Model::Tablet ? "Tablet" : "Handheld");
                         });

TEST(CopyTilePlanTest, PowersOfTwo)
{
    struct Case {
        uint32_t in, out;
    };
    Case const cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {200, 256}, {256, 256}, {257, 512}, {32768, 32768},
                          {32769, 0}};
    for (Case const& c : cases)
        EXPECT_EQ(hv::RoundUpToPowerOfTwo(c.in), c.out) << c.in;
}

} // namespace
