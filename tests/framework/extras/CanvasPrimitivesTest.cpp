// The paint canvas's primitives, checked by the texels they leave and the areas they
// mark: thick round-ended lines, points, blending and replacing, clears, triangles,
// patterned lines that keep their pattern fixed to the canvas, and stamped animations.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "tests/framework/extras/CanvasFixture.h"
#include "tests/support/content/TileAnimWriter.h"

namespace canvas_test {

namespace {

// Adds two helpers to the canvas fixture: the background texel value and a fixed pattern texture,
// both used by the cases below.
class CanvasPrimitivesTest : public CanvasTest {
protected:
    // Reads m_pCanvas, so it has a meaning only after MakeCanvas in the same case. It is the value
    // PaintedExcept treats as unpainted.
    uint32_t Black() const { return m_pCanvas->VectorToColor(Colour(0, 0, 0)); }

    // A 16 x 16 pattern of 4 x 4 blocks of four colours, none of them symmetric.
    void MakePattern(hv::GLTexture& t)
    {
        // Opaque red, green, blue and yellow, as RGBA bytes.
        uint8_t const colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
        std::vector<uint8_t> texels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The block column plus three times the block row, mod 4. Neighbours across differ
                // by 1 and neighbours down differ by 3, so no block matches either neighbour. For
                // example, texel (5, 9) is in block (1, 2), giving 1 + 6 = 7, which is 3 mod 4:
                // yellow.
                uint8_t const* c = colours[((x / 4) + 3 * (y / 4)) % 4];
                // Builds the texels row-major, four bytes each, 1024 bytes in all.
                texels.insert(texels.end(), c, c + 4);
            }
        t.Update(16, 16, kRGBA8888, texels.data());
    }
};

// A stroke of width 8 from (10, 10) to (50, 10). It paints half the width past each end and each
// side, so x runs 6..53 and y runs 6..13. The dirty rectangle pads the ends by the full width: 10
// - 8 = 2 and 50 + 8 = 58.
TEST_F(CanvasPrimitivesTest, AThickLineCoversItsWidthPastBothEndsAndMarksTwiceItsWidth)
{
    // Both screen sizes must give the same texels and the same dirty area.
    for (device::Model model : {device::Model::Tablet, device::Model::Handheld}) {
        hvfw::Canvas& canvas = MakeCanvas(model, kRGBA8888);
        Paint([](hvfw::Canvas& c) { c.DrawLine(V3(10, 10), V3(50, 10), F(8), Colour(1, 1, 1), F(1), false); });
        EXPECT_EQ(canvas.GetPaintDirty(), hv::Rectangle(F(2), F(2), F(58), F(18)));
        canvas.CaptureBuffer();
        // Gives the bounding box and the count of every texel that differs from the background.
        Painted const p = PaintedExcept(Black());
        EXPECT_EQ(p.minX, 6);
        EXPECT_EQ(p.maxX, 53);
        EXPECT_EQ(p.minY, 6);
        EXPECT_EQ(p.maxY, 13);
        // The body is solid, the caps cut the corners.
        EXPECT_EQ(canvas.GetTexel(30, 6), canvas.VectorToColor(Colour(1, 1, 1)));
        // The box corners lie outside the rounded caps, so they stay black.
        EXPECT_EQ(canvas.GetTexel(6, 6), Black());
        EXPECT_EQ(canvas.GetTexel(53, 13), Black());
    }
}

// Width 20 about (100, 100) means radius 10, so the box runs 90..109 on both axes.
TEST_F(CanvasPrimitivesTest, ALineWithEqualEndsIsAnOctagonOfItsWidth)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
    Paint([](hvfw::Canvas& c) { c.DrawLine(V3(100, 100), V3(100, 100), F(20), Colour(1, 1, 1), F(1), false); });
    canvas.CaptureBuffer();
    Painted const p = PaintedExcept(Black());
    EXPECT_EQ(p.minX, 90);
    EXPECT_EQ(p.maxX, 109);
    EXPECT_EQ(p.minY, 90);
    EXPECT_EQ(p.maxY, 109);
    // An octagon of radius 10 has an area of 2 x sqrt(2) x 100.
    EXPECT_NEAR(p.count, 283, 12);
    uint32_t const white = canvas.VectorToColor(Colour(1, 1, 1));
    // A point on each side of the box is covered.
    for (auto xy : {std::pair<int, int>{90, 100}, {109, 99}, {100, 90}, {99, 109}})
        EXPECT_EQ(canvas.GetTexel(xy.first, xy.second), white) << xy.first << "," << xy.second;
    // The octagon cuts off every corner of its box.
    for (auto xy : {std::pair<int, int>{90, 90}, {109, 109}, {90, 109}, {109, 90}})
        EXPECT_EQ(canvas.GetTexel(xy.first, xy.second), Black()) << xy.first << "," << xy.second;
}

