// Tiled scrolling backgrounds: the grid and master texture sized from the screen, the
// rectangle splitting that finds the strips to stream, and a background scrolled across
// tile edges checked by the pixels it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/animation/PRect.h"
#include "engine/animation/ScrollableQuad.h"
#include "tests/engine/animation/AnimTestSupport.h"
#include "tests/support/content/TiledBackgroundWriter.h"

namespace {

using content::Colour;
using content::TiledBackgroundWriter;
using hv::Fixed;
using hv::PRect;

constexpr int kTile = 32;

Fixed D(double v)
{
    return Fixed::FromRaw(static_cast<int32_t>(std::lround(v * 65536)));
}

// ---- PRect ----

struct IntersectCase {
    PRect a, b;
    bool overlap;
    PRect i, a1, a2, b1, b2;
    int countA, countB;
};

TEST(PRectTest, IntersectSplitsBothRectanglesAroundTheOverlap)
{
    IntersectCase const cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, {0, 0, 10, 5}, {0, 5, 5, 10}, {5, 10, 15, 15},
         {10, 5, 15, 10}, 2, 2},
        {{0, 0, 10, 10}, {5, 0, 15, 10}, true, {5, 0, 10, 10}, {0, 10, 10, 10}, {0, 0, 5, 10}, {5, 10, 15, 10},
         {10, 0, 15, 10}, 2, 2},
        // Moving up and left: the pieces sit on the other sides.
        {{5, 5, 15, 15}, {0, 0, 10, 10}, true, {5, 5, 10, 10}, {5, 10, 15, 15}, {10, 5, 15, 10}, {0, 0, 10, 5},
         {0, 5, 5, 10}, 2, 2},
        {{0, 5, 10, 15}, {5, 0, 15, 10}, true, {5, 5, 10, 10}, {0, 10, 10, 15}, {0, 5, 5, 10}, {5, 0, 15, 5},
         {10, 5, 15, 10}, 2, 2},
    };
    for (IntersectCase const& c : cases) {
        PRect i{}, a1{}, a2{}, b1{}, b2{};
        int na = -1, nb = -1;
        EXPECT_EQ(c.a.Intersect(c.b, i, a1, a2, b1, b2, na, nb), c.overlap);
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(a1, c.a1);
        EXPECT_EQ(a2, c.a2);
        EXPECT_EQ(b1, c.b1);
        EXPECT_EQ(b2, c.b2);
        EXPECT_EQ(na, c.countA);
        EXPECT_EQ(nb, c.countB);
        // The pieces and the overlap tile each rectangle exactly.
        auto area = [](PRect const& r) { return r.IsEmpty() ? 0 : (r.right - r.left) * (r.bottom - r.top); };
        EXPECT_EQ(area(i) + area(a1) + area(a2), area(c.a));
        EXPECT_EQ(area(i) + area(b1) + area(b2), area(c.b));
    }
}

TEST(PRectTest, SameOrApartRectangles)
{
    PRect const a{0, 0, 10, 10};
    PRect i{}, a1{}, a2{}, b1{}, b2{};
    int na = -1, nb = -1;
    EXPECT_TRUE(a.Intersect(a, i, a1, a2, b1, b2, na, nb));
    EXPECT_EQ(na, 0);
    EXPECT_EQ(nb, 0);
    // Touching edges do not overlap.
    PRect const touching{10, 0, 20, 10};
    EXPECT_FALSE(a.Intersect(touching, i, a1, a2, b1, b2, na, nb));
    EXPECT_EQ(na, 1);
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(a1, a);
    EXPECT_EQ(b1, touching);
    EXPECT_TRUE(PRect::Test());
}

// ---- ScrollableQuad ----

// Each tile one colour from its column and row, exact in the 5551 layout; columns repeat
// every 16 so a grid of 17 columns shows some tile twice.
Colour TileColour(int column, int row)
{
    return Colour{uint8_t((column % 16) << 3 | 4), uint8_t(row << 3 | 4), 0x84, 255};
}

