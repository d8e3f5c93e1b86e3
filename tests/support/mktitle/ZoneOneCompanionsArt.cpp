#include "tests/support/mktitle/ZoneOneCompanionsArt.h"
#include "tests/support/mktitle/LaterZoneArt.h"

#include <cstdint>

#include "tests/support/content/Content.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::LevelHash;

constexpr int kGuardW = 48, kGuardH = 80;
constexpr int kBearW = 64, kBearH = 72;
constexpr int kPantryW = 96, kPantryH = 128;
// How far the guard sees in front of him.
constexpr int kGuardSight = 80;

char const* const kCompanionDirs[4] = {"Up", "Down", "Left", "Right"};

content::AnimRect GuardSightRect(int dir)
{
    switch (dir) {
    case 0: return {0, int16_t(-kGuardSight), kGuardW, 0};
    case 1: return {0, kGuardH, kGuardW, int16_t(kGuardH + kGuardSight)};
    case 2: return {int16_t(-kGuardSight), 30, 0, kGuardH};
    default: return {kGuardW, 30, int16_t(kGuardW + kGuardSight), kGuardH};
    }
}

// Adds a marker series of this type to the sequence, one value per frame.
void CompanionMarkers(content::TileAnimDesc& anim, std::string const& sequence, std::vector<uint32_t> values)
{
    for (content::AnimSequence& seq : anim.sequences) {
        if (seq.name != LevelHash(sequence.c_str()))
            continue;
        values.resize(seq.frames.size(), 0);
        seq.markers.push_back({LevelHash("SoundFX"), values});
    }
}

// Keeps only the tiles of a sequence whose corner lies in [l, r) x [t, b) and makes
// that box its bounds.
void ShrinkSequence(content::TileAnimDesc& anim, char const* sequence, int16_t l, int16_t t, int16_t r, int16_t b)
{
    for (content::AnimSequence& seq : anim.sequences) {
        if (seq.name != LevelHash(sequence))
            continue;
        for (content::AnimFrame& frame : seq.frames) {
            for (content::AnimLayerBlock& block : frame.blocks) {
                std::vector<content::AnimTile> kept;
                for (content::AnimTile const& tile : block.tiles) {
                    if (tile.x >= l && tile.x < r && tile.y >= t && tile.y < b)
                        kept.push_back(tile);
                }
                block.tiles = kept;
            }
        }
        for (content::AnimRectSeries& rects : seq.rects) {
            if (rects.name == content::PlaceholderAnim::kDefaultBounds)
                rects.rects.assign(seq.frames.size(), content::AnimRect{l, t, r, b});
        }
    }
}

content::LevelEntry CompanionEntry(char const* element, char const* style, int x, int y,
                                   std::vector<content::LevelAttribute> attributes)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = element;
    e.style = style != nullptr ? LevelHash(style) : 0;
    e.x = x;
    e.y = y;
    e.attributes = std::move(attributes);
    return e;
}

content::LevelEntry CompanionBox(int x, int y, int w, int h, int id)
{
    return CompanionEntry("SensorBox", nullptr, x, y, {{LevelHash("width"), w}, {LevelHash("height"), h}, {LevelHash("id"), id}});
}

char const* const kCompanionSounds[] = {
    // The enemies' markers.
    "SFX_Step1", "SFX_Step2", "SFX_RabbitBush", "SFX_DeerBush", "SFX_BirdBush", "SFX_GrumvaldBush",
    "SFX_GrumvaldQuiet", "SFX_GrumvaldLoudHead",
    // The pantry.
    "SFX_WardrobeOpen", "SFX_WardrobeClose",
    // The mother bear's sounds.
    "SFX_MumResponse1", "SFX_MumResponse2", "SFX_MumResponse3", "SFX_MumResponse4", "SFX_MumResponse5",
    "SFX_BearDistressed", "SFX_MumNoise1", "SFX_MumNoise2", "SFX_BearContent", "SFX_MumNoise3", "SFX_MumNoise4",
    "SFX_MumNoise5", "SFX_MumAgrees", "SFX_MumReluctant", "SFX_BearAlarmed", "SFX_ReluctantBear", "SFX_BearAgrees",
    "SFX_BearRoar", "SFX_SmugBear", "SFX_MumLaughs", "SFX_MumSpirit", "SFX_MumSad", "SFX_MumHungry",
    "SFX_MumTumGrowl", "SFX_MumProtest", "SFX_MumPants", "SFX_MumEats", "SFX_MumYeah", "SFX_MumSplit",
    "SFX_MumQuick", "SFX_MumWorry", "SFX_MumCareful", "SFX_MumGrumvald", "SFX_MumConcern",
};

} // namespace

