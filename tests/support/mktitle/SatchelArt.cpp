/*
 * Builds the satchel's tiled animation and the inventory items' placeholder art, then writes both
 * along with tones for the item-name, dialogue and effect clips. SatchelArt drives a Builder: Art
 * adds the rolling-art sequences with per-frame slot points, and Small adds each small part's
 * sequences. Both pass every frame through Cut, which copies its tiles into one shared texture,
 * and the texture is encoded into the description only after the last sequence.
 * WriteSatchelContent writes that description and InventoryItemsArt's, then each audio file that
 * is missing.
 */
#include "tests/support/mktitle/SatchelArt.h"

#include <filesystem>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/mktitle/ZoneOneCompanionsArt.h"

namespace mktitle {

namespace {

using content::AnimFrame;
using content::AnimPoint;
using content::AnimRect;
using content::AnimSequence;
using content::LevelHash;
using content::PlaceholderAnim;

// Every frame is cut into squares of this size, and the art's size rounds up to whole tiles.
const int kTile = PlaceholderAnim::kTileSize;
const int kArtWidth = 320, kArtHeight = 96;
// Frame count of UnRoll and RollUp; the roll and drop functions divide by frames - 1, so a roll
// needs at least 2 frames.
const int kRollFrames = 6;
// How far the slots sit below their open place on the closed art.
const int kClosedDrop = 100;

// Each name gives three one-frame sequences in InventoryItemsArt: the name, name + "_Pickup" and
// name + "_Level".
const char* const kItemNames[] = {
    "Arrow",       "Ring",       "MagicStone",  "Seed",       "Crown",       "BrokenBow",       "BrokenBowAndArrow",
    "Recipe",      "SewingKit",  "Rod",         "Scepter",    "Orb",         "CrownGrumvald",   "Rock1",
    "Rock2",       "Rock3",      "Rock4",       "Rock5",      "Gate1Key",    "Gate2Key",        "Grain",
    "Mouse",       "Chair",      "Garlic",      "Meat",       "Carrot",      "Flower",          "Stew",
    "Horsefly",    "WiltedWeed", "BackHallKey", "CupOfSnow",  "CupOfWater",  "CupOfMagicWater", "Frog",
    "Stick",       "Vines",      "Fish",        "Clover",     "Rock",        "Geode",           "RedBerries",
    "BlueBerries", "BirdsNest",  "Dinner_Meat", "ChestKey",   "TripletsKey", "TrophyKey",       "BookRed",
    "BookBlue",    "BookGreen",  "Cushion",     "LibraryKey", "TapestryKey", "Lever",           "Bone",
};

// Item-name lines, each written as Audio/Dialogue/<entry>.ogg with the entry used exactly as it
// stands.
const char* const kNameClips[] = {
    "UNASSIGNED ITEM NAME VO",
    "KVNA1014",
    "KVNA1020",
    "KVNA1016",
    "KVNA0999",
    "KVNA1000",
    "KVNA1006",
    "KVNA1027",
    "KVNA1036",
    "KVNA1037",
    "KVNA1026",
    "KVNA1034",
    "KVNA1040",
    "KVNA1038",
    "KVNA1039",
    "KVNA1041",
    "KVNA1008",
    "KVNA1009",
    "KVNA1007",
    "KVNA1012",
    "KVNA1010",
    "KVNA1013",
    "KVNA1015",
    "KVNA1005",
    "KVNA1017",
    "KVNA1018",
    "KVNA1019",
    "KVNA1029",
    "KVNA1030",
    "KVNA1031",
    "KVNA1032",
    "KVNA1028",
    "KVNA1026b",
    "KVNA1024",
    "KVNA1025",
    "KVNA1023",
    "KVNA1048",
    "KVNA1044",
    "KVNA1046",
    "KVNA1050",
    "KVNA1051",
    "KVNA1052",
    "KVNA1055",
    "KVNA1049",
    "KVNA1053",
    "KVNA1045",
    "KVNA1054",
};

const char* const kLineClips[] = {
    "KVHRVS0001", "KVHRVS0002", "KVHRVS0003", "KVHRVS0004", "KVHRVS0005", "KVHRVS0006", "KVHRVS0101",
    "KVHRVS0009", "KVHRVS0010", "KVHRVS0011", "KVHRVS0012", "KVHR0293",   "KVHRVS0014", "KVHRVS0015",
    "KVNA0888",   "KVNA0889",   "KVNA0890",   "KVNA0891",   "KVNAVS0009", "KVNAVS0010",
};

// Effects, 250 ms each, under Audio/SFX/.
const char* const kSatchelSounds[] = {
    "SFX_Multitap",     "SFX_RubbableLoop", "SFX_MumResponse1", "SFX_MumResponse2",
    "SFX_MumResponse3", "SFX_MumResponse4", "SFX_MumResponse5",
};

// One part of the satchel: a placeholder picture of its own size.
struct Part {
    // The part's placeholder picture and sequences, from which Small draws every frame.
    content::PlaceholderAnimDesc look;
    // The Origin point inside the picture, in its own pixels.
    int originX, originY;
    // Whether each sequence also gets a Hotspot0 rect over the whole picture.
    bool hotspot;
};

// Pixels of the art hidden above the rolled-up edge, per frame of a roll (0: open).
int RollTop(int frame, int frames)
{
    // With 6 frames this gives 64, 52, 39, 26, 13, 0 (integer division), so frame 0 hides the top
    // 64 pixels and the last frame shows all of the art.
    return 64 - 64 * frame / (frames - 1);
}

struct Builder {
    // Collects the sequences; SatchelArt fills in the layers, format and texture fields.
    content::TileAnimDesc desc;
    // The shared 1024 x 512 atlas that every Cut copies tiles into.
    content::Image texture{1024, 512};
    // Next free tile slot in the atlas, counted row by row. It only grows, so no two tiles share a
    // place, and the atlas holds (1024 / kTile) x (512 / kTile) slots for all sequences together.
    int slot = 0;

