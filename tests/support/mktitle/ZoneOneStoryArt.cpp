/*
 * Appends six story areas for Zone 1 to the right of the four base areas, and writes the
 * "Triplets" art and the tones their clips and sounds use. Each area starts from StoryArea's spawn
 * points and scalers and then gets its own things, doors, sensor boxes, barrels and rune stones,
 * chosen by its index. Most things use the "Triplets" style, whose sequences, points and per-frame
 * sound markers StoryArt describes. WriteZoneOneStoryContent writes that art, then a tone for
 * every listed dialogue clip and sound that is not already present.
 */
#include "tests/support/mktitle/ZoneOneStoryArt.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::LevelHash;

// Every story area is 512 pixels wide, and every "Triplets" frame is a 56-pixel square.
constexpr int kStoryAreaWidth = 512;
constexpr int kStoryProp = 56;

const char* const kStoryClips[] = {
    // The back hall.
    "KVHRVS0044", "KVNAVS0073", "KVHRVS0044b", "KVNA0895", "KVHRVS0045", "KVNA0896", "KVHRVS0046", "KVHRVS0047",
    "KVHRVS0048", "KVNA0895b", "KVHRVS0049", "KVNA0897", "KVHRVS0050", "KVHRVS0051", "KVHRVS0052", "KVNAVS0074",
    "KVHRVS0053", "KVNA0898", "KVHRVS0054", "KVHRVS0055", "KVHRVS0056", "KVNA0899", "KVHRVS0057", "KVNAVS0075",
    "KVNAVS0076", "KVNAVS0077", "KVNAVS0062", "KVNAVS0078", "KVNAVS0079", "KVHRVS0058", "KVHRVS0059", "KVHRVS0060",
    "KVNA0900", "KVHRVS0061", "KVHRVS0062", "KVNA0901", "KVHRVS0063", "KVHRVS0064", "KVHRVS0065", "KVNAVS0080",
    "KVNA0898b", "KVNA0896b", "KVNA0896c", "KVNAVS0080b", "KVNA0889", "KVNA0900b", "KVNAVS0080c",
    // The guards.
    "KVHRVS0066", "KVNAVS0081", "KVNAVS0082", "KVNAVS0083", "KVNAVS0084", "KVNAVS0085", "KVHRVS0067", "KVNA0902",
    "KVHRVS0068", "KVHRVS0069", "KVHRVS0070", "KVHRVS0071", "KVHRVS0072", "KVNA0903", "KVHRVS0073", "KVHRVS0074",
    "KVHRVS0075", "KVHRVS0076", "KVNA0904", "KVNA0905", "KVHRVS0078", "KVHRVS0080", "KVHRVS0081", "KVNA0906",
    "KVNA0907", "KVNA0908", "KVNA0668", "KVNA0909", "KVNA0910", "KVNA0911", "KVHRVS0088", "KVHRVS0029",
    "KVHRVS0089", "KVNAVS0086", "KVHRVS0091", "KVNAVS0087", "KVHRVS0092", "KVHRVS0093", "KVNAVS0088", "KVNA1011",
    "KVHRVS0095", "KVHRVS0096", "KVHRVS0097", "KVHRVS0098", "KVHRVS0030", "KVNA0912", "KVNA0905b", "KVNAVS0085b",
    "KVNA0912b",
};
const char* const kStorySounds[] = {
    "SFX_DoorRattle", "SFX_FixingBow",  "SFX_KeyHit",           "SFX_KeyClatter",  "SFX_DoorOpens",
    "SFX_StirringLoop", "SFX_GuardsRun", "SFX_MumAgrees",       "SFX_MumReluctant", "SFX_GuardsEatLoop",
    "SFX_ArrowHit",   "SFX_DinnerBell", "SFX_BarrelBreaks",     "SFX_TripletsAgreeable", "SFX_Unlock",
};

// Same shape as ZoneOneLevelArt's entry builder: hashed element type, optional hashed style, then
// the caller's attributes with a hashed "id" appended last.
content::LevelEntry StoryEntry(char const* element, char const* style, char const* id, int x, int y,
                               std::vector<content::LevelAttribute> attributes = {})
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = id;
    if (style != nullptr)
        e.style = LevelHash(style);
    e.x = x;
    e.y = y;
    e.attributes = std::move(attributes);
    e.attributes.push_back({LevelHash("id"), static_cast<int32_t>(LevelHash(id))});
    return e;
}