content::TileAnimDesc GuardTallArt()
{
    content::PlaceholderAnimDesc d{"GuardTall", {}, kGuardW, kGuardH, {"Origin"}, {"TouchRect"}, {}, {}};
    d.placedRects.push_back({"Collision0", {{8, int16_t(kGuardH - 16), int16_t(kGuardW - 8), kGuardH}}});
    for (int a = 0; a < 4; ++a) {
        std::string const from = kCompanionDirs[a];
        d.sequences.push_back({"Facing" + from, 8});
        d.placedRects.push_back({"Hotspot0", {GuardSightRect(a)}, "Facing" + from});
        for (int b = 0; b < 4; ++b) {
            std::string const turn = from + "To" + kCompanionDirs[b];
            d.sequences.push_back({turn, 4});
            d.placedRects.push_back({"Hotspot0", {GuardSightRect(a), GuardSightRect(a), GuardSightRect(b)}, turn});
        }
    }
    content::TileAnimDesc anim = content::PlaceholderAnim::Describe(d);
    for (char const* a : kCompanionDirs) {
        for (char const* b : kCompanionDirs)
            CompanionMarkers(anim, std::string(a) + "To" + b, {0, LevelHash("SFX_Step1"), 0, LevelHash("SFX_Step2")});
    }
    return anim;
}

content::TileAnimDesc GrumvaldArt()
{
    content::PlaceholderAnimDesc d{"Grumvald", {}, kBearW, kBearH, {"Origin"}, {"HitBox", "TouchRect"}, {}, {}};
    d.placedRects.push_back({"Collision0", {{16, int16_t(kBearH - 12), int16_t(kBearW - 16), kBearH}}});
    for (char const* bear : {"GrumvaldBush", "GrumvaldWall"}) {
        std::string const b = bear;
        d.sequences.push_back({b + "_Idle", 6});
        d.sequences.push_back({b + "_Tell0", 4});
        d.sequences.push_back({b + "_Tell1", 4});
        d.sequences.push_back({b + "_Alert", 6});
        d.sequences.push_back({b + "_Return", 4});
        // Alert, the bear looks all round it.
        d.placedRects.push_back({"Hotspot0", {{-60, -20, int16_t(kBearW + 60), int16_t(kBearH + 40)}}, b + "_Alert"});
    }
    content::TileAnimDesc anim = content::PlaceholderAnim::Describe(d);
    CompanionMarkers(anim, "GrumvaldBush_Tell0", {0, LevelHash("SFX_GrumvaldBush")});
    CompanionMarkers(anim, "GrumvaldBush_Tell1", {0, LevelHash("SFX_BirdBush")});
    CompanionMarkers(anim, "GrumvaldWall_Tell0", {0, LevelHash("SFX_GrumvaldQuiet")});
    CompanionMarkers(anim, "GrumvaldWall_Tell1", {0, LevelHash("SFX_RabbitBush")});
    for (char const* bear : {"GrumvaldBush", "GrumvaldWall"})
        CompanionMarkers(anim, std::string(bear) + "_Alert", {LevelHash("SFX_GrumvaldLoudHead")});
    return anim;
}

content::PlaceholderAnimDesc MumBearArt()
{
    // Her walk-to points, either side of her feet: she is walked to when tapped.
    content::PlaceholderAnimDesc d{"MumBear", {{"Mum_Idle", 6}, {"Mum_Anxious", 6}}, 80, 96, {"Origin"}, {}, {},
                                   {{"WalkTo0", -30, 92}, {"WalkTo1", 110, 92}}};
    for (int i = 0; i < 8; ++i)
        d.sequences.push_back({"LipFlap" + std::to_string(i), 3});
    d.sequences.push_back({"Mum_Eat", 6});
    d.sequences.push_back({"Mum_Roar_Bravely", 6});
    // The bedroom story's: the swipe on getting her crown, taking it off, walking out.
    d.sequences.push_back({"Mum_Swipe", 6});
    d.sequences.push_back({"Mum_TakesOffCrown", 24});
    d.sequences.push_back({"Mum_Walk", 8});
    d.placedPoints.push_back({"Crown", 40, 6});
    d.placedRects.push_back({"Collision0", {{16, 80, 64, 96}}});
    d.placedRects.push_back({"Hotspot0", {{0, 0, 80, 96}}});
    return d;
}

std::vector<content::PlaceholderSequence> MumCrownSequences()
{
    return {{"Crown_Mum", 1}};
}

std::vector<content::PlacedRect> ZoneOneWorldItemRects()
{
    // Every item's "<name>_Level" picture has its touch box and collision already.
    return {};
}

std::vector<content::PlacedPoint> ZoneOneWorldItemPoints()
{
    // The zone's items knocked down into the world: where a shot aims at them.
    std::vector<content::PlacedPoint> points;
    for (char const* seq : {"BackHallKey_Level", "Garlic_Level"})
        points.push_back({"Target", 20, 28, {}, seq});
    return points;
}