// Size 4 paints a 4 x 4 square, 98..101 on each axis, which is 16 texels. The dirty rectangle pads
// by the full size: 96..104.
TEST_F(CanvasPrimitivesTest, APointMarksItsSizeOnEverySide)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
    Paint([](hvfw::Canvas& c) { c.DrawPoint(V3(100, 100), F(4), Colour(0, 1, 0), F(1), false); });
    EXPECT_EQ(canvas.GetPaintDirty(), hv::Rectangle(F(96), F(96), F(104), F(104)));
    canvas.CaptureBuffer();
    Painted const p = PaintedExcept(Black());
    EXPECT_EQ(p.count, 16);
    EXPECT_EQ(p.minX, 98);
    EXPECT_EQ(p.minY, 98);
}

// At full alpha, replacing and blending give the same texel. At half alpha, replacing drops what
// was below, while blending mixes half of each.
TEST_F(CanvasPrimitivesTest, ReplaceMattersOnlyBelowFullAlpha)
{
    struct Case {
        double alpha;
        bool replace;
        uint8_t r, g; // the texel over opaque green
    } const cases[] = {
        {1.0, false, 255, 0},
        {1.0, true, 255, 0},
        {0.5, true, 127, 0},   // red x alpha, the green gone
        {0.5, false, 127, 127}, // half of each
    };
    // Each case gets a fresh canvas, so no case sees another's paint.
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha << " replace " << c.replace);
        hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
        Paint([&](hvfw::Canvas& cv) {
            // An opaque green ground makes the blend visible in the green channel.
            cv.Clear(Colour(0, 1, 0), F(1));
            // The line, point and triangle each cover their own sample at y 20: x 40, 100 and 170.
            cv.DrawLine(V3(20, 20), V3(60, 20), F(8), Colour(1, 0, 0), F(c.alpha), c.replace);
            cv.DrawPoint(V3(100, 20), F(4), Colour(1, 0, 0), F(c.alpha), c.replace);
            cv.DrawSolidTriangle(V3(150, 10), V3(190, 10), V3(170, 40), Colour(1, 0, 0), F(c.alpha), c.replace);
        });
        canvas.CaptureBuffer();
        for (int x : {40, 100, 170}) {
            uint32_t const t = canvas.GetTexel(x, 20);
            // The low byte is red and the next byte is green, as the full-alpha cases show. The
            // tolerance of 1 allows 0.5 x 255 = 127.5 to land on 127 or 128.
            EXPECT_NEAR(int(t & 0xFF), c.r, 1) << "x " << x;
            EXPECT_NEAR(int(t >> 8 & 0xFF), c.g, 1) << "x " << x;
        }
    }
}

// A clear at alpha 0.5 still replaces the whole canvas rather than blending over the earlier line.
TEST_F(CanvasPrimitivesTest, ClearWritesItsColourOverEverythingWhateverItsAlpha)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
    Paint([](hvfw::Canvas& c) { c.DrawLine(V3(20, 20), V3(200, 120), F(12), Colour(1, 1, 1), F(1), false); });
    Paint([](hvfw::Canvas& c) { c.Clear(Colour(0, 0, 1), F(0.5)); });
    canvas.CaptureBuffer();
    // Texel (0, 0) is the reference every other texel is compared with.
    uint32_t const first = canvas.GetTexel(0, 0);
    // The mask drops the top byte, so only red, green and blue are checked, not alpha.
    EXPECT_EQ(first & 0xFFFFFF, 0xFF0000u) << "blue, nothing of the line";
    EXPECT_EQ(PaintedExcept(first).count, 0) << "every texel the same, the last row and column too";
}

