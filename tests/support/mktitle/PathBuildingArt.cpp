/*
 * Builds the path-building game's six tile animations: the level backgrounds with their pit
 * highlights, the planks, the HUD bar, the cub's walking arrows, the charms and a cutscene
 * placeholder. Each Sheet lists its sequences as callbacks that decorate, overlay and place points
 * and rects per frame. DescribeSheet draws every frame first, so it can count tiles and size the
 * texture, then packs the tiles and gathers each frame's points and rects into named series. Both
 * path layouts are built once on first use; the background shows layout B only on frame 3 of
 * "Level2" and layout A everywhere else.
 */
#include "tests/support/mktitle/PathBuildingArt.h"

#include <algorithm>
#include <functional>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"

namespace mktitle {

namespace {

using content::AnimFrame;
using content::AnimLayerBlock;
using content::AnimPoint;
using content::AnimRect;
using content::Colour;
using content::Image;
using content::LevelHash;
using content::PlaceholderAnim;

const int kPathTile = PlaceholderAnim::kTileSize;
const uint8_t kArtFormat = 40;
// Half the side of a pit rect; the pit's highlight frame is drawn 4 pixels outside it.
const int kPitHalf = 14;
// Room for a charm's frame number, sequence and name.
const int kPathCharmWidth = 48, kPathCharmHeight = 40;

// One sequence of a sheet: its frames' art, points and rectangles.
struct SheetSequence {
    std::string name;
    int frames = 1, width = 64, height = 64;
    // Any of these callbacks may be empty, in which case that frame gets no extra art, no overlay
    // art, or no points or rects.
    std::function<void(Image&, int frame)> decorate;
    std::function<std::vector<std::pair<std::string, AnimPoint>>(int frame)> points;
    std::function<std::vector<std::pair<std::string, AnimRect>>(int frame)> rects;
    // Art of a second layer (transparent where it draws nothing).
    std::function<void(Image&, int frame)> overlay;
};

// A tile animation whose sequences may differ in size and whose series may move from
// frame to frame; every frame starts as the placeholder's labelled art.
struct Sheet {
    std::string name;
    std::vector<SheetSequence> sequences;
    // When set, every frame of every sequence gets a second layer by this name.
    std::string overlayLayer; // empty: one layer
};

// True if any pixel of the tile starting at x0, y0 has nonzero alpha; overlay tiles that fail this
// are left out, while base-layer tiles are always kept.
bool Opaque(Image const& art, int x0, int y0)
{
    for (int y = y0; y < y0 + kPathTile; ++y)
        for (int x = x0; x < x0 + kPathTile; ++x)
            if (art.At(x, y).a != 0)
                return true;
    return false;
}

// Draws and tiles a whole sheet in two passes: the first pass draws every layer of every frame and
// counts the tiles they will need, which sizes the texture, and the second pass copies the tiles
// into it in the same order.
content::TileAnimDesc DescribeSheet(Sheet const& sheet)
{
    struct Cut {
        Image art;
        bool overlay;
    };
    std::vector<std::vector<std::vector<Cut>>> cuts; // sequence, frame, layer
    int tiles = 0;
    for (SheetSequence const& s : sheet.sequences) {
        std::vector<std::vector<Cut>> frames;
        for (int f = 0; f < s.frames; ++f) {
            content::PlaceholderAnimDesc label{sheet.name, {{s.name, static_cast<uint16_t>(s.frames)}},
                                               static_cast<uint16_t>(s.width), static_cast<uint16_t>(s.height),
                                               {}, {}, {}, {}};
            Image art = PlaceholderAnim::DrawFrame(label, s.name, f);
            if (s.decorate)
                s.decorate(art, f);
            std::vector<Cut> layers{{art, false}};
            if (!sheet.overlayLayer.empty()) {
                Image over(s.width, s.height);
                if (s.overlay)
                    s.overlay(over, f);
                layers.push_back({over, true});
            }
            // This count must use the same skip rule as the packing loop below, or slots would run
            // past the texture sized from it.
            for (Cut const& c : layers)
                for (int y = 0; y < c.art.Height(); y += kPathTile)
                    for (int x = 0; x < c.art.Width(); x += kPathTile)
                        tiles += !c.overlay || Opaque(c.art, x, y) ? 1 : 0;
            frames.push_back(layers);
        }
        cuts.push_back(frames);
    }
    // The width doubles from one tile until a square of that width holds every tile or 1024 is
    // reached, and the height then doubles until the rows fit. With 32-pixel tiles and 100 tiles,
    // width stops at 512 (16 x 16 slots), 100 tiles fill 7 rows or 224 pixels, and height becomes
    // 256.
    int width = kPathTile;
    while (width < 1024 && (width / kPathTile) * (width / kPathTile) < tiles)
        width *= 2;
    int const perRow = width / kPathTile;
    int height = kPathTile;
    while (height < (tiles + perRow - 1) / perRow * kPathTile)
        height *= 2;
    Image texture(width, height);

    content::TileAnimDesc d;
    d.format = kArtFormat;
    d.tileWidth = kPathTile;
    d.tileHeight = kPathTile;
    d.storage = 2;
    d.layers.push_back({LevelHash(PlaceholderAnim::kLayerName), 0});
    if (!sheet.overlayLayer.empty())
        d.layers.push_back({LevelHash(sheet.overlayLayer.c_str()), -65536});
    int slot = 0;
    for (size_t si = 0; si < sheet.sequences.size(); ++si) {
        SheetSequence const& s = sheet.sequences[si];
        content::AnimSequence seq;
        seq.name = LevelHash(s.name.c_str());
        std::vector<std::pair<std::string, std::vector<AnimPoint>>> points;
        std::vector<std::pair<std::string, std::vector<AnimRect>>> rects;
        for (int f = 0; f < s.frames; ++f) {
            AnimFrame frame;
            for (Cut const& c : cuts[si][static_cast<size_t>(f)]) {
                AnimLayerBlock block{c.overlay ? LevelHash(sheet.overlayLayer.c_str())
                                               : LevelHash(PlaceholderAnim::kLayerName),
                                     {}};
                for (int y = 0; y < c.art.Height(); y += kPathTile) {
                    for (int x = 0; x < c.art.Width(); x += kPathTile) {
                        // Transparent overlay tiles take no slot and add no tile to the block.
                        if (c.overlay && !Opaque(c.art, x, y))
                            continue;
                        int const tx = slot % perRow * kPathTile, ty = slot / perRow * kPathTile;
                        texture.Blit(c.art, x, y, kPathTile, kPathTile, tx, ty);
                        block.tiles.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y),
                                               content::TileAnimWriter::TexCoord(tx, width),
                                               content::TileAnimWriter::TexCoord(ty, height)});
                        ++slot;
                    }
                }
                frame.blocks.push_back(block);
            }
            seq.frames.push_back(frame);
            // Series are gathered by name; a name a frame lacks gets the nil entry.
            auto addPoint = [&](std::string const& name, AnimPoint p) {
                auto it = std::find_if(points.begin(), points.end(), [&](auto const& e) { return e.first == name; });
                if (it == points.end()) {
                    points.push_back({name, {}});
                    it = points.end() - 1;
                }
                it->second.resize(static_cast<size_t>(f), AnimPoint{INT16_MIN, INT16_MIN});
                it->second.push_back(p);
            };
            if (s.points)
                for (auto const& p : s.points(f))
                    addPoint(p.first, p.second);
            // Rects are gathered the same way as points, with an all-INT16_MIN rect as the nil
            // entry.
            if (s.rects) {
                for (auto const& r : s.rects(f)) {
                    auto it = std::find_if(rects.begin(), rects.end(), [&](auto const& e) { return e.first == r.first; });
                    if (it == rects.end()) {
                        rects.push_back({r.first, {}});
                        it = rects.end() - 1;
                    }
                    it->second.resize(static_cast<size_t>(f), AnimRect{INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN});
                    it->second.push_back(r.second);
                }
            }
        }
        int16_t const w = static_cast<int16_t>(s.width), h = static_cast<int16_t>(s.height);
        // The default bounds cover the whole sequence picture on every frame and come before the
        // gathered rects.
        seq.rects.push_back({PlaceholderAnim::kDefaultBounds, std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h})});
        for (auto const& p : points)
            seq.points.push_back({LevelHash(p.first.c_str()), p.second});
        for (auto const& r : rects)
            seq.rects.push_back({LevelHash(r.first.c_str()), r.second});
        d.sequences.push_back(seq);
    }
    d.textureWidth = static_cast<uint16_t>(width);
    d.textureHeight = static_cast<uint16_t>(height);
    d.texels = content::TileAnimWriter::EncodeTexels(texture, kArtFormat);
    return d;
}