content::Image Picture(int columns, int rows)
{
    content::Image image(columns * kTile, rows * kTile);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            image.FillRect(column * kTile, row * kTile, (column + 1) * kTile, (row + 1) * kTile,
                           TileColour(column, row));
    return image;
}

bool NearColour(Rgba a, Colour b)
{
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

class ScrollableQuadTest : public AnimTest {
protected:
    static constexpr int kColumns = 24;
    static constexpr int kRows = 12;

    void WritePicture(std::string const& name = "Bg")
    {
        ASSERT_TRUE(TiledBackgroundWriter::Write(TitleFolder() + "/Levels", name, Picture(kColumns, kRows), kTile,
                                                 TiledBackgroundWriter::kFormat5551));
    }

    // Scrolls to (x, y), draws on a black screen, and checks the pixels at the middle of
    // every tile the view shows: the picture's tile, or blank red outside the picture.
    void ScrollAndCheck(hv::ScrollableQuad& quad, Fixed x, Fixed y)
    {
        quad.m_Position = hv::Vector2(x, y);
        quad.Update();
        ExpectConsistent(quad);
        ClearScreen();
        quad.Draw();
        Frame const frame = ReadFrame();
        int const px = x.GetRaw() >> 16, py = y.GetRaw() >> 16;
        int checked = 0;
        for (int sy = 0; sy < frame.height; ++sy) {
            int const wy = sy + py;
            if (((wy % kTile) + kTile) % kTile != kTile / 2)
                continue;
            for (int sx = 0; sx < frame.width; ++sx) {
                int const wx = sx + px;
                if (((wx % kTile) + kTile) % kTile != kTile / 2)
                    continue;
                int const column = wx < 0 ? -1 : wx / kTile, row = wy < 0 ? -1 : wy / kTile;
                bool const inside = column >= 0 && row >= 0 && column < kColumns && row < kRows;
                Colour const want = inside ? TileColour(column, row) : Colour{255, 0, 0, 255};
                ASSERT_TRUE(NearColour(frame.At(sx, sy), want))
                    << "scrolled to " << x.ToDouble() << "," << y.ToDouble() << ": screen " << sx << "," << sy
                    << " (world tile " << column << "," << row << ") shows " << frame.At(sx, sy);
                ++checked;
            }
        }
        EXPECT_GE(checked, 70) << "a screen of tiles checked";
    }

    // Every cell points at a slot whose count is the cells showing it (the blank slot one
    // more); the tile map, the free list and the blank slot account for every slot.
    static void ExpectConsistent(hv::ScrollableQuad const& quad)
    {
        std::map<hv::TileCacheEntry const*, uint32_t> shown;
        for (uint16_t r = 0; r < quad.GetRows(); ++r)
            for (uint16_t c = 0; c < quad.GetColumns(); ++c)
                ++shown[quad.GetCell(c, r)];
        for (auto const& s : shown) {
            uint32_t const extra = s.first == quad.GetBlankSlot() ? 1 : 0;
            ASSERT_EQ(s.first->m_uRefCount, s.second + extra);
        }
        size_t const tiles = shown.size() - (shown.count(quad.GetBlankSlot()) ? 1 : 0);
        EXPECT_EQ(quad.GetLoadedTileCount(), tiles);
        EXPECT_EQ(quad.GetFreeSlotCount() + quad.GetLoadedTileCount() + 1, quad.GetSlotCount());
    }
};

TEST_F(ScrollableQuadTest, GridAndTextureAreSizedFromTheScreen)
{
    struct Case {
        device::Model model;
        uint16_t columns, rows, width, height, slots;
    };
    Case const cases[] = {
        {device::Model::Tablet, 17, 11, 512, 512, 256},
        {device::Model::Handheld, 12, 10, 512, 256, 128},
    };
    for (Case const& c : cases) {
        StartDisplay(c.model);
        hv::ScrollableQuad quad(kTile, 0);
        EXPECT_EQ(quad.GetColumns(), c.columns);
        EXPECT_EQ(quad.GetRows(), c.rows);
        EXPECT_EQ(quad.GetTextureWidth(), c.width);
        EXPECT_EQ(quad.GetTextureHeight(), c.height);
        EXPECT_EQ(quad.GetSlotCount(), c.slots);
        EXPECT_GT(quad.GetSlotCount(), quad.GetColumns() * quad.GetRows()) << "a slot to spare";
        EXPECT_EQ(quad.GetGridRect(), (PRect{-c.columns, -c.rows, 0, 0}));
    }
}

TEST_F(ScrollableQuadTest, ScrollPositionSplitsIntoGridAndOffset)
{
    struct Case {
        double x;
        int gridLeft;
        int offset;
    };
    Case const cases[] = {{100.7, 2, -4}, {-10, -2, -22}, {-32, -3, -32}, {0, -1, 0}, {31.99, -1, -31}, {64, 1, 0}};
    WritePicture();
    hv::ScrollableQuad quad(kTile, 0);
    quad.Initialize("Bg");
    for (Case const& c : cases) {
        quad.m_Position = hv::Vector2(D(c.x), Fixed(0));
        quad.Update();
        EXPECT_EQ(quad.GetGridRect().left, c.gridLeft) << c.x;
        EXPECT_EQ(quad.GetFractional().x, Fixed(c.offset)) << c.x;
    }
}

TEST_F(ScrollableQuadTest, ScrollsAcrossTileEdgesShowingTheRightTiles)
{
    WritePicture();
    hv::ScrollableQuad quad(kTile, 0);
    quad.m_Depth = Fixed(500);
    quad.Initialize("Bg");
    // Within a tile, one tile right, diagonally, past the picture's top-left edge, a
    // jump farther than the grid, past the bottom-right edge, and back home.
    double const path[][2] = {{0, 0},    {10.5, 3},   {42, 3},     {75, 37},   {-40, -20},
                              {-33, 0},  {300, 100},  {400, 200},  {0, 0}};
    for (auto const& p : path)
        ScrollAndCheck(quad, D(p[0]), D(p[1]));
}

TEST_F(ScrollableQuadTest, HandheldScrollsToo)
{
    StartDisplay(device::Model::Handheld);
    ClearScreen();
    WritePicture();
    hv::ScrollableQuad quad(kTile, 0);
    quad.m_Depth = Fixed(500);
    quad.Initialize("Bg");
    for (auto const& p : {std::pair<int, int>{0, 0}, {50, 70}, {500, 140}, {-20, 5}})
        ScrollAndCheck(quad, Fixed(p.first), Fixed(p.second));
}

TEST_F(ScrollableQuadTest, SubTileMovesLoadNothingAndWholeTileMovesKeepSlots)
{
    WritePicture();
    hv::ScrollableQuad quad(kTile, 0);
    quad.Initialize("Bg");
    quad.m_Position = hv::Vector2(Fixed(64), Fixed(64));
    quad.Update();
    hv::TileCacheEntry const* before = quad.GetCell(5, 5);
    size_t const loaded = quad.GetLoadedTileCount();

    quad.m_Position = hv::Vector2(Fixed(64 + 20), Fixed(64 + 31));
    ResetGLCalls();
    quad.Update();
    EXPECT_EQ(GLCalls().Uploads(), 0);
    EXPECT_EQ(quad.GetCell(5, 5), before);
    EXPECT_EQ(quad.GetLoadedTileCount(), loaded);
    EXPECT_EQ(quad.GetFractional(), hv::Vector2(Fixed(-20), Fixed(-31)));

    // One tile right: the cell that showed (5, 5) moved one to the left.
    quad.m_Position = hv::Vector2(Fixed(64 + 32), Fixed(64));
    quad.Update();
    EXPECT_EQ(quad.GetCell(4, 5), before);
    ExpectConsistent(quad);
}

TEST_F(ScrollableQuadTest, IdenticalTilesShareOneSlot)
{
    WritePicture();
    hv::ScrollableQuad quad(kTile, 0);
    quad.Initialize("Bg");
    // Grid left at world column 0: world columns 0 and 16 hold the same tile.
    quad.m_Position = hv::Vector2(Fixed(kTile), Fixed(kTile));
    quad.Update();
    ASSERT_EQ(quad.GetGridRect().left, 0);
    hv::TileCacheEntry const* shared = quad.GetCell(0, 0);
    EXPECT_EQ(quad.GetCell(16, 0), shared);
    EXPECT_EQ(shared->m_uRefCount, 2u);
    // Scrolling column 0 out leaves the tile shown in the other cell.
    quad.m_Position = hv::Vector2(Fixed(2 * kTile), Fixed(kTile));
    quad.Update();
    EXPECT_EQ(quad.GetCell(15, 0), shared);
    EXPECT_EQ(shared->m_uRefCount, 1u);
    ExpectConsistent(quad);
}

TEST_F(ScrollableQuadTest, AMissingBackgroundIsBlankRedAtTheScreensSize)
{
    hv::ScrollableQuad quad(kTile, 0);
    quad.m_Depth = Fixed(500);
    quad.Initialize("Nowhere");
    EXPECT_GE(Logged("Nowhere"), 1);
    quad.m_Position = hv::Vector2(Fixed(100), Fixed(40));
    quad.Update();
    ExpectConsistent(quad);
    ClearScreen();
    quad.Draw();
    Frame const frame = ReadFrame();
    EXPECT_TRUE(frame.RectIs(0, 0, frame.width, frame.height, kRed));
}

TEST_F(ScrollableQuadTest, ARefusedTileIsDrawnBlank)
{
    content::TiledBackgroundFiles files =
        TiledBackgroundWriter::Build(Picture(kColumns, kRows), kTile, TiledBackgroundWriter::kFormat5551);
    // Tile (2, 1) points past the end of the data.
    uint32_t const entry = TiledBackgroundWriter::EntryAt(kColumns, 2, 1);
    animtest::PutU32At(files.index, entry, static_cast<uint32_t>(files.data.size()));
    ASSERT_TRUE(TiledBackgroundWriter::Write(TitleFolder() + "/Levels", "Bg", files));
    hv::ScrollableQuad quad(kTile, 0);
    quad.m_Depth = Fixed(500);
    quad.Initialize("Bg");
    quad.m_Position = hv::Vector2(Fixed(0), Fixed(0));
    quad.Update();
    EXPECT_GE(Logged("TileResourceFile"), 1);
    ExpectConsistent(quad);
    ClearScreen();
    quad.Draw();
    Frame const frame = ReadFrame();
    EXPECT_EQ(frame.At(2 * kTile + 16, kTile + 16), kRed);
    EXPECT_TRUE(NearColour(frame.At(3 * kTile + 16, kTile + 16), TileColour(3, 1)));
    // Scrolling it out and back in again keeps the counts straight.
    quad.m_Position = hv::Vector2(Fixed(20 * kTile), Fixed(0));
    quad.Update();
    quad.m_Position = hv::Vector2(Fixed(0), Fixed(0));
    quad.Update();
    ExpectConsistent(quad);
}

TEST_F(ScrollableQuadTest, AnInvisibleOrUninitialisedBackgroundDrawsNothing)
{
    WritePicture();
    hv::ScrollableQuad quad(kTile, 0);
    quad.Update(); // before Initialize: nothing to stream
    quad.Draw();
    quad.Initialize("Bg");
    quad.Update();
    quad.m_bVisible = 0;
    ClearScreen();
    quad.Draw();
    EXPECT_TRUE(ReadFrame().RectIs(0, 0, 480, 272, kBlack));
}

} // namespace
