/*
 * Builds the adventure mode's placeholder content: the heroine's and plain characters' animations,
 * and five zone levels made of walls, a global arena and a list of areas. BuildAdventureLevel
 * takes area edges from the zone's quest helpers, lays a floor band between two wall strips, and
 * seeds each area with spawn points, scale lines, a sensor box and two characters before each
 * quest helper appends its own entries. Whole-list helpers run after the loop and may add rooms
 * past the last edge, which the walls and global extent are then stretched to cover.
 * WriteAdventureContent writes the animations, then each zone's level text and background, and
 * stops at the first failure with a message in error.
 */
#include "tests/support/mktitle/AdventureArt.h"

#include <cstdio>

#include "tests/support/mktitle/CastlePassagesArt.h"

#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/TileAnimWriter.h"
#include "tests/support/mktitle/GardenQuestArt.h"
#include "tests/support/mktitle/InteractablesArt.h"
#include "tests/support/mktitle/LaterZoneArt.h"
#include "tests/support/mktitle/PredictionArt.h"
#include "tests/support/mktitle/QuestArt.h"
#include "tests/support/mktitle/ZoneOneCompanionsArt.h"
#include "tests/support/mktitle/ZoneOneLevelArt.h"
#include "tests/support/mktitle/ZoneFiveQuestArt.h"
#include "tests/support/mktitle/ZoneFourQuestArt.h"
#include "tests/support/mktitle/ZoneOneStoryArt.h"
#include "tests/support/mktitle/ZoneThreeQuestArt.h"
#include "tests/support/mktitle/ZoneTwoQuestArt.h"
#include "tests/support/mktitle/ZoneTwoRideArt.h"
#include "tests/support/mktitle/ZoneBackgroundsArt.h"

namespace mktitle {

namespace {

using content::LevelHash;

// A zone is laid out over 48 x 17 tiles of 32 pixels unless its quests say otherwise.
constexpr int kAdvWidth = 48 * 32;
// 17 rows of 32 pixels give 544, so the floor band 200..520 leaves a 24-pixel wall strip below it.
constexpr int kAdvHeight = 17 * 32;
// The floor the heroine walks on, between the walls.
constexpr int kAdvFloorTop = 200;
constexpr int kAdvFloorBottom = 520;
// The attribute key under which Spawn stores its numeric spawn id, used as a raw key rather than a
// LevelHash of a name.
constexpr uint32_t kAdvSpawnIdKey = 0x760076c6u;
const int kHeroW = 48, kHeroH = 72;

// Thirty sequences: Walk0..Walk9 of 8 frames each, then Idle0..Idle19 of 6 frames each.
std::vector<content::PlaceholderSequence> HeroineSequences()
{
    std::vector<content::PlaceholderSequence> seqs;
    for (int i = 0; i < 10; ++i)
        seqs.push_back({"Walk" + std::to_string(i), 8});
    for (int i = 0; i < 20; ++i)
        seqs.push_back({"Idle" + std::to_string(i), 6});
    return seqs;
}

// The four corners go top-left, top-right, bottom-right, bottom-left, so every wall shape is a
// closed rectangle.
std::vector<content::LevelPoint> AdvBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

content::LevelEntry Spawn(char const* name, int x, int y, int spawnId)
{
    content::LevelEntry e;
    e.elementType = content::LevelElements::kSpawnPointId;
    e.name = name;
    e.x = x;
    e.y = y;
    // The name's hash is stored as its signed 32-bit value, the same way every entry here stores
    // its "id".
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(name))}, {kAdvSpawnIdKey, spawnId}};
    return e;
}

// The percent is given as 70 at the floor's top edge and 110 at its bottom edge.
content::LevelEntry Scaler(char const* name, int x, int y, int percent)
{
    content::LevelEntry e;
    e.elementType = LevelHash("ArenaScaler");
    e.name = name;
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(name))}, {LevelHash("scale"), percent}};
    return e;
}

content::LevelEntry SensorBoxAt(int x, int y, int id)
{
    content::LevelEntry e;
    e.elementType = LevelHash("SensorBox");
    e.name = "SensorBox";
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("width"), 64}, {LevelHash("height"), 64}, {LevelHash("id"), id}};
    return e;
}

// The flip flag is written as 1 or 0 because attributes hold integers.
content::LevelEntry Plain(int x, int y, bool flip)
{
    content::LevelEntry e;
    e.elementType = LevelHash("AdventureCharacter");
    e.name = "Character";
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("flip"), flip ? 1 : 0}};
    return e;
}

} // namespace