const Colour kPathColour{150, 110, 60, 255};
const Colour kPlankColour{200, 160, 90, 255};
const Colour kGapColour{24, 16, 8, 255};
const Colour kHighlightColour{255, 240, 0, 255};
const Colour kPathCharmGlow{255, 200, 255, 255};

// Fills the bounding box of a horizontal or vertical segment, widened by half on every side with
// both ends included; Bar(40, 120, 80, 120, 7) fills x 33 to 87 and y 113 to 127. A segment of one
// point gives a square, 21 pixels wide for half 10.
void Bar(Image& art, int x0, int y0, int x1, int y1, int half, Colour c)
{
    art.FillRect(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half + 1,
                 std::max(y0, y1) + half + 1, c);
}

// Draws four strips of the given thickness just inside the rectangle, whose right and bottom edges
// are exclusive, leaving the middle untouched.
void Frame(Image& art, int x0, int y0, int x1, int y1, int thick, Colour c)
{
    art.FillRect(x0, y0, x1, y0 + thick, c);
    art.FillRect(x0, y1 - thick, x1, y1, c);
    art.FillRect(x0, y0, x0 + thick, y1, c);
    art.FillRect(x1 - thick, y0, x1, y1, c);
}

// Fifteen spots 40 pixels apart, the pits on spots 2, 5, 10 and 12, and four charm positions.
PathLayout MakeLayoutA()
{
    // Pit 0 turns from the left downward: the demonstration's plank 3 fits it.
    return PathLayout{{{40, 120},
                       {80, 120},
                       {120, 120},
                       {120, 160},
                       {160, 160},
                       {200, 160},
                       {200, 120},
                       {240, 120},
                       {280, 120},
                       {280, 160},
                       {320, 160},
                       {360, 160},
                       {360, 120},
                       {400, 120},
                       {440, 120}},
                      {2, 5, 10, 12},
                      {{140, 40}, {240, 80}, {240, 180}, {376, 76}}};
}

