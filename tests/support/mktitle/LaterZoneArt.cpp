/*
 * Builds the placeholder content for the later-zone test level: the wisps' art, the heroine's
 * chair animation with its grab marker, the five-slot inventory strip, the level's objects and the
 * zone's sounds. The strip's parts differ in size, so LzBuilder cuts each part's frames into tiles
 * packed into one shared 1024 x 512 texture, appending a sequence per Add call, and Finish then
 * fills in the header and encodes the texture, so Finish must come after every Add.
 * WriteLaterZoneContent writes the animations first, then the stone item only when it is absent,
 * then any missing sounds, and stops with an error message at the first failure.
 */
#include "tests/support/mktitle/LaterZoneArt.h"

#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/mktitle/ZoneFourQuestArt.h"

namespace mktitle {

namespace {

using content::AnimFrame;
using content::AnimPoint;
using content::AnimRect;
using content::AnimSequence;
using content::LevelHash;
using content::PlaceholderAnim;

// Every cut below, and every slot in the shared texture, is a square of this size.
const int kLzTile = PlaceholderAnim::kTileSize;

// The wisps' sounds, and the placement sound the zone's quest plays when the geode's stone arrives.
const char* const kLaterZoneSounds[] = {"SFX_WispRub", "SFX_WispCollect", "SFX_WispThrough", "SFX_WispsAppear",
                                       "SFX_Placement"};

// One part of a many-sized animation: its own picture size, sequences and series.
struct LzPart {
    // The part's size and its sequences; each sequence becomes one AnimSequence whose frames are
    // drawn by the placeholder.
    content::PlaceholderAnimDesc look;
    // Each named point keeps the same value on every frame of every sequence of the part.
    std::vector<std::pair<std::string, AnimPoint>> points;
    std::vector<std::pair<std::string, AnimRect>> rects;
};

// One builder collects every part of one animation, so all of its sequences share one texture and
// one tile numbering.
struct LzBuilder {
    content::TileAnimDesc desc;
    content::Image texture{1024, 512};
    // Index of the next free tile in the texture; it is never reset between parts, so tiles from
    // different parts never overlap.
    int slot = 0;

    // Splits one frame's picture into tile squares, rounding up so partial edge tiles are kept,
    // copies each square into the next free slot in row-major order, and records where the tile
    // sits in the frame and where it sits in the texture.
    AnimFrame Cut(content::Image const& art)
    {
        AnimFrame frame;
        content::AnimLayerBlock block{LevelHash(PlaceholderAnim::kLayerName), {}};
        int const across = (art.Width() + kLzTile - 1) / kLzTile, down = (art.Height() + kLzTile - 1) / kLzTile;
        // For instance, with 32-pixel tiles the 1024-wide texture holds 32 slots per row, so slot
        // 33 lands at u = 32, v = 32.
        int const perRow = texture.Width() / kLzTile;
        for (int ty = 0; ty < down; ++ty) {
            for (int tx = 0; tx < across; ++tx, ++slot) {
                int const u = slot % perRow * kLzTile, v = slot / perRow * kLzTile;
                texture.Blit(art, tx * kLzTile, ty * kLzTile, kLzTile, kLzTile, u, v);
                // The tile's offset inside the frame, then its texture position converted by
                // TexCoord against the texture's size.
                block.tiles.push_back({static_cast<int16_t>(tx * kLzTile), static_cast<int16_t>(ty * kLzTile),
                                       content::TileAnimWriter::TexCoord(u, texture.Width()),
                                       content::TileAnimWriter::TexCoord(v, texture.Height())});
            }
        }
        frame.blocks.push_back(block);
        return frame;
    }

    // Turns each placeholder sequence of the part into an AnimSequence: every frame is drawn by
    // PlaceholderAnim::DrawFrame and cut into tiles, and the part's points and rects are repeated
    // once per frame.
    void Add(LzPart const& part)
    {
        int16_t const w = static_cast<int16_t>(part.look.width), h = static_cast<int16_t>(part.look.height);
        for (content::PlaceholderSequence const& s : part.look.sequences) {
            AnimSequence seq;
            seq.name = LevelHash(s.name.c_str());
            for (int f = 0; f < s.frames; ++f)
                seq.frames.push_back(Cut(PlaceholderAnim::DrawFrame(part.look, s.name, f)));
            // The default bounds come first and cover the whole part picture on every frame.
            seq.rects.push_back({PlaceholderAnim::kDefaultBounds, std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h})});
            for (auto const& p : part.points)
                seq.points.push_back({LevelHash(p.first.c_str()), std::vector<AnimPoint>(s.frames, p.second)});
            for (auto const& r : part.rects)
                seq.rects.push_back({LevelHash(r.first.c_str()), std::vector<AnimRect>(s.frames, r.second)});
            desc.sequences.push_back(seq);
        }
    }

