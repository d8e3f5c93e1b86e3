// Text surfaces: capacity, placement of blocks by alignment and the whole-pixel rule,
// and what reaches the screen (one line, shadows under the text, the surface's
// position), read back from the headless display.
#include <GLES/gl.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/text/TextSurface.h"
#include "tests/engine/text/TextTestSupport.h"
#include "tests/support/FixedPointHelpers.h"

namespace {

using fixedtest::F;
using fixedtest::V2;
using hv::Fixed;
using hv::Rectangle;
using hv::TextProperties;
using hv::TextSurface;
using hv::Vector3;

TextProperties White()
{
    TextProperties p;
    p.m_Color = Vector3(Fixed(1), Fixed(1), Fixed(1));
    p.m_Alpha = Fixed(1);
    return p;
}

class TextSurfaceTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        Write("Box", 8, texttest::Letters());
        m_pFont.reset(new hv::Font("Box", 8));
        ASSERT_TRUE(m_pFont->IsLoaded());
    }
    void TearDown() override
    {
        m_pFont.reset();
        TextTest::TearDown();
    }

    std::unique_ptr<hv::Font> m_pFont;
};

TEST_F(TextSurfaceTest, StringsThatDoNotFitAreDroppedWhole)
{
    TextSurface s;
    s.Initialise(100, 20, 4);
    s.DrawText("ABC", m_pFont.get(), F(0), F(0), White());
    EXPECT_EQ(s.GetTrianglesUsed(), 6u);
    s.DrawText("DE", m_pFont.get(), F(0), F(10), White()); // 6 + 4 > 8
    EXPECT_EQ(s.GetBlocks().size(), 1u);
    EXPECT_EQ(s.GetTrianglesUsed(), 6u);
    s.DrawText("D", m_pFont.get(), F(0), F(10), White()); // exactly full
    EXPECT_EQ(s.GetTrianglesUsed(), 8u);
    EXPECT_EQ(s.GetBlocks().back()->m_uFirstVertex, 18);

    s.Clear();
    EXPECT_TRUE(s.GetBlocks().empty());
    s.DrawText("DE", m_pFont.get(), F(0), F(0), White());
    EXPECT_EQ(s.GetTrianglesUsed(), 4u);
    EXPECT_EQ(s.GetBlocks().front()->m_uFirstVertex, 0);

    // Spaces cost nothing.
    TextSurface two;
    two.Initialise(10, 10, 2);
    two.DrawText("A B", m_pFont.get(), F(0), F(0), White());
    EXPECT_EQ(two.GetBlocks().size(), 1u);

    // Without Initialise there is no room for a glyph; a missing font adds nothing.
    TextSurface none;
    none.DrawText("A", m_pFont.get(), F(0), F(0), White());
    none.DrawText("A", nullptr, F(0), F(0), White());
    EXPECT_TRUE(none.GetBlocks().empty());
    EXPECT_EQ(Logged("TextSurface: text without a font"), 1);

    // A capacity past what a block's 16-bit first vertex can address is cut.
    TextSurface huge;
    huge.Initialise(1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(huge.GetCapacity(), TextSurface::kMaxCapacity);
}

TEST_F(TextSurfaceTest, BlocksArePlacedByAlignmentInWholePixels)
{
    // Widths: "A" 5, "AB" 10, "AAAAAAAAAA" 50; the line is 8 high.
    struct Case {
        char const* text;
        Rectangle rect;
        uint32_t h, v;
        double x, y;
    } const cases[] = {
        {"AB", Rectangle(10, 20, 50, 60), 0, 0, 10, 20},
        {"AB", Rectangle(10, 20, 50, 60), 1, 1, 40, 52},
        {"AB", Rectangle(10, 20, 50, 60), 2, 2, 25, 36},
        {"AB", Rectangle(10, 20, 50, 60), 7, 9, 10, 20},           // unknown values act as 0
        {"AB", Rectangle(30, 40, 30, 40), 1, 0, 20, 40},           // right at a point: ends there
        {"AB", Rectangle(30, 40, 30, 40), 2, 2, 25, 36},           // centred on the point
        {"A", Rectangle(0, 0, 20, 0), 2, 0, 7, 0},                 // 7.5 loses its fraction
        {"AB", Rectangle(F(0.5), 0, 0, 0), 2, 0, -5, 0},           // -4.75 goes down to -5
        {"A", Rectangle(0, 0, 0, 0), 2, 0, -4, 0},                 // -2.5: -3, and one more for the half
        {"A", Rectangle(F(0.5), 0, 0, 0), 2, 0, -4, 0},            // -2.25: -3, and one more (0.75 has the half bit)
        {"A", Rectangle(F(-0.5), 0, 0, 0), 2, 0, -3, 0},           // -2.75: -3 (0.25 has not)
        {"AAAAAAAAAA", Rectangle(0, 0, 20, 8), 2, 2, -15, 0},      // wider than its rectangle
        {"AB", Rectangle(F(3.75), F(-1.25), 0, 0), 0, 0, 3, -3},   // the near edge is rounded too
    };
    for (Case const& c : cases) {
        TextSurface s;
        s.Initialise(100, 100, 16);
        TextProperties p = White();
        p.m_HAlign = c.h;
        p.m_VAlign = c.v;
        s.DrawText(c.text, m_pFont.get(), c.rect, p);
        ASSERT_EQ(s.GetBlocks().size(), 1u) << c.text;
        hv::TextBlock const& b = *s.GetBlocks().front();
        EXPECT_EQ(b.m_fX, F(c.x)) << c.text << " h" << c.h << " v" << c.v << " left " << c.rect.left;
        EXPECT_EQ(b.m_fY, F(c.y)) << c.text << " h" << c.h << " v" << c.v << " top " << c.rect.top;
        EXPECT_EQ(b.m_Rect, c.rect);
    }
}

TEST_F(TextSurfaceTest, DrawsBlocksOnOneLineAtTheirPlaces)
{
    TextSurface s;
    s.Initialise(200, 100, 32);
    s.m_Position = Vector3(F(10), F(4), F(0));
    s.DrawText("AB", m_pFont.get(), F(0), F(0), White());
    // No wrapping: a line wider than its rectangle runs on past it, and a newline
    // byte is only a character without a glyph.
    TextProperties right = White();
    right.m_HAlign = 1;
    s.DrawText("C\nD", m_pFont.get(), Rectangle(0, 20, 6, 40), right);
    ClearScreen();
    s.Draw();
    Frame const f = ReadFrame();
    EXPECT_EQ(Row(f, 4, 8, 24), "..####.####.....");
    EXPECT_EQ(Row(f, 11, 8, 24), "..####.####.....");
    EXPECT_EQ(Row(f, 12, 8, 24), "................");
    EXPECT_EQ(Row(f, 3, 8, 24), "................");
    // "CD" is 10 wide, right-aligned at 6: from -4 to 6, drawn from 10 + -4.
    EXPECT_EQ(Row(f, 24, 4, 20), "..####.####.....");
    EXPECT_EQ(Row(f, 31, 4, 20), "..####.####.....");

    // The surface's position goes to whole pixels by the same rule: -0.25 is -2.
    s.Clear();
    s.m_Position = Vector3(F(20.75), F(-0.25), F(0));
    s.DrawText("A", m_pFont.get(), F(0), F(0), White());
    ClearScreen();
    s.Draw();
    Frame const g = ReadFrame();
    EXPECT_EQ(Row(g, 0, 18, 26), "..####..");
    EXPECT_EQ(Row(g, 5, 18, 26), "..####..");
    EXPECT_EQ(Row(g, 6, 18, 26), "........") << "eight rows from y = -2";
}

TEST_F(TextSurfaceTest, ShadowIsDrawnFirstAtItsOffset)
{
    struct Case {
        int8_t dx, dy;
        char const* row0; // y = 20
        char const* row8; // y = 28: only the shadow's last row when dy is 1
    } const cases[] = {
        {2, 1, "....####......", "......RRRR...."},
        {-1, 0, "...R####......", ".............."},
        {static_cast<int8_t>(0xFF), static_cast<int8_t>(0xFF), "...R####......", ".............."},
    };
    for (Case const& c : cases) {
        TextSurface s;
        s.Initialise(100, 100, 4);
        TextProperties p = White();
        p.m_bShadow = 1;
        p.m_ShadowOffsetX = c.dx;
        p.m_ShadowOffsetY = c.dy;
        p.m_ShadowColor = Vector3(Fixed(1), Fixed(0), Fixed(0));
        p.m_ShadowAlpha = Fixed(1);
        s.DrawText("A", m_pFont.get(), F(20), F(20), p);
        ClearScreen();
        s.Draw();
        Frame const f = ReadFrame();
        auto row = [&](int y) {
            std::string out;
            for (int x = 16; x < 30; ++x)
                out += f.At(x, y) == kWhite ? '#' : f.At(x, y) == kRed ? 'R' : f.At(x, y) == kBlack ? '.' : '?';
            return out;
        };
        EXPECT_EQ(row(20), c.row0) << int(c.dx) << "," << int(c.dy);
        EXPECT_EQ(row(28), c.row8) << int(c.dx) << "," << int(c.dy);
    }
}

TEST_F(TextSurfaceTest, NothingIsDrawnWhenInvisibleOrEmpty)
{
    TextSurface s;
    s.Initialise(100, 100, 4);
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    s.Draw(); // no blocks
    s.DrawText("A", m_pFont.get(), F(0), F(0), White());
    s.SetVisible(false);
    s.Draw();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(ReadFrame().Count(kBlack), 480 * 272);

    // Text in an empty font is kept as a block but has nothing to show.
    hv::Font missing("Missing", 8);
    TextSurface e;
    e.Initialise(100, 100, 4);
    e.DrawText("AB", &missing, F(0), F(0), White());
    ASSERT_EQ(e.GetBlocks().size(), 1u);
    EXPECT_EQ(e.GetTrianglesUsed(), 0u);
    e.Draw();
    EXPECT_EQ(ReadFrame().Count(kBlack), 480 * 272);
}

TEST_F(TextSurfaceTest, HitTestIncludesEveryEdge)
{
    TextSurface s;
    s.Initialise(30, 10, 1);
    s.m_Position = Vector3(F(5), F(7), F(3));
    struct Case {
        double x, y;
        bool hit;
    } const cases[] = {
        {5, 7, true},     {35, 17, true},  {20, 12, true},  {4.99, 7, false},
        {35.01, 7, false}, {5, 6.99, false}, {5, 17.01, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(s.HitTest(V2(c.x, c.y)), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(s.HitTestBounds(V2(c.x, c.y)), c.hit) << c.x << "," << c.y;
    }
}

} // namespace