PathLayout MakeLayoutB()
{
    // A -1 pit node or a negative charm x marks one that is absent; the overlay, points and rects
    // below all skip those.
    return PathLayout{{{40, 60},
                       {80, 60},
                       {120, 60},
                       {160, 60},
                       {160, 100},
                       {160, 140},
                       {200, 140},
                       {240, 140},
                       {240, 180},
                       {280, 180},
                       {320, 180},
                       {320, 140},
                       {360, 140},
                       {400, 140},
                       {440, 140}},
                      {4, 7, 11, -1},
                      {{120, 100}, {-1, 0}, {280, 120}, {-1, 0}}};
}

// Layout B is shown only on frame 3 of "Level2"; every other frame uses layout A.
PathLayout const& LayoutOf(std::string const& sequence, int frame)
{
    return sequence == "Level2" && frame == 3 ? PathLayoutB() : PathLayoutA();
}

// Four full-screen 480 x 272 sequences; the path and its start and end are drawn on the base
// layer, the pit frames on the "Highlights" overlay, and every frame names its 15 path spots, its
// present charms and its present pits.
Sheet BackgroundSheet()
{
    Sheet sheet{"A3_Background", {}, "Highlights"};
    for (auto const& level : {std::make_pair("Level1", 3), std::make_pair("Level2", 4), std::make_pair("Level3", 3),
                              std::make_pair("Micromods", 3)}) {
        std::string const name = level.first;
        SheetSequence s{name, level.second, 480, 272, {}, {}, {}, {}};
        s.decorate = [name](Image& art, int f) {
            PathLayout const& l = LayoutOf(name, f);
            // Each bar joins one spot to the next, so a layout must have 15 spots.
            for (int i = 1; i < 15; ++i)
                Bar(art, l.path[i - 1].x, l.path[i - 1].y, l.path[i].x, l.path[i].y, 7, kPathColour);
            // The start and the end, so a picture shows which way the cubs go.
            Bar(art, l.path[0].x, l.path[0].y, l.path[0].x, l.path[0].y, 10, Colour{40, 160, 40, 255});
            Bar(art, l.path[14].x, l.path[14].y, l.path[14].x, l.path[14].y, 10, Colour{200, 40, 40, 255});
        };
        s.overlay = [name](Image& art, int f) {
            PathLayout const& l = LayoutOf(name, f);
            for (int node : l.pitNode) {
                if (node < 0)
                    continue;
                PathLayout::Spot const p = l.path[node];
                // The frame spans p - 18 to p + 19 with exclusive ends, a 4-pixel margin around
                // the 28-wide pit rect, drawn 3 pixels thick.
                Frame(art, p.x - kPitHalf - 4, p.y - kPitHalf - 4, p.x + kPitHalf + 5, p.y + kPitHalf + 5, 3,
                      kHighlightColour);
            }
        };
        s.points = [name](int f) {
            PathLayout const& l = LayoutOf(name, f);
            std::vector<std::pair<std::string, AnimPoint>> points{{"Origin", {240, 136}}};
            for (int i = 0; i < 15; ++i)
                points.push_back({"Path" + std::to_string(i), {l.path[i].x, l.path[i].y}});
            for (int k = 0; k < 4; ++k)
                if (l.charms[k].x >= 0)
                    points.push_back({"Charm" + std::to_string(k), {l.charms[k].x, l.charms[k].y}});
            return points;
        };
        s.rects = [name](int f) {
            PathLayout const& l = LayoutOf(name, f);
            std::vector<std::pair<std::string, AnimRect>> rects;
            for (int k = 0; k < 4; ++k) {
                // A pit rect runs kPitHalf either side of its spot, so each pit is 28 x 28.
                if (l.pitNode[k] < 0)
                    continue;
                PathLayout::Spot const p = l.path[l.pitNode[k]];
                rects.push_back({"Pit" + std::to_string(k),
                                 {int16_t(p.x - kPitHalf), int16_t(p.y - kPitHalf), int16_t(p.x + kPitHalf),
                                  int16_t(p.y + kPitHalf)}});
            }
            return rects;
        };
        sheet.sequences.push_back(s);
    }
    return sheet;
}