// Every story thing is an "AdventureInteractable" in the "Triplets" style, and its "name"
// attribute selects the first sequence shown.
content::LevelEntry StoryThing(char const* id, char const* sequence, int x, int y,
                               std::vector<content::LevelAttribute> more = {})
{
    more.push_back({LevelHash("name"), static_cast<int32_t>(LevelHash(sequence))});
    return StoryEntry("AdventureInteractable", "Triplets", id, x, y, std::move(more));
}

// Every story door is 48 by 96. Its "arena" value is the target area's index plus one, the same as
// the id given to each story area below. A style and a sequence make the door draw art; without a
// sequence it has no "name" attribute.
content::LevelEntry StoryDoor(char const* id, int x, int y, int to, char const* spawn, char const* style = nullptr,
                              char const* sequence = nullptr)
{
    std::vector<content::LevelAttribute> a = {{LevelHash("width"), 48},
                                              {LevelHash("height"), 96},
                                              {LevelHash("type"), 0},
                                              {LevelHash("wt"), 0},
                                              {LevelHash("arena"), to},
                                              {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                                              {LevelHash("sparkles"), 1}};
    if (sequence != nullptr)
        a.push_back({LevelHash("name"), static_cast<int32_t>(LevelHash(sequence))});
    return StoryEntry("Transition", style, id, x, y, std::move(a));
}

// A sensor box centred on (x, y): it must reach down to her feet where she walks.
content::LevelEntry StoryBox(char const* id, int x, int y, int w, int h)
{
    return StoryEntry("SensorBox", nullptr, id, x, y, {{LevelHash("width"), w}, {LevelHash("height"), h}});
}

// A spawn point has no name or style. It is found through its hashed "id", which the doors' "sp"
// attribute refers to.
content::LevelEntry StorySpawn(char const* name, int x, int y)
{
    content::LevelEntry e;
    e.elementType = content::LevelElements::kSpawnPointId;
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(name))}};
    return e;
}

// "scale" is a percentage. StoryArea sets it to 70 at y 240 and 110 at y 520.
content::LevelEntry StoryScaler(char const* name, int x, int y, int percent)
{
    content::LevelEntry e;
    e.elementType = LevelHash("ArenaScaler");
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(name))}, {LevelHash("scale"), percent}};
    return e;
}

// Each story area is named "Arena", spans 512 pixels from its left edge, and starts at the top. It
// carries the spawn points "Tamsra", "Tamsra_0" and "Tamsra_2", so every door into it can land on
// "Tamsra_0".
content::LevelArena StoryArea(int left, int bottom)
{
    content::LevelArena area;
    area.name = "Arena";
    area.left = left;
    area.right = left + kStoryAreaWidth;
    area.top = 0;
    area.bottom = bottom;
    // In a story area starting at 2048, mid is 2304 and "Tamsra_0" is at 2128.
    int const mid = left + kStoryAreaWidth / 2;
    area.entries.push_back(StorySpawn("Tamsra", mid, 400));
    area.entries.push_back(StorySpawn("Tamsra_0", left + 80, 420));
    area.entries.push_back(StorySpawn("Tamsra_2", mid, 460));
    area.entries.push_back(StoryScaler("topscaler", mid, 240, 70));
    area.entries.push_back(StoryScaler("bottomscaler", mid, 520, 110));
    return area;
}