const std::vector<content::PlaceholderAnimDesc>& AdventureAnimations()
{
    // Built once on first call; later calls return the same vector.
    static const std::vector<content::PlaceholderAnimDesc> animations = {
        // Her "Origin" stands at her feet; the walls stop her "Collision" box there.
        {"TamsraWalk", HeroineSequences(), kHeroW, kHeroH, {"Origin"}, {}, {}, {}, {{"Collision", {{8, 56, 40, 72}}}},
         "Body1"},
        {"ItemIndicator", {{"Idle", 4}}, 16, 16, {}, {}, {}, {{"Origin", 8, 8}}},
        {"null", {{"Idle", 4}}, 40, 48, {"Origin"}, {}, {}, {{"WalkTo0", -24, 44}, {"WalkTo1", 64, 44}}},
    };
    return animations;
}

AdventureLevel BuildAdventureLevel(int zone)
{
    // Each zone's quests lay out its areas; a zone without its own has two.
    std::vector<int> edges = zone == 0   ? ZoneOneAreaEdges()
                             : zone == 1 ? ZoneTwoAreaEdges()
                             : zone == 2 ? ZoneThreeAreaEdges(kAdvWidth)
                             : zone == 4 ? ZoneFiveAreaEdges()
                                         : std::vector<int>{0, 768, kAdvWidth};
    // Runs after the other edge sources and receives the edges by reference, so whatever it leaves
    // in them decides the areas.
    ZoneFourAreaEdges(zone, edges);
    // edges must hold at least one value for front() and back(); with fewer than two, the loop
    // builds no area.
    int const first = edges.front(), width = edges.back();
    AdventureLevel level;
    content::LevelArena& global = level.global;
    global.name = "Global";
    global.right = width;
    global.bottom = kAdvHeight;

    content::LevelWall& walls = level.walls;
    walls.name = "Wall";
    // The order matters: shapes 0 to 3 are the top strip, bottom strip, left wall and right wall,
    // and the extension below rewrites 0, 1 and 3 by index.
    walls.shapes = {AdvBox(0, 0, width, kAdvFloorTop), AdvBox(0, kAdvFloorBottom, width, kAdvHeight),
                    AdvBox(first, kAdvFloorTop, first + 8, kAdvFloorBottom),
                    AdvBox(width - 8, kAdvFloorTop, width, kAdvFloorBottom)};

    std::vector<content::LevelArena>& areas = level.areas;
    // Each consecutive pair of edges is one area, so {0, 768, 1536} gives two areas with one
    // 8-pixel divider at 764..772.
    for (size_t a = 0; a + 1 < edges.size(); ++a) {
        int const left = edges[a], right = edges[a + 1];
        if (a > 0)
            walls.shapes.push_back(AdvBox(left - 4, kAdvFloorTop, left + 4, kAdvFloorBottom));
        content::LevelArena area;
        area.name = "Arena";
        // Area ids count from 1, while the helpers below receive the zero-based index a.
        area.id = static_cast<uint32_t>(a + 1);
        area.left = left;
        area.right = right;
        area.top = 0;
        area.bottom = kAdvHeight;
        // For the area 0..768, mid is 384, so the "Tamsra" spawn lands at (384, 400).
        int const mid = (left + right) / 2;
        area.entries.push_back(Spawn("Tamsra", mid, 400, 1));
        area.entries.push_back(Spawn("Tamsra_0", left + 80, 420, 2));
        area.entries.push_back(Spawn("Tamsra_1", right - 80, 420, 3));
        area.entries.push_back(Spawn("Tamsra_2", mid, 260, 4));
        area.entries.push_back(Spawn("Tamsra_3", mid, 480, 5));
        area.entries.push_back(Spawn("Tamsra_4", left + 160, 300, 6));
        area.entries.push_back(Scaler("topscaler", mid, kAdvFloorTop, 70));
        area.entries.push_back(Scaler("bottomscaler", mid, kAdvFloorBottom, 110));
        area.entries.push_back(SensorBoxAt(mid + 120, 360, static_cast<int>(a + 1)));
        area.entries.push_back(Plain(left + 240, 300, false));
        area.entries.push_back(Plain(right - 140, 470, true));
        // Each helper checks the zone and index itself, so every helper is called for every area.
        AppendQuestLevelEntries(area.entries, zone, static_cast<int>(a), left, right);
        AddInteractablesToArea(zone, static_cast<int>(a), left, right, area.entries);
        AddZoneThreeQuestEntries(zone, static_cast<int>(a), left, right, area.entries);
        AddGardenQuestEntries(zone, static_cast<int>(a), left, right, area.entries);
        for (content::LevelEntry const& e : LaterZoneEntries(zone, static_cast<int>(a), left, right))
            area.entries.push_back(e);
        AddZoneFourQuestObjects(zone, static_cast<int>(a), left, right, area.entries);
        AppendZoneFiveQuestEntries(area.entries, zone, static_cast<int>(a), left, right);
        AppendCastlePassages(area.entries, zone, static_cast<int>(a), left);
        areas.push_back(area);
    }
    // These helpers work on the whole area list after every edge-based area exists.
    AddPredictionOpeners(zone, areas);
    if (zone == 0)
        AddZoneOneCompanions(areas);
    if (zone == 0)
        AddZoneOneLevelObjects(areas);
    if (zone == 0)
        AddZoneOneStoryAreas(areas);
    AddZoneTwoQuestAgents(zone, global, areas);
    // Rooms added past the edges (zone 1's story rooms) need the floor, the walls and the
    // zone's extent to reach them, or she cannot walk there.
    if (!areas.empty() && areas.back().right > width) {
        int const end = areas.back().right;
        global.right = end;
        walls.shapes[0] = AdvBox(0, 0, end, kAdvFloorTop);
        walls.shapes[1] = AdvBox(0, kAdvFloorBottom, end, kAdvHeight);
        walls.shapes[3] = AdvBox(end - 8, kAdvFloorTop, end, kAdvFloorBottom);
        // Starting at edges.size() - 1, the first index past the edge-built areas, gives only the
        // added rooms a divider; with 3 edges that is index 2 onward.
        for (size_t a = edges.size() - 1; a < areas.size(); ++a)
            walls.shapes.push_back(AdvBox(areas[a].left - 4, kAdvFloorTop, areas[a].left + 4, kAdvFloorBottom));
    }
    // Runs last and takes the wall shapes by reference, so it sees the floor and walls already
    // stretched over any added rooms.
    PlaceZoneTwoRideArea(zone, global, areas, walls.shapes);
    return level;
}