    // The frame's tiles from row firstRow down into the texture.
    AnimFrame Cut(content::Image const& art, int firstRow)
    {
        AnimFrame frame;
        content::AnimLayerBlock block{LevelHash(PlaceholderAnim::kLayerName), {}};
        // Whole tiles across and down, rounded up, so a partial edge still gets a tile.
        int const across = (art.Width() + kTile - 1) / kTile, down = (art.Height() + kTile - 1) / kTile;
        int const perRow = texture.Width() / kTile;
        // Rows above firstRow are left out, so a rolled-up frame holds fewer tiles. Each tile
        // keeps its frame position (tx * kTile, ty * kTile), while u and v give the slot's place
        // in the atlas.
        for (int ty = firstRow; ty < down; ++ty) {
            for (int tx = 0; tx < across; ++tx, ++slot) {
                int const u = slot % perRow * kTile, v = slot / perRow * kTile;
                texture.Blit(art, tx * kTile, ty * kTile, kTile, kTile, u, v);
                // TexCoord turns the atlas pixel and the atlas size into the writer's texture
                // coordinate.
                block.tiles.push_back({static_cast<int16_t>(tx * kTile), static_cast<int16_t>(ty * kTile),
                                       content::TileAnimWriter::TexCoord(u, texture.Width()),
                                       content::TileAnimWriter::TexCoord(v, texture.Height())});
            }
        }
        // Each frame has one block, on the layer SatchelArt declares.
        frame.blocks.push_back(block);
        return frame;
    }

    // Adds a named point; each caller here passes one position per frame of the sequence.
    static void Point(AnimSequence& seq, char const* name, std::vector<AnimPoint> const& at)
    {
        seq.points.push_back({LevelHash(name), at});
    }
    static void Rect(AnimSequence& seq, char const* name, std::vector<AnimRect> const& at)
    {
        seq.rects.push_back({LevelHash(name), at});
    }

