#include <GLES/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "device/Device.h"
#include "engine/core/Shape.h"
#include "tests/engine/core/DebugDrawFixture.h"

using hv::Fixed;
using hv::Shape;
using hv::Vector2;

namespace {

Vector2 P(double x, double y)
{
    return Vector2(Fixed(x), Fixed(y));
}

Shape Outline(std::vector<Vector2> const& points)
{
    Shape s;
    for (Vector2 const& p : points)
        s.AddPoint(p);
    EXPECT_EQ(s.GetCount(), static_cast<int32_t>(points.size()));
    return s;
}

std::vector<Vector2> const kSquare = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
// A U: the notch (x 10..20, y 10..30) is open at the bottom (y grows downward).
std::vector<Vector2> const kU = {P(0, 0), P(30, 0), P(30, 30), P(20, 30), P(20, 10), P(10, 10), P(10, 30), P(0, 30)};

// The even-odd rule in doubles, for points well away from every edge.
bool InsideModel(std::vector<Vector2> const& poly, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        double xi = poly[i].x.ToDouble(), yi = poly[i].y.ToDouble();
        double xj = poly[j].x.ToDouble(), yj = poly[j].y.ToDouble();
        if ((yi > y) != (yj > y) && x > xi + (xj - xi) * (y - yi) / (yj - yi))
            inside = !inside;
    }
    return inside;
}

class ShapeTest : public DebugDrawTest {};

TEST_F(ShapeTest, AddPointDropsPointsTooCloseToTheLastOne)
{
    struct Case {
        Vector2 p;
        int32_t count; // after adding p
    } const cases[] = {
        {P(10, 10), 1},
        {P(12, 11), 1},     // both differences below 3
        {P(13, 10), 2},     // x differs by exactly 3: not below it
        {P(14, 12.99), 2},  // close to (13, 10) in x and y
        {P(14, 13), 3},     // y differs by exactly 3
        {P(14, 40), 4},     // x equal, y far: only both close drops it
        {P(10, 10), 5},     // close to an earlier point, not the last one
    };
    Shape s;
    for (Case const& c : cases) {
        s.AddPoint(c.p);
        EXPECT_EQ(s.GetCount(), c.count) << c.p.x.ToDouble() << "," << c.p.y.ToDouble();
    }
    EXPECT_EQ(s.GetMinX(), Fixed(10));
    EXPECT_EQ(s.GetMinY(), Fixed(10));
    EXPECT_EQ(s.GetMaxX(), Fixed(14));
    EXPECT_EQ(s.GetMaxY(), Fixed(40));
}

TEST_F(ShapeTest, HoldsAtMost500Points)
{
    Shape s;
    for (int i = 0; i < 501; ++i)
        s.AddPoint(P(i * 4, 0));
    EXPECT_EQ(s.GetCount(), 500);
    EXPECT_EQ(s.GetMaxX(), Fixed(499 * 4)) << "the dropped point does not widen the box";
}

TEST_F(ShapeTest, PointInsideConvexAndConcaveOutlines)
{
    struct Case {
        char const* what;
        std::vector<Vector2> const* outline;
        Vector2 p;
        bool inside;
        bool onOutline; // decided by the crossing rule's tie-breaking
    } const cases[] = {
        {"square centre", &kSquare, P(5, 5), true, false},
        {"right of the square", &kSquare, P(15, 5), false, false},
        {"above the square", &kSquare, P(5, -1), false, false},
        // On the edges the crossing rule decides, not the box.
        {"left edge", &kSquare, P(0, 5), false, true},
        {"right edge", &kSquare, P(10, 5), true, true},
        {"top edge", &kSquare, P(5, 0), false, true},
        {"bottom edge", &kSquare, P(5, 10), true, true},
        {"top-left corner", &kSquare, P(0, 0), false, true},
        {"bottom-right corner", &kSquare, P(10, 10), true, true},
        {"U left arm", &kU, P(5, 20), true, false},
        {"U right arm", &kU, P(25, 20), true, false},
        {"U bar", &kU, P(15, 5), true, false},
        {"U notch", &kU, P(15, 20), false, false},
        {"U notch, level with a vertex", &kU, P(15, 30), false, true},
        {"U inside, level with the notch top", &kU, P(5, 10), true, true},
        {"U outside the box", &kU, P(31, 20), false, false},
    };
    for (Case const& c : cases) {
        Shape forward = Outline(*c.outline);
        EXPECT_EQ(forward.IsPointInShape(c.p), c.inside) << c.what;
    }
    // Off the edges, the direction the outline was drawn in does not matter.
    for (Case const& c : cases) {
        if (c.onOutline)
            continue;
        std::vector<Vector2> reversed(c.outline->rbegin(), c.outline->rend());
        EXPECT_EQ(Outline(reversed).IsPointInShape(c.p), c.inside) << c.what << " (reversed)";
    }
}