std::string AdventureLevelText(int zone)
{
    AdventureLevel const built = BuildAdventureLevel(zone);
    content::LevelWriter level;
    level.AddElement(content::LevelElements::kWallId, content::LevelElements::WallText(built.walls));
    // The global arena is added before the areas and is the only one passed true.
    level.AddArena(built.global, true);
    for (content::LevelArena const& area : built.areas)
        level.AddArena(area);
    return level.Text();
}

bool WriteAdventureContent(const std::string& dir, std::string& error)
{
    for (const content::PlaceholderAnimDesc& desc : AdventureAnimations()) {
        // Only this animation is expanded by hand; every other description goes straight to
        // PlaceholderAnim::Write.
        if (desc.name == "TamsraWalk") {
            // Her body twice, without the bow ("Body0") and with it ("Body1"): the same
            // picture, so she shows whichever the scene enables.
            content::TileAnimDesc anim = content::PlaceholderAnim::Describe(desc);
            uint32_t const body0 = LevelHash("Body0");
            uint32_t const body1 = LevelHash("Body1");
            // The Body0 layer takes the first layer's depth, or 0 if there is none.
            anim.layers.push_back({body0, anim.layers.empty() ? 0 : anim.layers.front().depth});
            for (content::AnimSequence& seq : anim.sequences) {
                for (content::AnimFrame& frame : seq.frames) {
                    // Copies are gathered first and appended after the scan, because inserting
                    // into frame.blocks while iterating over it would invalidate the loop.
                    std::vector<content::AnimLayerBlock> copies;
                    for (content::AnimLayerBlock const& block : frame.blocks) {
                        if (block.layer == body1)
                            copies.push_back({body0, block.tiles});
                    }
                    frame.blocks.insert(frame.blocks.end(), copies.begin(), copies.end());
                }
            }
            if (!content::TileAnimWriter::Write(dir + "/AnimData", desc.name, anim)) {
                error = "cannot write animation " + desc.name;
                return false;
            }
            // Skips the plain write below, which would otherwise overwrite this file without the
            // Body0 copies.
            continue;
        }
        if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
            error = "cannot write animation " + desc.name;
            return false;
        }
    }
    // Zone indices 0..4 become the file names Adv_Zone_1 to Adv_Zone_5.
    for (int zone = 0; zone < 5; ++zone) {
        std::string const name = "Adv_Zone_" + std::to_string(zone + 1);
        std::string const path = dir + "/Levels/" + name + ".fun";
        if (!content::WriteText(path, AdventureLevelText(zone))) {
            error = "cannot write " + path;
            return false;
        }
        // The zone's background is drawn from the same level, so it covers every area.
        if (!WriteZoneBackground(dir + "/Levels", name, BuildAdventureLevel(zone))) {
            error = "cannot write the background " + name;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