    // A sequence of the rolling art: drop(f) pixels the slots sit below their open
    // place, top(f) the first row of pixels shown.
    void Art(content::PlaceholderAnimDesc const& look, char const* name, int frames, int (*top)(int, int),
             int (*drop)(int, int))
    {
        AnimSequence seq;
        seq.name = LevelHash(name);
        std::vector<AnimPoint> fixed[9];
        std::vector<AnimPoint> slots[5];
        std::vector<AnimRect> slotRects[5];
        std::vector<AnimRect> bounds;
        for (int f = 0; f < frames; ++f) {
            // t is the number of hidden pixels. Tile row t / kTile is the first one cut, so a
            // partly hidden row still shows, and the bounds' top is t rounded down to a tile edge.
            int const t = top(f, frames);
            seq.frames.push_back(Cut(PlaceholderAnim::DrawFrame(look, name, f), t / kTile));
            bounds.push_back({0, static_cast<int16_t>(t / kTile * kTile), kArtWidth, kArtHeight});
            for (int k = 0; k < 5; ++k) {
                // Slot centres sit at x = 40, 100, 160, 220 and 280, with y = 36 + drop: 36 when
                // open and 136 when closed, so closed slots lie below the 96-pixel art.
                int16_t const x = static_cast<int16_t>(40 + 60 * k), y = static_cast<int16_t>(36 + drop(f, frames));
                slots[k].push_back({x, y});
                // A 56-pixel square around each slot centre; for example, slot 0 when open spans
                // (12, 8) to (68, 64).
                slotRects[k].push_back({int16_t(x - 28), int16_t(y - 28), int16_t(x + 28), int16_t(y + 28)});
            }
        }
        static const struct {
            char const* name;
            int16_t x, y;
        } kFixed[] = {{"Origin", 160, 80},   {"RunePt", 292, 80},    {"JournalPt", 28, 80},  {"ClosePt", 160, 80},
                      {"ButtonPt", 160, 80}, {"OffsetTopPt", 0, 80}, {"OffsetBotPt", 0, 96}, {"MoxaOrigin", 280, 0}};
        // Fixed points repeat one position for every frame; Origin, ClosePt and ButtonPt all share
        // (160, 80).
        for (auto const& p : kFixed)
            Point(seq, p.name, std::vector<AnimPoint>(frames, AnimPoint{p.x, p.y}));
        for (int k = 0; k < 5; ++k) {
            std::string const slotName = "Slot" + std::to_string(k);
            Point(seq, slotName.c_str(), slots[k]);
            // Each slot gets a point and a rect under the same name.
            Rect(seq, slotName.c_str(), slotRects[k]);
        }
        // _bounds runs from the tile-aligned top to the bottom of the full 320 x 96 art.
        Rect(seq, "_bounds", bounds);
        desc.sequences.push_back(seq);
    }

    void Small(Part const& part)
    {
        // Every sequence of the part is cut whole from row 0, and its Origin, _bounds and optional
        // Hotspot0 stay the same for all frames.
        for (content::PlaceholderSequence const& s : part.look.sequences) {
            AnimSequence seq;
            seq.name = LevelHash(s.name.c_str());
            for (int f = 0; f < s.frames; ++f)
                seq.frames.push_back(Cut(PlaceholderAnim::DrawFrame(part.look, s.name, f), 0));
            int16_t const w = static_cast<int16_t>(part.look.width), h = static_cast<int16_t>(part.look.height);
            Point(seq, "Origin",
                  std::vector<AnimPoint>(s.frames, AnimPoint{int16_t(part.originX), int16_t(part.originY)}));
            Rect(seq, "_bounds", std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h}));
            if (part.hotspot)
                Rect(seq, "Hotspot0", std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h}));
            desc.sequences.push_back(seq);
        }
    }
};

int Closed(int, int)
{
    // The top 64 pixels are hidden, the same as a roll's first frame; Open below hides nothing.
    return 64;
}
int Open(int, int)
{
    return 0;
}
// Unrolling follows RollTop forward (64 down to 0), and RollingUp runs it backward (0 up to 64).
int Unrolling(int f, int n)
{
    return RollTop(f, n);
}
int RollingUp(int f, int n)
{
    return RollTop(n - 1 - f, n);
}
int NoDrop(int, int)
{
    return 0;
}
int ClosedDrop(int, int)
{
    return kClosedDrop;
}
int UnrollDrop(int f, int n)
{
    // With 6 frames this gives 100, 80, 60, 40, 20, 0, ending at the open place; RollUpDrop gives
    // the reverse, 0 up to 100.
    return kClosedDrop * (n - 1 - f) / (n - 1);
}
int RollUpDrop(int f, int n)
{
    return kClosedDrop * f / (n - 1);
}

} // namespace