// A line and a patterned line first, then a point, a triangle or a clear in the same Paint call.
// The last primitive must still reach the screen.
TEST_F(CanvasPrimitivesTest, PrimitivesAfterALineInOnePassAreDrawn)
{
    typedef std::function<void(hvfw::Canvas&)> Draw;
    struct Case {
        char const* name;
        Draw draw;
        int x, y;
    } const cases[] = {
        {"point", [](hvfw::Canvas& c) { c.DrawPoint(V3(300, 100), F(6), Colour(0, 1, 0), F(1), false); }, 300, 100},
        {"triangle",
         [](hvfw::Canvas& c) { c.DrawSolidTriangle(V3(280, 80), V3(320, 80), V3(300, 120), Colour(0, 1, 0), F(1), false); },
         300, 90},
        {"clear", [](hvfw::Canvas& c) { c.Clear(Colour(0, 1, 0), F(1)); }, 300, 100},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // RGBA4444 holds full green exactly, so the comparison at the end can be exact.
        hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
        hv::GLTexture pattern(hv::TextureFormat::eRGBA);
        MakePattern(pattern);
        Paint([&](hvfw::Canvas& cv) {
            cv.DrawLine(V3(20, 20), V3(100, 20), F(8), Colour(1, 0, 0), F(1), false);
            cv.DrawTexturedLine(V3(20, 60), V3(100, 60), F(8), pattern, F(1), false);
            // Each sample point lies inside its primitive. For the triangle at y 90, the sides are
            // a quarter of the way down, which spans x 285..315.
            c.draw(cv);
        });
        // GetPixelColor reads back the framebuffer, so this checks what GL drew.
        EXPECT_EQ(canvas.GetPixelColor(uint16_t(c.x), uint16_t(c.y)), Colour(0, 1, 0));
    }
}

// The first stroke is horizontal with width 24, covering y 88..111. The second is a diagonal that
// crosses it near (140, 100).
TEST_F(CanvasPrimitivesTest, OverlappingPatternedStrokesContinueOnePatternFixedToTheCanvas)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
    hv::GLTexture pattern(hv::TextureFormat::eRGBA);
    MakePattern(pattern);
    Paint([&](hvfw::Canvas& c) { c.DrawTexturedLine(V3(40, 100), V3(240, 100), F(24), pattern, F(1), false); });
    canvas.CaptureBuffer();
    // A snapshot of every texel, row-major, taken before the second stroke.
    std::vector<uint32_t> before;
    for (uint32_t y = 0; y < canvas.GetHeight(); ++y)
        for (uint32_t x = 0; x < canvas.GetWidth(); ++x)
            before.push_back(canvas.GetTexel(x, y));
    // A diagonal stroke the other way across the first: where both lie, nothing changes.
    Paint([&](hvfw::Canvas& c) { c.DrawTexturedLine(V3(200, 40), V3(80, 160), F(24), pattern, F(1), false); });
    canvas.CaptureBuffer();
    int overlap = 0, differ = 0, newTexels = 0;
    for (uint32_t y = 0; y < canvas.GetHeight(); ++y)
        for (uint32_t x = 0; x < canvas.GetWidth(); ++x) {
            // Uses the same row-major index the snapshot was filled with.
            uint32_t const was = before[y * canvas.GetWidth() + x], now = canvas.GetTexel(x, y);
            // Texels that were painted and then changed by the second stroke.
            if (was != Black() && now != was)
                ++differ;
            // Unchanged painted texels, counted only inside a window around the crossing, so
            // texels far from the second stroke cannot inflate the count.
            overlap += was != Black() && now == was && (x > 110 && x < 170 && y > 80 && y < 120) ? 1 : 0;
            // Texels the diagonal added outside the first stroke.
            newTexels += was == Black() && now != Black() ? 1 : 0;
        }
    EXPECT_GT(overlap, 500);
    EXPECT_GT(newTexels, 2000);
    // Texels the second stroke's edge only half covers may round differently.
    EXPECT_LT(differ, 40);
    // The pattern shows all four of its colours along the stroke, not a smear of one.
    std::vector<uint32_t> seen;
    // Along the first stroke's centre row, from x 40 to 239, collects each distinct texel value.
    for (uint32_t x = 40; x < 240; ++x)
        if (std::find(seen.begin(), seen.end(), before[100 * canvas.GetWidth() + x]) == seen.end())
            seen.push_back(before[100 * canvas.GetWidth() + x]);
    // Exactly four means the four pattern colours and nothing mixed between them.
    EXPECT_EQ(seen.size(), 4u);
}