// Ends of plank n, as bits of the four directions (up, left, down, right).
int PlankEnds(int n)
{
    // Plank 6 has no ends and draws only its dark square; n must be 0 to 6.
    static const int ends[] = {1 | 2, 1 | 4, 1 | 8, 2 | 4, 2 | 8, 4 | 8, 0};
    return ends[n];
}

// Fills a dark square 4 pixels in from each edge, then a bar from the centre to each edge the
// plank has an end at; a highlighted plank also gets a yellow border that alternates between 3 and
// 5 pixels thick on even and odd frames.
void DrawPlank(Image& art, int n, bool highlight, int frame)
{
    int const size = art.Width(), c = size / 2;
    art.FillRect(4, 4, size - 4, size - 4, kGapColour);
    int const ends = PlankEnds(n);
    int const half = 6;
    if (ends & 1)
        Bar(art, c, 0, c, c, half, kPlankColour);
    if (ends & 2)
        Bar(art, 0, c, c, c, half, kPlankColour);
    if (ends & 4)
        Bar(art, c, c, c, size - 1, half, kPlankColour);
    if (ends & 8)
        Bar(art, c, c, size - 1, c, half, kPlankColour);
    if (highlight)
        Frame(art, 0, 0, size, size, frame % 2 == 0 ? 3 : 5, kHighlightColour);
}