    // Fills the header and encodes the texture as it stands, so sequences added after this call
    // would have no texels.
    content::TileAnimDesc Finish()
    {
        desc.storage = 2;
        desc.format = 40;
        desc.tileWidth = kLzTile;
        desc.tileHeight = kLzTile;
        desc.layers.push_back({LevelHash(PlaceholderAnim::kLayerName), 0});
        desc.textureWidth = static_cast<uint16_t>(texture.Width());
        desc.textureHeight = static_cast<uint16_t>(texture.Height());
        desc.texels = content::TileAnimWriter::EncodeTexels(texture, desc.format);
        return desc;
    }
};

// Makes one level object: the element name is stored as its hash, the instance name as given, and
// the attribute list is moved in.
content::LevelEntry LzEntry(char const* element, char const* name, int x, int y,
                            std::vector<content::LevelAttribute> attributes)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = name;
    e.x = x;
    e.y = y;
    e.attributes = std::move(attributes);
    return e;
}

} // namespace

// Bushes come before geodes, giving 16 sequences: two for each of the three bush types, then five
// for each of the two geode types.
std::vector<content::PlaceholderSequence> BushAndGeodeSequences()
{
    std::vector<content::PlaceholderSequence> seqs;
    for (int type = 0; type < 3; ++type) {
        std::string const bush = "Bush" + std::to_string(type);
        seqs.push_back({bush + "_Idle", 1});
        seqs.push_back({bush + "_Shake", 6});
    }
    for (int type = 0; type < 2; ++type) {
        std::string const geode = "Geode" + std::to_string(type);
        seqs.push_back({geode + "_Idle", 1});
        seqs.push_back({geode + "_Crack0", 3});
        seqs.push_back({geode + "_Crack1", 3});
        seqs.push_back({geode + "_Break1", 4});
        seqs.push_back({geode + "_Break0", 4});
    }
    return seqs;
}

content::PlaceholderAnimDesc BushAndGeodeArt()
{
    return {"InteractivesZone1",
            BushAndGeodeSequences(),
            64,
            64,
            {"Origin"},
            {"Hotspot0", "Collision0"},
            {},
            {{"WalkTo0", -24, 60}, {"WalkTo1", 88, 60}}};
}

// AxisX spans x -64 to 96 and y 8 to 24, so it reaches 64 pixels past each side of the 32-wide
// frame; AxisY is the same band turned upright.
content::PlaceholderAnimDesc WispArt()
{
    content::PlaceholderAnimDesc wisps{"Wisps", {}, 32, 32, {"Origin"}, {"Hotspot0"}, {}, {{"WalkTo0", 16, 40}}};
    for (int type = 1; type <= 3; ++type) {
        wisps.sequences.push_back({"Wisp" + std::to_string(type) + "_idle", 4});
        wisps.sequences.push_back({"Wisp" + std::to_string(type) + "_vanish", 6});
    }
    wisps.placedRects = {{"AxisX", {{-64, 8, 96, 24}}}, {"AxisY", {{8, -64, 24, 96}}}};
    return wisps;
}

// Describes the plain placeholder, then adds a marker series only to "Chair": one value per frame,
// zero everywhere except frame 5, which holds the hash of "Grab"; Chair has 10 frames, so index 5
// is in range.
content::TileAnimDesc TamsraOtherArt()
{
    content::PlaceholderAnimDesc other{"TamsraOther", {{"Chair", 10}, {"UnderBed", 10}, {"ShootFish", 10}}, 48, 96, {"Origin"}, {}, {}, {}};
    content::TileAnimDesc anim = PlaceholderAnim::Describe(other);
    for (AnimSequence& seq : anim.sequences) {
        if (seq.name != LevelHash("Chair"))
            continue;
        std::vector<uint32_t> values(seq.frames.size(), 0);
        values[5] = LevelHash("Grab");
        seq.markers.push_back({LevelHash("StateMarkers"), values});
    }
    return anim;
}