// A name that finds no texture leaves a draw texture of width 0. The four-argument
// DrawTexturedLine uses that texture.
TEST_F(CanvasPrimitivesTest, APatternedLineWithoutAPatternDrawsNothing)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
    canvas.SetDrawTexture("NoSuchPattern");
    EXPECT_EQ(canvas.GetDrawTexture().GetWidth(), 0);
    // Clearing first makes the count below refer to this draw alone.
    device::ClearDebugLines();
    Paint([](hvfw::Canvas& c) { c.DrawTexturedLine(V3(20, 20), V3(100, 20), F(8), F(1), false); });
    EXPECT_EQ(CountDebugLines("Canvas: a patterned line without a pattern"), 1);
    // Nothing is drawn and nothing is marked, so the canvas does not become stale.
    EXPECT_FALSE(canvas.IsStale());
    EXPECT_EQ(canvas.GetPaintDirty(), hv::Rectangle());
}

// An 8 x 8 stamp, opaque green on its left four columns and transparent on its right four, drawn
// over a thin patterned line.
TEST_F(CanvasPrimitivesTest, AnAnimationStampedAfterAPatternedLineKeepsOnlyItsOpaqueTexels)
{
    // The registry must exist before the animation is written and loaded. It is destroyed at the
    // end, after the scoped block below.
    hv::PathRegistry::Create();
    uint32_t const layer = hv::HashString("Stamp");
    uint32_t const seq = hv::HashString("Still");
    content::AnimFrame frame;
    frame.blocks.push_back({layer, {{0, 0, 0, 0}}});
    content::AnimSequence still{seq, {frame}, {}, {}, {}};
    // The sequence's bounds cover the full 8 x 8 image.
    still.rects.push_back({hv::HashString("_bounds"), {{0, 0, 8, 8}}});
    content::TileAnimDesc d;
    d.layers.push_back({layer, 0});
    content::Image art(8, 8);
    // FillRect clears columns 4..7, as the texels checked at 239..243 bear out.
    art.Fill({0, 255, 0, 255});
    art.FillRect(4, 0, 8, 8, {0, 0, 0, 0});
    d.textureWidth = 8;
    d.textureHeight = 8;
    d.texels = content::TileAnimWriter::EncodeTexels(art, d.format);
    d.sequences = {still};
    // Written under the title folder's AnimData as "Stamp", the name TileAnimData loads at 226.
    ASSERT_TRUE(content::TileAnimWriter::Write(TitleFolder() + "/AnimData", "Stamp", d));
    {
        hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA8888);
        hv::TileAnimData data("Stamp", false, false);
        ASSERT_TRUE(data.IsLoaded());
        hv::TileAnimation stamp(&data);
        stamp.Play(seq, 0);
        hv::GLTexture pattern(hv::TextureFormat::eRGBA);
        MakePattern(pattern);
        Paint([&](hvfw::Canvas& c) {
            // Width 4 at y 104 covers rows 102..105, from x 150 to 250.
            c.DrawTexturedLine(V3(150, 104), V3(250, 104), F(4), pattern, F(1), false);
            c.DrawAnimation(V3(200, 100, 1), &stamp, F(1));
        });
        // The line's end padded by its width, 250 + 4, is the right edge. The stamp at 200..207
        // does not widen it.
        EXPECT_EQ(canvas.GetPaintDirty().right, F(250 + 4));
        canvas.CaptureBuffer();
        uint32_t const green = canvas.VectorToColor(Colour(0, 1, 0));
        // Both samples lie in the opaque left half, at x 200..203.
        EXPECT_EQ(canvas.GetTexel(201, 101), green);
        EXPECT_EQ(canvas.GetTexel(203, 106), green);
        // At (205, 104) the stamp is transparent and the line runs beneath, so the pattern shows
        // through.
        EXPECT_NE(canvas.GetTexel(205, 104), green) << "the clear half keeps the line";
        EXPECT_NE(canvas.GetTexel(205, 104), Black());
        // Transparent stamp and above the line's rows, so the texel is still background.
        EXPECT_EQ(canvas.GetTexel(206, 101), Black());
        m_pCanvas.reset();
    }
    hv::PathRegistry::Destroy();
}

} // namespace

} // namespace canvas_test
