// The paint canvas's flood fill on small pictures: 4-connected regions of exactly one
// texel value, the start texel, a queue that grows, a fill right after painting, and
// starts off the canvas.
#include <map>
#include <string>
#include <vector>

#include "tests/framework/extras/CanvasFixture.h"

namespace canvas_test {

namespace {

// Format 1 texels: '.' black, '#' white, 'g' grey 7/7/7 (the texel of (0.5, 0.5, 0.5): 7/15
// itself encodes to 6), 'r' red, 'a' that grey with alpha 14.
std::map<char, uint32_t> const kKey = {{'.', 0x000F}, {'#', 0xFFFF}, {'g', 0x777F}, {'r', 0xF00F}, {'a', 0x777E}};

class CanvasFillTest : public CanvasTest {
protected:
    hvfw::Canvas& Small(std::vector<std::string> const& rows)
    {
        hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444, uint32_t(rows[0].size()), uint32_t(rows.size()));
        LoadRows(rows, kKey);
        EXPECT_EQ(Rows(kKey), rows);
        return canvas;
    }
};

TEST_F(CanvasFillTest, RegionsAreFourConnectedAndMatchTheWholeTexel)
{
    struct Case {
        char const* name;
        std::vector<std::string> rows;
        double x, y;
        std::vector<std::string> expect;
    } const cases[] = {
        {"a diagonal outline keeps its inside",
         {"........", "...#....", "..#g#...", ".#ggg#..", "..#g#...", "...#....", "........", "........"},
         3,
         3,
         {"........", "...#....", "..#r#...", ".#rrr#..", "..#r#...", "...#....", "........", "........"}},
        {"texels differing only in alpha stay out",
         {"gggagggg", "gggagggg", "aaaagggg", "........", "........", "........", "........", "........"},
         0,
         0,
         {"rrragggg", "rrragggg", "aaaagggg", "........", "........", "........", "........", "........"}},
        {"a diagonal gap does not leak",
         {"gg#.....", "g#g.....", "#gg.....", "........", "........", "........", "........", "........"},
         0,
         0,
         {"rr#.....", "r#g.....", "#gg.....", "........", "........", "........", "........", "........"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        hvfw::Canvas& canvas = Small(c.rows);
        canvas.FloodFill(V2(c.x, c.y), Colour(0.5, 0.5, 0.5), Colour(1, 0, 0));
        EXPECT_EQ(Rows(kKey), c.expect);
    }
}

TEST_F(CanvasFillTest, AStartTexelNotHoldingTheTargetIsColouredAndSpreadsOnlyIntoTheTarget)
{
    std::vector<std::string> const rows = {"........", ".#gg....", ".g......", "........"};
    hvfw::Canvas& canvas = Small(rows);
    canvas.FloodFill(V2(1.5, 1.5), Colour(0.5, 0.5, 0.5), Colour(1, 0, 0));
    EXPECT_EQ(Rows(kKey), (std::vector<std::string>{"........", ".rrr....", ".r......", "........"}));
    EXPECT_EQ(canvas.GetFillCount(), 4u);
}

TEST_F(CanvasFillTest, FillsThatChangeNothingOrStartOffTheCanvasDoNothing)
{
    std::vector<std::string> const rows = {"gggggggg", "gggggggg", "........", "........"};
    hvfw::Canvas& canvas = Small(rows);
    Vector3 const grey = Colour(0.5, 0.5, 0.5);
    // Equal colours, and different colours that encode to the same texel.
    canvas.FloodFill(V2(0, 0), grey, grey);
    canvas.FloodFill(V2(0, 0), grey, Colour(0.52, 0.52, 0.52));
    canvas.FloodFillSolid(V3(0, 0), grey);
    EXPECT_EQ(Rows(kKey), rows);
    device::ClearDebugLines();
    for (hv::Vector2 start : {V2(-1, 0), V2(-0.5, 0), V2(8, 0), V2(0, 4), V2(3, -2)}) {
        canvas.FloodFill(start, grey, Colour(1, 0, 0));
        canvas.FloodFillSolid(Vector3(start), Colour(1, 0, 0));
        EXPECT_EQ(canvas.GetFillCount(), 0u);
    }
    EXPECT_EQ(Rows(kKey), rows);
    EXPECT_EQ(CountDebugLines("outside the canvas"), 10);
}

TEST_F(CanvasFillTest, AUniformCanvasIsVisitedOnceATexel)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
    canvas.FloodFill(V2(240, 128), Colour(0, 0, 0), Colour(0, 0, 1));
    EXPECT_EQ(canvas.GetFillCount(), 480u * 256u);
    EXPECT_EQ(PaintedExcept(0x00FF).count, 0);
    EXPECT_EQ(hvfw::Canvas::FillQueueSize(480, 272), 481u + 136u * 137u);
    EXPECT_EQ(hvfw::Canvas::FillQueueSize(320, 240), 321u + 120u * 121u);
}

TEST_F(CanvasFillTest, ACombLargerThanTheQueueIsFilledWholeWhenTheQueueMustGrow)
{
    // 64 x 8: teeth hang from the top row every other column and the bottom row joins
    // their ends again; 320 texels against a first queue of 65 + 4 x 5 = 85 entries.
    std::vector<std::string> rows(8, std::string(64, '.'));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            rows[y][x] = (y == 0 || y == 7 || x % 2 == 0) ? 'g' : '#';
    std::vector<std::string> expect = rows;
    int cells = 0;
    for (std::string& row : expect)
        for (char& c : row)
            if (c == 'g') {
                c = 'r';
                ++cells;
            }
    EXPECT_EQ(hvfw::Canvas::FillQueueSize(64, 8), 85u);
    // The canvas's own size never fills on a shape this small; a tiny first queue makes
    // the front outgrow it many times over.
    for (uint32_t firstSize : {0u, 2u, 3u}) {
        SCOPED_TRACE(firstSize);
        hvfw::Canvas& canvas = Small(rows);
        hvfw::Canvas::sm_uFirstFillQueueSize = firstSize;
        canvas.FloodFill(V2(0, 0), Colour(0.5, 0.5, 0.5), Colour(1, 0, 0));
        hvfw::Canvas::sm_uFirstFillQueueSize = 0;
        EXPECT_EQ(Rows(kKey), expect);
        EXPECT_EQ(canvas.GetFillCount(), uint32_t(cells));
        if (firstSize != 0)
            EXPECT_GT(canvas.GetFillQueueCapacity(), firstSize);
        else
            EXPECT_EQ(canvas.GetFillQueueCapacity(), 85u);
    }
}

TEST_F(CanvasFillTest, AFillRightAfterPaintingWorksOnThePaintedPicture)
{
    hvfw::Canvas& canvas = MakeCanvas(device::Model::Tablet, kRGBA4444);
    // A wall across the whole canvas: the fill below it must not reach above.
    Paint([](hvfw::Canvas& c) { c.DrawLine(V3(-20, 100), V3(520, 100), F(10), Colour(1, 1, 1), F(1), false); });
    canvas.FloodFill(V2(10, 10), Colour(0, 0, 0), Colour(0, 0, 1));
    EXPECT_EQ(canvas.GetTexel(10, 10), 0x00FFu);
    EXPECT_EQ(canvas.GetTexel(10, 100), 0xFFFFu) << "the wall";
    EXPECT_EQ(canvas.GetTexel(10, 200), 0x000Fu) << "beyond the wall";
    EXPECT_EQ(canvas.GetReadBackCount(), 1u);
}

TEST_F(CanvasFillTest, ASolidFillIsShownAtOnce)
{
    hvfw::Canvas& canvas = Small({"gggg....", "gg#.....", "........", "......gg"});
    canvas.FloodFillSolid(V3(0.5, 0.5), Colour(1, 0, 0));
    EXPECT_EQ(Rows(kKey), (std::vector<std::string>{"rrrr....", "rr#.....", "........", "......gg"}));
    ReadBack(); // what the texture holds
    EXPECT_EQ(Rows(kKey), (std::vector<std::string>{"rrrr....", "rr#.....", "........", "......gg"}));
    canvas.FloodFillTexture(V3(7, 3), *canvas.GetCurrentTexture());
    EXPECT_EQ(canvas.GetTexel(7, 3), 0x777Fu);
}

} // namespace

} // namespace canvas_test