// Describes the "Triplets" placeholder art. Every sequence gets the two hotspots and walk-to
// points, and then the sound markers are filled in frame by frame.
content::TileAnimDesc StoryArt()
{
    content::PlaceholderAnimDesc d{"Triplets",
                                   {{"BackHallKey", 1},
                                    {"KeyKnockedOff", 4},
                                    {"Workbench", 1},
                                    {"WorkbenchWithBow", 3},
                                    {"Door0_Closed", 1},
                                    {"Door0Open", 3},
                                    {"Door0_Opened", 1},
                                    {"GateBack", 1},
                                    {"GateBackGuard", 2},
                                    {"ArcheryTarget", 3},
                                    {"TargetIdle", 1},
                                    {"TargetH", 1},
                                    {"DinnerTable", 1},
                                    {"DinnerTableStew", 1},
                                    {"DinnerBell", 1},
                                    {"DinnerBellRing", 4},
                                    {"GuardsIdle", 1},
                                    {"GuardsEat", 3},
                                    {"GuardsEating", 2},
                                    {"Apple", 1},
                                    {"Cake", 1},
                                    {"ChickenFact", 1},
                                    {"ChickenPTT", 1},
                                    {"Brick", 1},
                                    {"HorseflyPTT", 1},
                                    {"Recipe", 1},
                                    {"Cauldron", 1},
                                    {"CauldronSteam", 4},
                                    {"Idle", 1},
                                    {"Walk", 4},
                                    {"StoreRoom_Door_Closed", 1},
                                    {"StoreRoom_Door_Open", 1},
                                    {"ShelvedGarlic", 1},
                                    {"ShelvedGarlicKnockedOff", 3},
                                    {"NoGarlic", 1},
                                    {"MousePTT", 1},
                                    {"Barrel0_Idle", 1},
                                    {"Barrel0_Break_CA", 4}},
                                   kStoryProp,
                                   kStoryProp,
                                   {"Origin"},
                                   {"Hotspot0", "Collision0"},
                                   {},
                                   {{"WalkTo0", -24, kStoryProp - 2}, {"WalkTo1", kStoryProp + 24, kStoryProp - 2}}};
    // Where the key and the garlic land once shot down: on the floor below.
    d.placedPoints.push_back({"Reposition", kStoryProp / 2, kStoryProp + 60, {}, "BackHallKey"});
    // The garlic falls 40 pixels further than the key: to y 156 against y 116.
    d.placedPoints.push_back({"Reposition", kStoryProp / 2, kStoryProp + 100, {}, "ShelvedGarlic"});
    // Her arrow aims at the shelf's middle, so that she shoots from clear floor.
    d.placedPoints.push_back({"Target", kStoryProp / 2, kStoryProp / 2, {}, "ShelvedGarlic"});
    // The workbench's extent, whose centre she faces while she mends the bow.
    d.placedRects.push_back({"_bounds", {{0, 0, kStoryProp, kStoryProp}}, "WorkbenchWithBow"});
    // Asks Describe for a "SoundFX" marker series on the sequences. The loop below gives those
    // series their values.
    d.markers = {"SoundFX"};
    content::TileAnimDesc anim = content::PlaceholderAnim::Describe(d);
    // The key clatters on its third frame.
    uint32_t const soundFx = LevelHash("SoundFX");
    for (content::AnimSequence& seq : anim.sequences) {
        for (content::AnimMarkerSeries& series : seq.markers) {
            if (series.type != soundFx)
                continue;
            // Every frame is first set to 0, which marks no sound. The series then has one value
            // per frame, whatever Describe gave it.
            series.values.assign(seq.frames.size(), 0);
            // "KeyKnockedOff" has 4 frames, so index 2 exists. The size check keeps a shorter
            // sequence from being written past its end.
            if (seq.name == LevelHash("KeyKnockedOff") && series.values.size() > 2)
                series.values[2] = LevelHash("SFX_KeyClatter");
        }
    }
    return anim;
}

} // namespace