// Builds the strip and its four smaller parts into one animation through one LzBuilder, each part
// keeping its own picture size.
content::TileAnimDesc FiveSlotStripArt()
{
    LzBuilder b;
    LzPart strip{{"AdventureInventory", {{"Visible", 1}, {"Hidden", 1}}, 320, 96, {}, {}, {}, {}}, {}, {}};
    strip.points = {{"Origin", {160, 48}},     {"VisiblePt", {160, 96}},     {"HiddenPt", {160, 24}},
                    {"TopButton", {160, 12}},  {"JournalButton", {28, 60}},  {"BowAndArrowPt", {292, 60}}};
    // Slot k is centred at x = 64 + 48k, giving 64, 112, 160, 208 and 256, so slot 2 sits under
    // the strip's Origin at 160; each slot rect runs 20 pixels out from its centre, for example
    // 44..84 by 40..80 for slot 0.
    for (int k = 0; k < 5; ++k) {
        int16_t const x = static_cast<int16_t>(64 + 48 * k), y = 60;
        std::string const name = "Slot" + std::to_string(k);
        strip.points.push_back({name, {x, y}});
        strip.rects.push_back({name, {int16_t(x - 20), int16_t(y - 20), int16_t(x + 20), int16_t(y + 20)}});
    }
    b.Add(strip);
    // The arrows, journal button, highlight and bow each have their Origin at their own centre;
    // the arrows and journal button also get a Hotspot0 covering their whole picture.
    b.Add({{"StripArrows",
            {{"TopArrowUp", 1}, {"TopArrowUpHighlight", 1}, {"BottomArrowUp", 1}, {"BottomArrowUpHighlight", 1}},
            48,
            24,
            {},
            {},
            {},
            {}},
           {{"Origin", {24, 12}}},
           {{"Hotspot0", {0, 0, 48, 24}}}});
    b.Add({{"StripJournal",
            {{"JournalButton", 1}, {"JournalButton_Highlight", 1}, {"JournalButton_FlashLoop", 4},
             {"JournalButton_Sparkle", 6}},
            40,
            32,
            {},
            {},
            {},
            {}},
           {{"Origin", {20, 16}}},
           {{"Hotspot0", {0, 0, 40, 32}}}});
    b.Add({{"StripHighlight", {{"HighlightedSlot", 2}}, 48, 48, {}, {}, {}, {}}, {{"Origin", {24, 24}}}, {}});
    b.Add({{"StripBow", {{"BowAndArrow", 1}}, 40, 32, {}, {}, {}, {}}, {{"Origin", {20, 16}}}, {}});
    return b.Finish();
}

// Returns nothing unless this is zone index 3 and the test area. The chair is placed from the left
// edge and everything else from the midpoint: with left 0 and right 960, mid is 480, the bushes
// land at 600 and 720, the geode at 640 and the wisps at 360, 420 and 540.
std::vector<content::LevelEntry> LaterZoneEntries(int zone, int area, int left, int right)
{
    if (zone != 3 || area != kLaterZoneTestArea)
        return {};
    int const mid = (left + right) / 2;
    using A = content::LevelAttribute;
    auto key = [](char const* name) { return LevelHash(name); };
    return {
        LzEntry("StepUpChair", "Chair", left + 120, 300, {}),
        LzEntry("Bush", "Bush", mid + 120, 380, {A{key("type"), 1}, A{key("rub"), 1}, A{key("loop"), 0}}),
        LzEntry("Bush", "Bush", mid + 240, 380, {A{key("type"), 2}, A{key("rub"), 1}, A{key("flip"), 1}}),
        LzEntry("Geode", "Geode", mid + 160, 470, {A{key("type"), 1}}),
        LzEntry("Wisp", "Wisp", mid - 120, 430, {A{key("type"), 1}, A{key("index"), 0}}),
        LzEntry("Wisp", "Wisp", mid - 60, 300, {A{key("type"), 2}, A{key("quest"), 1}, A{key("index"), 1}}),
        LzEntry("Wisp", "Wisp", mid + 60, 480, {A{key("type"), 3}, A{key("sensor"), 1}, A{key("index"), 2}}),
    };
}

// The three animations are written before anything else, and any failure returns false with a
// message in error.
bool WriteLaterZoneContent(const std::string& dir, std::string& error)
{
    std::string const anims = dir + "/AnimData";
    if (!PlaceholderAnim::Write(anims, WispArt()) ||
        !content::TileAnimWriter::Write(anims, "TamsraOther", TamsraOtherArt()) ||
        !content::TileAnimWriter::Write(anims, "AdventureInventory", FiveSlotStripArt())) {
        error = "cannot write the later zones' animations";
        return false;
    }
    // The geode's stone: written here only when the zone's items were not.
    if (!std::filesystem::exists(anims + "/ItemsZone2.anim")) {
        content::PlaceholderAnimDesc items{"ItemsZone2", {{"MagicStone", 1}, {"MagicStone_Pickup", 1}}, 40, 40,
                                           {}, {}, {}, {{"Origin", 20, 20}}};
        if (!PlaceholderAnim::Write(anims, items)) {
            error = "cannot write ItemsZone2";
            return false;
        }
    }
    // Each sound lasts 300 ms, which at 16000 Hz is 4800 samples.
    const uint32_t rate = 16000;
    double hz = 880.0;
    for (const char* sound : kLaterZoneSounds) {
        // The pitch rises before the existence check, so each sound's pitch depends only on its
        // place in the list: the first is 950 Hz and the fifth 1230 Hz, whether or not earlier
        // files were skipped.
        hz += 70.0;
        std::string const path = dir + "/Audio/SFX/" + sound + ".ogg";
        if (std::filesystem::exists(path))
            continue;
        if (!content::WriteOgg(path, content::Tone(300 * rate / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