// "InteractivesZone1" holds the pantry and the later zones' bushes and geodes: one
// canvas of the pantry's size, each bush and geode frame cut down to its top-left
// 64 x 64 (where its number and name are drawn) with an origin, rectangles and walk-to
// points of its own.
content::TileAnimDesc PantryArt()
{
    char const* const pantry[] = {"StoreRoom_Pantry_Closed", "StoreRoom_Pantry_Open", "StoreRoom_Pantry_Opened",
                                  "StoreRoom_Pantry_Close",  "Hanging_Meat",          "StoreRoom_Pantry_Mouse"};
    content::PlaceholderAnimDesc d{"InteractivesZone1",
                                   {{pantry[0], 1}, {pantry[1], 4}, {pantry[2], 1}, {pantry[3], 4}, {pantry[4], 1},
                                    {pantry[5], 4}},
                                   kPantryW,
                                   kPantryH,
                                   {},
                                   {},
                                   {},
                                   {}};
    for (char const* seq : pantry) {
        d.placedPoints.push_back({"Origin", int16_t(kPantryW / 2), kPantryH, {}, seq});
        d.placedRects.push_back({"Collision0", {{0, int16_t(kPantryH - 16), kPantryW, kPantryH}}, seq});
        d.placedRects.push_back({"Hotspot0", {{0, 0, kPantryW, kPantryH}}, seq});
        // Where she stands to take the meat: in front of it, or beside it.
        d.placedPoints.push_back({"WalkTo0", int16_t(kPantryW / 2), int16_t(kPantryH + 24), {}, seq});
        d.placedPoints.push_back({"WalkTo1", int16_t(kPantryW + 24), int16_t(kPantryH - 2), {}, seq});
    }
    for (int i = 0; i < 4; ++i)
        d.placedRects.push_back({"PantryDoor", {{8, 8, int16_t(kPantryW - 8), int16_t(kPantryH - 8)}}, pantry[i]});
    int16_t const top = 0;
    std::vector<content::PlaceholderSequence> const rocks = BushAndGeodeSequences();
    for (content::PlaceholderSequence const& seq : rocks) {
        d.sequences.push_back(seq);
        d.placedPoints.push_back({"Origin", 32, 64, {}, seq.name});
        d.placedRects.push_back({"Collision0", {{0, top, 64, 64}}, seq.name});
        d.placedRects.push_back({"Hotspot0", {{0, top, 64, 64}}, seq.name});
        d.placedPoints.push_back({"WalkTo0", -24, int16_t(top + 60), {}, seq.name});
        d.placedPoints.push_back({"WalkTo1", 88, int16_t(top + 60), {}, seq.name});
    }
    content::TileAnimDesc anim = content::PlaceholderAnim::Describe(d);
    ShrinkSequence(anim, "Hanging_Meat", 32, 32, 64, 96);
    ShrinkSequence(anim, "StoreRoom_Pantry_Mouse", 0, 96, 32, 128);
    for (content::PlaceholderSequence const& seq : rocks)
        ShrinkSequence(anim, seq.name.c_str(), 0, top, 64, 64);
    return anim;
}

void AddZoneOneCompanions(std::vector<content::LevelArena>& areas)
{
    if (areas.size() < 3)
        return;
    // The mother bear waits in the bedroom, where the crown is given to her, at the
    // front below the crown.
    content::LevelArena& one = areas[0];
    one.entries.push_back(CompanionEntry("MumBear", "MumBear", one.left + 390, 480,
                                         {{LevelHash("id"), static_cast<int32_t>(LevelHash("MumBear"))}}));
    // Area 2: the pantry by the back wall.
    content::LevelArena& two = areas[1];
    two.entries.push_back(CompanionEntry("MeatPantry", "InteractivesZone1", two.left + 90, 330, {}));
    // Area 3: the guard watches the corner by the back and right walls; the sensor
    // boxes on the ways in are where a spotted heroine runs back to. A reactive bush
    // bear sits by the front wall.
    content::LevelArena& three = areas[2];
    three.entries.push_back(CompanionEntry("SneakPastEnemy", "GuardTall", three.right - 36, 240,
                                           {{LevelHash("name"), static_cast<int32_t>(LevelHash("GuardTall"))},
                                            {LevelHash("pattern"), 1},
                                            {LevelHash("id"), static_cast<int32_t>(LevelHash("GuardTall"))}}));
    three.entries.push_back(CompanionBox(three.right - 170, 250, 40, 90, 31));
    three.entries.push_back(CompanionBox(three.right - 36, 400, 60, 40, 32));
    three.entries.push_back(CompanionEntry("SneakPastEnemy", "Grumvald", three.left + 48, 515,
                                           {{LevelHash("name"), static_cast<int32_t>(LevelHash("GrumvaldBush"))},
                                            {LevelHash("pattern"), 1}}));
}

bool WriteZoneOneCompanions(const std::string& dir, std::string& error)
{
    std::string const anims = dir + "/AnimData";
    if (!content::TileAnimWriter::Write(anims, "GuardTall", GuardTallArt()) ||
        !content::TileAnimWriter::Write(anims, "Grumvald", GrumvaldArt()) ||
        !content::PlaceholderAnim::Write(anims, MumBearArt()) ||
        !content::TileAnimWriter::Write(anims, "InteractivesZone1", PantryArt())) {
        error = "cannot write the zone-1 companions' animations";
        return false;
    }
    const long rate = 16000;
    double hz = 240.0;
    for (char const* sound : kCompanionSounds) {
        std::string const path = dir + "/Audio/SFX/" + sound + ".ogg";
        if (!content::WriteOgg(path, content::Tone(rate * 300 / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + path;
            return false;
        }
        hz += 23.0;
    }
    return true;
}

} // namespace mktitle