TEST_F(ShapeTest, AgreesWithTheEvenOddRuleOnAFreeHandOutline)
{
    // A self-crossing star, like a scribble: the even-odd rule leaves its middle out.
    std::vector<Vector2> star = {P(50, 0), P(80, 95), P(2, 36), P(98, 36), P(20, 95)};
    Shape s = Outline(star);
    srand(7);
    int inside = 0;
    for (int n = 0; n < 2000; ++n) {
        // Quarter-pixel offsets keep the points off the whole-pixel vertices.
        double x = (rand() % 440) / 4.0 - 5 + 0.125;
        double y = (rand() % 440) / 4.0 - 5 + 0.125;
        bool expected = InsideModel(star, x, y);
        inside += expected;
        ASSERT_EQ(s.IsPointInShape(P(x, y)), expected) << x << "," << y;
    }
    EXPECT_GT(inside, 200);
    EXPECT_FALSE(s.IsPointInShape(P(50, 50))) << "the star's centre is crossed twice";
}

TEST_F(ShapeTest, TooFewPointsContainNothing)
{
    Shape empty;
    EXPECT_FALSE(empty.IsPointInShape(P(0, 0)));
    Shape one;
    one.AddPoint(P(4, 4));
    EXPECT_FALSE(one.IsPointInShape(P(4, 4))) << "passes the box test, crosses no edge";
}

TEST_F(ShapeTest, MoveTranslatesThePointsAndOnlyWidensTheBox)
{
    Shape s = Outline(kSquare);
    s.Move(P(1, 1), P(6, 1));
    EXPECT_EQ(s.GetPoint(0), P(5, 0));
    EXPECT_EQ(s.GetPoint(2), P(15, 10));
    EXPECT_EQ(s.GetMinX(), Fixed(0)) << "the old left edge stays";
    EXPECT_EQ(s.GetMinY(), Fixed(0));
    EXPECT_EQ(s.GetMaxX(), Fixed(15));
    EXPECT_EQ(s.GetMaxY(), Fixed(10));
    EXPECT_TRUE(s.IsPointInShape(P(12, 5)));
    EXPECT_FALSE(s.IsPointInShape(P(2, 5))) << "inside the box, outside the moved square";

    Shape empty;
    empty.Move(P(0, 0), P(7, 7));
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetMaxX(), Fixed(0));
}

TEST_F(ShapeTest, UnionKeepsThePointsOutsideTheOtherShape)
{
    Shape a = Outline(kSquare);
    Shape b = Outline({P(5, 5), P(15, 5), P(15, 15), P(5, 15)});
    a.Union(b);
    std::vector<Vector2> const expected = {P(0, 0), P(10, 0), P(0, 10), P(15, 5), P(15, 15), P(5, 15)};
    ASSERT_EQ(a.GetCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(a.GetPoint(static_cast<int32_t>(i)), expected[i]) << i;
    // The box grows to b's points, or the box test would hide them.
    EXPECT_EQ(a.GetMaxX(), Fixed(15));
    EXPECT_EQ(a.GetMaxY(), Fixed(15));
    EXPECT_EQ(b.GetCount(), 4) << "the other shape is left alone";
}

TEST_F(ShapeTest, UnionNeverHoldsMoreThan500Points)
{
    Shape a, b;
    for (int i = 0; i < 400; ++i) {
        a.AddPoint(P(i * 4, 0));
        b.AddPoint(P(i * 4, 100));
    }
    a.Union(b);
    EXPECT_EQ(a.GetCount(), 500);
    EXPECT_EQ(a.GetPoint(399), P(399 * 4, 0));
    EXPECT_EQ(a.GetPoint(499), P(99 * 4, 100));
    EXPECT_EQ(device::DebugLines().size(), 1u) << "the dropped points are told";
}

TEST_F(ShapeTest, DrawsTheClosedOutline)
{
    ASSERT_TRUE(OpenScreen());
    Shape one;
    one.AddPoint(P(20.5, 20.5));
    Shape square = Outline({P(20.5, 20.5), P(100.5, 20.5), P(100.5, 100.5), P(20.5, 100.5)});
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);

    one.Draw();
    EXPECT_EQ(Count(255, 255, 255), 0) << "one point draws nothing";

    square.Draw();
    EXPECT_GT(Count(255, 255, 255), 4 * 70);
    // The edge from the last point back to the first: column 20, rows 20..100.
    int width = 0;
    std::vector<uint8_t> rgba = Pixels(width);
    EXPECT_EQ(rgba[(60 * width + 20) * 4], 255) << "a loop, not a strip";
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

} // namespace