// Fourteen sequences of 40 x 40: "Plank0" to "Plank6" with one frame, then their "_Highlight"
// forms with two, each with Origin at the centre and Hotspot0 over the whole picture.
Sheet PlanksSheet()
{
    Sheet sheet{"A3_Planks", {}, ""};
    int const size = 40;
    for (int highlight = 0; highlight < 2; ++highlight) {
        for (int n = 0; n < 7; ++n) {
            std::string const name = "Plank" + std::to_string(n) + (highlight ? "_Highlight" : "");
            SheetSequence s{name, highlight ? 2 : 1, size, size, {}, {}, {}, {}};
            s.decorate = [n, highlight](Image& art, int f) { DrawPlank(art, n, highlight != 0, f); };
            s.points = [](int) { return std::vector<std::pair<std::string, AnimPoint>>{{"Origin", {20, 20}}}; };
            s.rects = [](int) {
                return std::vector<std::pair<std::string, AnimRect>>{{"Hotspot0", {0, 0, 40, 40}}};
            };
            sheet.sequences.push_back(s);
        }
    }
    return sheet;
}

// The HUD bar's spots, the tablet's timer and score clear of its on-screen buttons. The
// bar has no anchor: it is placed by its top-left corner at
// the "Hud" spot of the screen, and the planks' x are screen x (only the bar's vertical
// offset moves them).
Sheet HudSheet()
{
    Sheet sheet{"A3_Hud", {}, ""};
    SheetSequence idle{"Idle", 1, 320, 40, {}, {}, {}, {}};
    idle.points = [](int) {
        std::vector<std::pair<std::string, AnimPoint>> p{
            {"Origin", {0, 0}},        {"Timer", {6, 2}},          {"Score", {6, 2}},
            {"HudMoxa", {80, 230}},    {"ScoreMoxa", {344, 6}},    {"TimerMoxa", {56, 6}},
            {"HudQuillet", {80, 214}}, {"ScoreQuillet", {312, 20}}, {"TimerQuillet", {88, 20}},
        };
        // The six plank points sit 44 pixels apart from x 130, ending at 350.
        for (int i = 0; i < 6; ++i)
            p.push_back({"Plank" + std::to_string(i), {int16_t(130 + 44 * i), 20}});
        return p;
    };
    sheet.sequences.push_back(idle);
    // The timer and score panels share one look: a dark box 2 pixels in from each edge, anchored
    // at their top-left corner.
    for (char const* name : {"Timer", "Score"}) {
        SheetSequence s{name, 1, 80, 28, {}, {}, {}, {}};
        s.points = [](int) { return std::vector<std::pair<std::string, AnimPoint>>{{"Origin", {0, 0}}}; };
        s.decorate = [](Image& art, int) { art.FillRect(2, 2, 78, 26, Colour{30, 30, 60, 255}); };
        sheet.sequences.push_back(s);
    }
    return sheet;
}

