// Rectangle animations: the box around the centre, the point test, and the pixels of a
// filled and an outlined rectangle.
#include <gtest/gtest.h>

#include "engine/animation/RectAnimation.h"
#include "tests/engine/animation/AnimTestSupport.h"

namespace {

using hv::Fixed;
using hv::Vector2;

// Builds a 16.16 raw value in which a tenth is 6554/65536, about 0.1. For example, F(94, 9) is
// 94*65536 + 58986, about 94.9, which lies just inside 95 and so misses the box by a tenth.
Fixed F(int32_t whole, int32_t tenths = 0)
{
    return Fixed::FromRaw(whole * 65536 + tenths * 6554);
}

TEST(RectAnimationTest, PointTestIncludesTheEdges)
{
    // A 10 by 4 rectangle centred on (100, 50) spans x 95 to 105 and y 48 to 52.
    hv::RectAnimation rect(Fixed(10), Fixed(4));
    rect.m_Position = hv::Vector3(Fixed(100), Fixed(50), Fixed(0));
    struct Case {
        Fixed x, y;
        bool inside;
    };
    // Corners on the edge count as inside, and points a tenth past any edge count as outside, so
    // the test is inclusive on all four sides.
    Case const cases[] = {
        {F(100), F(50), true}, {F(105), F(52), true},    {F(95), F(48), true},     {F(105, 1), F(52), false},
        {F(94, 9), F(50), false}, {F(100), F(47, 9), false}, {F(100), F(52, 1), false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(rect.ContainsPoint(Vector2(c.x, c.y)), c.inside) << c.x.ToDouble() << "," << c.y.ToDouble();
    hv::Rectangle const& box = rect.GetBoundingBox();
    EXPECT_EQ(box.left, Fixed(95));
    EXPECT_EQ(box.top, Fixed(48));
    EXPECT_EQ(box.right, Fixed(105));
    EXPECT_EQ(box.bottom, Fixed(52));

    // Moving needs no other call; a negative width contains nothing.
    rect.m_Position.x = Fixed(0);
    // With the centre at x 0, the left edge is at -5, so this point lies exactly on it.
    EXPECT_TRUE(rect.ContainsPoint(Vector2(Fixed(-5), Fixed(50))));
    rect.SetWidth(Fixed(-10));
    EXPECT_FALSE(rect.ContainsPoint(Vector2(Fixed(0), Fixed(50))));
}

// Shares AnimTest's headless surface and frame reading for the drawing tests below.
class RectAnimationDrawTest : public AnimTest {};

TEST_F(RectAnimationDrawTest, FilledRectangleCoversItsBoxInItsColour)
{
    hv::RectAnimation rect(Fixed(40), Fixed(20));
    rect.m_Position = hv::Vector3(Fixed(100), Fixed(60), Fixed(5));
    rect.SetColor(hv::Vector3(Fixed(0), Fixed(1), Fixed(0)));
    ResetGLCalls();
    rect.Draw();
    // A filled rectangle goes out as a single draw of six vertices.
    EXPECT_EQ(GLCalls().drawArrays, std::vector<int>{6});
    Frame const f = ReadFrame();
    // The 40 by 20 box at (100, 60) spans x 80 to 120 and y 50 to 70. The checks stay one pixel
    // inside it and two pixels outside it, so they don't depend on how the edge pixels rasterise.
    EXPECT_TRUE(f.RectIs(81, 51, 119, 69, kGreen));
    EXPECT_EQ(f.At(78, 60), kBlack);
    EXPECT_EQ(f.At(121, 60), kBlack);
    EXPECT_EQ(f.At(100, 48), kBlack);
    EXPECT_EQ(f.At(100, 72), kBlack);
}

TEST_F(RectAnimationDrawTest, AlphaBlendsOverWhatIsThere)
{
    hv::RectAnimation rect(Fixed(20), Fixed(20));
    rect.m_Position = hv::Vector3(Fixed(50), Fixed(50), Fixed(5));
    rect.SetColor(hv::Vector3(Fixed(1), Fixed(1), Fixed(1)));
    // Raw 0x8000 is one half in 16.16.
    rect.SetAlpha(Fixed::FromRaw(0x8000));
    // With source-alpha blending, half-white over the black clear gives about 128 in each channel.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    rect.Draw();
    Rgba const half = ReadFrame().At(50, 50);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
}

TEST_F(RectAnimationDrawTest, OutlineDrawsTheEdgesOnly)
{
    hv::RectAnimation rect(Fixed(60), Fixed(40));
    rect.m_Position = hv::Vector3(Fixed(100), Fixed(100), Fixed(5));
    rect.SetColor(hv::Vector3(Fixed(1), Fixed(0), Fixed(0)));
    rect.m_bOutline = 1;
    EXPECT_EQ(rect.m_rLineWidth, Fixed(3));
    ResetGLCalls();
    rect.Draw();
    // The outline is a strip of five points: four corners plus the first one again.
    EXPECT_EQ(GLCalls().drawArrays, std::vector<int>{5});
    Frame const f = ReadFrame();
    // Edges at x 70 and 130, y 80 and 120.
    EXPECT_EQ(f.At(70, 100), kRed);
    // Edges lie at the centre plus or minus half of 60 and half of 40.
    EXPECT_EQ(f.At(130, 100), kRed);
    EXPECT_EQ(f.At(100, 80), kRed);
    EXPECT_EQ(f.At(100, 120), kRed);
    EXPECT_EQ(f.At(100, 100), kBlack) << "the inside stays empty";
    EXPECT_EQ(f.At(90, 95), kBlack);
    // The five-point strip closes the rectangle where it started.
    hv::Fixed const* v = rect.GetVertices();
    // Three Fixed values per point (x, y, z) put the fifth point's x and y at indices 12 and 13.
    EXPECT_EQ(v[0], v[12]);
    EXPECT_EQ(v[1], v[13]);
}

TEST_F(RectAnimationDrawTest, InvisibleRectangleMakesNoGLCall)
{
    hv::RectAnimation rect(Fixed(40), Fixed(20));
    rect.m_Position = hv::Vector3(Fixed(100), Fixed(60), Fixed(5));
    rect.SetColor(hv::Vector3(Fixed(1), Fixed(1), Fixed(1)));
    rect.SetVisible(false);
    ResetGLCalls();
    rect.Draw();
    // Visibility is checked before any GL work, so nothing is drawn and no white pixel appears.
    EXPECT_TRUE(GLCalls().drawArrays.empty());
    EXPECT_EQ(ReadFrame().Count(kWhite), 0);
}

} // namespace