// Appends areas at indices 4 to 9, with ids 5 to 10. It runs only when the vector holds exactly
// four areas, so it must come before anything else appends areas. A second call does nothing.
void AddZoneOneStoryAreas(std::vector<content::LevelArena>& areas)
{
    if (areas.size() != 4)
        return;
    // Every story area shares the bedroom's bottom edge.
    int const bottom = areas[0].bottom;
    // The first story area begins at the right edge of the last base area. Each later one begins
    // 512 pixels further right.
    int left = areas.back().right;
    for (int n = 4; n <= 9; ++n, left += kStoryAreaWidth) {
        content::LevelArena area = StoryArea(left, bottom);
        // The id is the index plus one, which the doors' "arena" values use. For example,
        // "DiningToKitchen" passes 8 and so reaches index 7, the kitchen.
        area.id = static_cast<uint32_t>(n + 1);
        int const x = left;
        switch (n) {
        // Index 4, the yard: the tall guard patrolling between two sensor boxes, the back gate,
        // and doors to the target, the dining room and the back room.
        case 4:
            area.entries.push_back(StoryEntry("SneakPastEnemy", "GuardTall", "GuardTall", x + 400, 260,
                                              {{LevelHash("name"), static_cast<int32_t>(LevelHash("GuardTall"))},
                                               {LevelHash("pattern"), 1}}));
            area.entries.push_back(StoryThing("GateBack", "GateBack", x + 460, 300));
            area.entries.push_back(StoryThing("GateBackGuard", "GateBackGuard", x + 420, 340));
            area.entries.push_back(StoryBox("sensorboxRight", x + 200, 380, 40, 200));
            area.entries.push_back(StoryBox("sensorboxBackGate", x + 330, 380, 40, 200));
            area.entries.push_back(StoryDoor("YardToTarget", x + 100, 300, 6, "Tamsra_0"));
            area.entries.push_back(StoryDoor("YardToDining", x + 260, 300, 7, "Tamsra_0"));
            area.entries.push_back(StoryDoor("YardToBackRoom", x + 30, 440, 3, "Tamsra_0"));
            break;
        // Index 5, the archery target. The target sets "loop" to 0, and "TargetH" shows its
        // single-frame sequence.
        case 5:
            area.entries.push_back(StoryThing("Target", "TargetIdle", x + 380, 320, {{LevelHash("loop"), 0}}));
            area.entries.push_back(StoryThing("TargetH", "TargetH", x + 300, 240));
            // Back to the back room: the target is reached before the back door opens.
            area.entries.push_back(StoryDoor("TargetToBackRoom", x + 30, 440, 3, "Tamsra_0"));
            break;
        // Index 6, the dining room: the table, the bell (3 taps), the guards, food and facts, and
        // doors to the yard and the kitchen.
        case 6:
            area.entries.push_back(StoryThing("DinnerTable", "DinnerTable", x + 200, 380, {{LevelHash("loop"), 0}}));
            area.entries.push_back(StoryThing("Apple", "Apple", x + 200, 350));
            area.entries.push_back(StoryThing("DinnerBell", "DinnerBell", x + 330, 330,
                                              {{LevelHash("taps"), 3}, {LevelHash("loop"), 0}}));
            area.entries.push_back(StoryThing("GuardsAnim", "GuardsIdle", x + 420, 380));
            area.entries.push_back(StoryThing("Cake", "Cake", x + 260, 350));
            area.entries.push_back(StoryThing("ChickenFact", "ChickenFact", x + 90, 460));
            area.entries.push_back(StoryThing("ChickenPTT", "ChickenPTT", x + 140, 470));
            area.entries.push_back(StoryThing("Brick", "Brick", x + 460, 260));
            area.entries.push_back(StoryThing("HorseflyPTT", "HorseflyPTT", x + 380, 230));
            area.entries.push_back(StoryDoor("DiningToYard", x + 30, 440, 5, "Tamsra_0"));
            area.entries.push_back(StoryDoor("DiningToKitchen", x + 480, 440, 8, "Tamsra_0"));
            break;
        // Index 7, the kitchen. This is the only story area with "Tamsra_1", which "PathToKitchen"
        // spawns her at.
        case 7:
            area.entries.push_back(StorySpawn("Tamsra_1", x + 420, 420));
            area.entries.push_back(StoryThing("Recipe", "Recipe", x + 120, 300));
            area.entries.push_back(StoryThing("Cauldron", "Cauldron", x + 260, 400, {{LevelHash("rub"), 1}}));
            area.entries.push_back(StoryThing("Triplets", "Idle", x + 360, 420));
            area.entries.push_back(StoryBox("kitchenSensorBox", x + 170, 380, 40, 220));
            // The store-room door draws "StoreRoom_Door_Closed" from the "Triplets" art and leads
            // to index 8.
            area.entries.push_back(StoryDoor("SDor", x + 460, 300, 9, "Tamsra_0", "Triplets",
                                             "StoreRoom_Door_Closed"));
            area.entries.push_back(StoryDoor("KitchenToPath", x + 400, 250, 10, "Tamsra_0"));
            area.entries.push_back(StoryDoor("KitchenToDining", x + 30, 440, 7, "Tamsra_0"));
            break;
        // Index 8, the store room. The pantry uses the "InteractivesZone1" style from PantryArt
        // rather than StoryArt.
        case 8:
            area.entries.push_back(StoryEntry("MeatPantry", "InteractivesZone1", "MeatPant", x + 90, 390,
                                              {{LevelHash("taps"), 3}}));
            area.entries.push_back(StoryThing("ShelvedGarlic", "ShelvedGarlic", x + 340, 340, {{LevelHash("loop"), 0}}));
            {
                // Four barrels 50 pixels apart, starting at offset 300. Barrels b0 to b2 each name
                // what they drop, and b3 has no "drop" attribute.
                char const* const names[] = {"b0", "b1", "b2", "b3"};
                char const* const drops[] = {"Carrot", "MousePTT", "rsBarrel0", nullptr};
                for (int b = 0; b < 4; ++b) {
                    std::vector<content::LevelAttribute> a = {
                        {LevelHash("name"), static_cast<int32_t>(LevelHash("Barrel0_Idle"))},
                        {LevelHash("taps"), 3},
                        {LevelHash("index"), b}};
                    if (drops[b] != nullptr)
                        a.push_back({LevelHash("drop"), static_cast<int32_t>(LevelHash(drops[b]))});
                    area.entries.push_back(
                        StoryEntry("Barrel", "Triplets", names[b], x + 300 + 50 * b, 430, a));
                }
            }
            // Each dropped thing sits at its barrel's x: the carrot at 300 under b0, the mouse at
            // 350 under b1, and the rune stone "rsBarrel0" at 400 under b2.
            area.entries.push_back(StoryEntry("AdventureItem", "InventoryItems", "Carrot", x + 300, 470,
                                              {{LevelHash("name"), static_cast<int32_t>(LevelHash("Carrot"))}}));
            area.entries.push_back(StoryThing("MousePTT", "MousePTT", x + 350, 470));
            area.entries.push_back(StoryEntry("RuneStone", nullptr, "rsBarrel0", x + 400, 470,
                                              {{LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))},
                                               {LevelHash("index"), 5}}));
            area.entries.push_back(StoryEntry("RuneStone", nullptr, "RuneStone0", x + 200, 470,
                                              {{LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))},
                                               {LevelHash("index"), 6}}));
            area.entries.push_back(StoryEntry("RuneStone", nullptr, "RuneStone1", x + 420, 330,
                                              {{LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))},
                                               {LevelHash("index"), 7}}));
            area.entries.push_back(StoryEntry("RuneStone", nullptr, "Runestone3", x + 470, 260,
                                              {{LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))},
                                               {LevelHash("index"), 8}}));
            area.entries.push_back(StoryDoor("StoreToKitchen", x + 30, 440, 8, "Tamsra_0"));
            break;
        // Index 9, the path, whose only entry is the door back to the kitchen.
        default:
            area.entries.push_back(StoryDoor("PathToKitchen", x + 30, 440, 8, "Tamsra_1"));
            break;
        }
        // The area is copied into the vector after its entries are complete.
        areas.push_back(area);
    }
}

bool WriteZoneOneStoryContent(const std::string& dir, std::string& error)
{
    std::string const anims = dir + "/AnimData";
    // Only the "Triplets" art is written here, under "AnimData". A failure stops the write before
    // any audio is written.
    if (!content::TileAnimWriter::Write(anims, "Triplets", StoryArt())) {
        error = "cannot write zone 1's story art";
        return false;
    }
    std::vector<std::string> paths;
    for (const char* clip : kStoryClips)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    for (const char* sound : kStorySounds)
        paths.push_back(std::string("Audio/SFX/") + sound + ".ogg");
    const uint32_t rate = 16000;
    // Pitches start lower and step less than the base quest's: the first path gets 537 Hz and each
    // next path 17 Hz more. The step happens before the skip, so a file's pitch depends only on
    // its place in the list.
    double hz = 520.0;
    for (std::string const& path : paths) {
        hz += 17.0;
        if (std::filesystem::exists(dir + "/" + path))
            continue;
        // Sounds last 300 ms (4800 samples at 16 kHz), and dialogue clips last 700 ms (11200
        // samples).
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 300 : 700;
        // Stops at the first file that cannot be written, with its full path in the error. Tones
        // already written stay on disk.
        if (!content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + dir + "/" + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