// An arrow the way the cub walks.
Sheet TripletSheet()
{
    Sheet sheet{"A3_Triplet", {}, ""};
    char const* const names[] = {"Walking_Up", "Walking_Left", "Walking_Down", "Walking_Right"};
    for (int d = 0; d < 4; ++d) {
        SheetSequence s{names[d], 4, 32, 32, {}, {}, {}, {}};
        // Draws a triangle of ten rows that narrow from 21 pixels to one, pointing in direction d;
        // for "Walking_Up" the base row is y 20 and the tip y 11. Odd frames shift the whole arrow
        // down one pixel.
        s.decorate = [d](Image& art, int f) {
            Colour const ink{255, 255, 255, 255};
            for (int i = 0; i < 10; ++i) {
                int const along = 6 + i, across = 10 - i;
                for (int w = -across; w <= across; ++w) {
                    int x = 16, y = 16;
                    switch (d) {
                    case 0: x = 16 + w; y = 26 - along; break;
                    case 1: x = 26 - along; y = 16 + w; break;
                    case 2: x = 16 + w; y = 6 + along; break;
                    default: x = 6 + along; y = 16 + w; break;
                    }
                    art.Set(x, y + (f % 2), ink);
                }
            }
        };
        s.points = [](int) { return std::vector<std::pair<std::string, AnimPoint>>{{"Origin", {16, 16}}}; };
        sheet.sequences.push_back(s);
    }
    return sheet;
}

// A charm is a labelled box in its glow: the lesson asks the child to tap it, so its
// labels stay clear of the glow. Vanishing, it shrinks to nothing.
Sheet CharmSheet()
{
    Sheet sheet{"A3_Charm", {}, ""};
    for (char const* name : {"Charm0", "Charm1", "Charm2", "Charm_Vanish"}) {
        bool const vanish = std::string(name) == "Charm_Vanish";
        SheetSequence s{name, vanish ? 4 : 2, kPathCharmWidth, kPathCharmHeight, {}, {}, {}, {}};
        // Every charm gets a 3-pixel glow border; Charm_Vanish then clears f * w / 8 from each
        // edge, which for the 48 x 40 charm is 0, 6, 12 and 18 pixels on frames 0 to 3.
        s.decorate = [vanish](Image& art, int f) {
            int const w = art.Width(), h = art.Height();
            Frame(art, 0, 0, w, h, 3, kPathCharmGlow);
            if (!vanish)
                return;
            int const inset = f * w / 8;
            Colour const clear{0, 0, 0, 0};
            art.FillRect(0, 0, w, inset, clear);
            art.FillRect(0, h - inset, w, h, clear);
            art.FillRect(0, 0, inset, h, clear);
            art.FillRect(w - inset, 0, w, h, clear);
        };
        s.points = [](int) {
            return std::vector<std::pair<std::string, AnimPoint>>{
                {"Origin", {int16_t(kPathCharmWidth / 2), int16_t(kPathCharmHeight / 2)}}};
        };
        sheet.sequences.push_back(s);
    }
    return sheet;
}

// A single 128 x 64 idle frame with Origin at its centre.
Sheet NisSheet()
{
    Sheet sheet{"A3_NIS", {}, ""};
    SheetSequence s{"Idle", 1, 128, 64, {}, {}, {}, {}};
    s.points = [](int) { return std::vector<std::pair<std::string, AnimPoint>>{{"Origin", {64, 32}}}; };
    sheet.sequences.push_back(s);
    return sheet;
}

} // namespace

// Built on the first call and returned by reference, so every caller shares the same layout.
PathLayout const& PathLayoutA()
{
    static const PathLayout layout = MakeLayoutA();
    return layout;
}

PathLayout const& PathLayoutB()
{
    static const PathLayout layout = MakeLayoutB();
    return layout;
}

// All six sheets are built before the loop starts; each is described and written in turn, and the
// first failure returns false naming that sheet.
bool WritePathBuildingArt(const std::string& dir, std::string& error)
{
    for (Sheet const& sheet : {BackgroundSheet(), PlanksSheet(), HudSheet(), TripletSheet(), CharmSheet(), NisSheet()}) {
        if (!content::TileAnimWriter::Write(dir + "/AnimData", sheet.name, DescribeSheet(sheet))) {
            error = "cannot write the animation " + sheet.name;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