content::TileAnimDesc SatchelArt()
{
    Builder b;
    // format is read again by EncodeTexels at the end, so the texels follow the format the
    // description declares.
    b.desc.storage = 2;
    b.desc.format = 40;
    b.desc.tileWidth = kTile;
    b.desc.tileHeight = kTile;
    // One layer, named like the blocks Cut makes, so every tile lands on it.
    b.desc.layers.push_back({LevelHash(PlaceholderAnim::kLayerName), 0});

    content::PlaceholderAnimDesc art{"NewAdventureInventory", {}, kArtWidth, kArtHeight, {}, {}, {}, {}};
    // Sequences are added in this order, Visible, Closed, UnRoll, RollUp, JournalPopUp, then the
    // parts', and the slot counter fills the atlas with their tiles in the same order.
    b.Art(art, "Visible", 1, Open, NoDrop);
    b.Art(art, "Closed", 1, Closed, ClosedDrop);
    b.Art(art, "UnRoll", kRollFrames, Unrolling, UnrollDrop);
    b.Art(art, "RollUp", kRollFrames, RollingUp, RollUpDrop);
    // All 4 JournalPopUp frames stay closed, with the slots dropped 100 pixels.
    b.Art(art, "JournalPopUp", 4, Closed, ClosedDrop);

    std::vector<content::PlaceholderSequence> counter;
    Part const parts[] = {
        {{"SatchelJournal",
          {{"JournalButton", 1}, {"JournalButton_Highlight", 1}, {"JournalButton_FlashLoop", 4}},
          40,
          32,
          {},
          {},
          {},
          {}},
         20,
         16,
         true},
        {{"SatchelSparkle", {{"JournalButton_Sparkle", 6}}, 48, 48, {}, {}, {}, {}}, 24, 24, false},
        {{"SatchelHighlight", {{"Highlight", 1}}, 56, 56, {}, {}, {}, {}}, 28, 28, false},
        {{"SatchelButtons",
          {{"HideButton", 1}, {"HideButton_Highlight", 1}, {"ShowButton", 1}, {"ShowButton_Highlight", 1}},
          48,
          32,
          {},
          {},
          {},
          {}},
         24,
         16,
         true},
        {{"SatchelCounters", {{"Rune_Counter", 21}}, 32, 32, {}, {}, {}, {}}, 16, 16, false},
        // Placed at the screen's top, left of the Hint button: it hangs down and to the left,
        // so its count shows.
        {{"SatchelCounters", {{"Whisp_Counter", 21}}, 32, 32, {}, {}, {}, {}}, 32, 0, false},
    };
    // The two SatchelCounters parts each add their own sequence, Rune_Counter and Whisp_Counter,
    // each with its own Origin.
    for (Part const& part : parts)
        b.Small(part);

    // Set only after every Cut, because each later sequence blits into the texture; encoding
    // earlier would miss their tiles.
    b.desc.textureWidth = static_cast<uint16_t>(b.texture.Width());
    b.desc.textureHeight = static_cast<uint16_t>(b.texture.Height());
    b.desc.texels = content::TileAnimWriter::EncodeTexels(b.texture, b.desc.format);
    return b.desc;
}

content::PlaceholderAnimDesc InventoryItemsArt()
{
    // Quests also drop these items on the ground ("<name>_Level"), where a tap must find them.
    content::PlaceholderAnimDesc items{"InventoryItems", {}, 40, 40, {}, {"Hotspot0", "Collision0"}, {},
                                       {{"Origin", 20, 20}, {"WalkTo0", -28, 38}, {"WalkTo1", 68, 38}}};
    // Three sequences per item come first, then the crown's, then the zone-one world items' rects
    // and points.
    for (const char* name : kItemNames) {
        items.sequences.push_back({name, 1});
        items.sequences.push_back({std::string(name) + "_Pickup", 1});
        items.sequences.push_back({std::string(name) + "_Level", 1});
    }
    for (content::PlaceholderSequence const& s : MumCrownSequences())
        items.sequences.push_back(s);
    // Assigns rather than appends, so these are the only placed rects.
    items.placedRects = ZoneOneWorldItemRects();
    // Appended after Origin and the WalkTo points; WalkTo0 (-28, 38) and WalkTo1 (68, 38) lie 48
    // pixels either side of Origin's x, outside the 40-pixel frame.
    for (content::PlacedPoint const& p : ZoneOneWorldItemPoints())
        items.placedPoints.push_back(p);
    return items;
}

bool WriteSatchelContent(const std::string& dir, std::string& error)
{
    // || stops at the first failure, so the items are not written if the tile animation fails.
    if (!content::TileAnimWriter::Write(dir + "/AnimData", "NewAdventureInventory", SatchelArt()) ||
        !PlaceholderAnim::Write(dir + "/AnimData", InventoryItemsArt())) {
        error = "cannot write the satchel's animations";
        return false;
    }
    std::vector<std::string> paths;
    for (const char* clip : kNameClips)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    for (const char* clip : kLineClips)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    for (const char* sound : kSatchelSounds)
        paths.push_back(std::string("Audio/SFX/") + sound + ".ogg");
    const uint32_t rate = 16000;
    double hz = 620.0;
    // Pitch steps 5 Hz before the existence check, starting at 625 Hz for the first name clip, so
    // each path keeps the same tone whichever clips were skipped.
    for (std::string const& path : paths) {
        hz += 5.0;
        // A line other screens speak too (the bow's) keeps the tone written for them.
        if (std::filesystem::exists(dir + "/" + path))
            continue;
        // Names and lines 0.8 s, sounds a short blip; each its own pitch.
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 250 : 800;
        // 250 ms is 4000 samples and 800 ms is 12800; the first failure ends the run and leaves
        // earlier files in place.
        if (!content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + dir + "/" + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
