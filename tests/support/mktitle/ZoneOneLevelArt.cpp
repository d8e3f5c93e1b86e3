/*
 * Adds Zone 1's four base areas' interactables, world items, doors and sensor box to level areas
 * by index, and builds and writes the placeholder animations and tone audio they use.
 * AddZoneOneLevelObjects fills areas 0 to 3 with entries whose "style" names one of the animation
 * styles returned by ZoneOneLevelAnimations. WriteZoneOneLevelContent writes those animations
 * under "AnimData", then writes a generated tone for each listed dialogue clip and sound effect
 * that is not already on disk. ZoneOneLevelAnimations builds its list once and caches it, so every
 * call returns the same list.
 */
#include "tests/support/mktitle/ZoneOneLevelArt.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/Content.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/mktitle/InteractablesArt.h"

namespace mktitle {

namespace {

using content::LevelHash;

// The base quest's lists and the clips it names from the story quests' lists.
const char* const kZoneOneLevelClips[] = {"KVHRVS0029", "KVHRVS0053", "KVNA0894"};
const char* const kZoneOneLevelSounds[] = {"SFX_WardrobeClose", "SFX_WardrobeOpen", "SFX_DoorOpens"};

// Frame sizes in pixels. Every small prop is a 48-pixel square, a wardrobe is 56 by 96 and the bed
// is 96 by 48. The walk-to and reposition points below are derived from these sizes.
constexpr int kPropSize = 48;
constexpr int kWardrobeW = 56, kWardrobeH = 96;
constexpr int kBedW = 96, kBedH = 48;

// Builds one level entry from the hashed element type, the optional hashed style, the name and
// position, plus the caller's attributes. An "id" attribute holding the id's hash is always
// appended last, so it follows the caller's attributes.
content::LevelEntry ZoneOneEntry(char const* element, char const* style, char const* id, int x, int y,
                                 std::vector<content::LevelAttribute> attributes)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = id;
    if (style != nullptr)
        e.style = LevelHash(style);
    e.x = x;
    e.y = y;
    e.attributes = std::move(attributes);
    // The hash is cast so it fits the entry's 32-bit signed attribute value. Every other hashed
    // attribute in this file is stored the same way.
    e.attributes.push_back({LevelHash("id"), static_cast<int32_t>(LevelHash(id))});
    return e;
}

// A touchable thing showing its first sequence.
content::LevelEntry Thing(char const* style, char const* id, char const* sequence, int x, int y,
                          std::vector<content::LevelAttribute> more = {})
{
    // The "name" attribute holds the hash of the sequence to show. It is added after any extra
    // attributes and before the "id" that ZoneOneEntry appends.
    more.push_back({LevelHash("name"), static_cast<int32_t>(LevelHash(sequence))});
    return ZoneOneEntry("AdventureInteractable", style, id, x, y, std::move(more));
}

// A "Transition" of the given size. Its "arena" value is a target area's index plus one, and "sp"
// names the spawn point she appears at. For example, "FirstDoor" passes 2 and so leads to area 1,
// the hall. "TargetRoomDoor" passes 6, which is the story area built at index 5.
content::LevelEntry ZoneOneDoor(char const* id, int x, int y, int w, int h, int to, char const* spawn)
{
    return ZoneOneEntry("Transition", nullptr, id, x, y,
                        {{LevelHash("width"), w},
                         {LevelHash("height"), h},
                         {LevelHash("type"), 0},
                         {LevelHash("wt"), 0},
                         {LevelHash("arena"), to},
                         {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                         {LevelHash("sparkles"), 1}});
}

} // namespace

// The x edges of the four base areas, one more edge than areas. Their widths are 640 (bedroom),
// 512 (hall), 384 (back room) and 512 (wardrobes).
std::vector<int> ZoneOneAreaEdges()
{
    return {0, 640, 1152, 1536, 2048};
}

void AddZoneOneLevelObjects(std::vector<content::LevelArena>& areas)
{
    // With fewer than four areas nothing is added at all. Any areas past index 3 are left
    // untouched.
    if (areas.size() < 4)
        return;
    // Area 0, the bedroom: clear of the stick, the barrel, the stone and the mouse hole
    // the other runs tap.
    content::LevelArena& bedroom = areas[0];
    // Every position in an area is an offset from that area's left edge, so each area's entries
    // move with it.
    int x = bedroom.left;
    bedroom.entries.push_back(Thing("BedArena1", "Bed", "Bed", x + 70, 380));
    bedroom.entries.push_back(Thing("EmbeddedFacts", "Mouse", "MouseHidden", x + 140, 384, {{LevelHash("loop"), 0}}));
    // On the floor, where her walk from the spawn point is clear of the mouse hole.
    bedroom.entries.push_back(ZoneOneEntry("AdventureItem", nullptr, "Crown", x + 300, 450,
                                           {{LevelHash("name"), static_cast<int32_t>(LevelHash("Crown"))}}));
    // The way to the hall, on the wall above the bed: in view on both models where she
    // stands when the story's pop-up goes, clear of the bed and the torch.
    bedroom.entries.push_back(ZoneOneDoor("FirstDoor", x + 64, 298, 88, 56, 2, "Tamsra_0"));
    bedroom.entries.push_back(Thing("EmbeddedFacts", "Torch0", "Torch", x + 190, 330));
    bedroom.entries.push_back(Thing("EmbeddedFacts", "Torch1", "Torch", x + 500, 330));
    bedroom.entries.push_back(Thing("EmbeddedFacts", "Windowsill", "Windowsill", x + 360, 320));
    bedroom.entries.push_back(Thing("EmbeddedFacts", "Candle", "Candle", x + 230, 350));

    // Area 1, the hall.
    content::LevelArena& hall = areas[1];
    x = hall.left;
    hall.entries.push_back(Thing("Triplets", "BackHallKey", "BackHallKey", x + 360, 380, {{LevelHash("loop"), 0}}));
    hall.entries.push_back(Thing("EmbeddedFacts", "FirePlace", "FirePlace", x + 100, 300));
    hall.entries.push_back(Thing("EmbeddedFacts", "Arrow", "Arrow", x + 120, 390));
    hall.entries.push_back(Thing("EmbeddedFacts", "Wheat", "Wheat", x + 320, 420));
    // This door sits 30 pixels in from the hall's right edge and takes her to area 2, the back
    // room.
    hall.entries.push_back(ZoneOneDoor("HallDoor", hall.right - 30, 380, 40, 160, 3, "Tamsra_0"));
    // Where she comes in from the back room: she stops and speaks on her first visit.
    hall.entries.push_back(ZoneOneEntry("SensorBox", nullptr, "backhallSensorBox", x + 420, 330,
                                        {{LevelHash("width"), 40}, {LevelHash("height"), 200}}));

    // Area 2, the back room.
    content::LevelArena& back = areas[2];
    // "BackDoor" is a Transition with a style and a "name" sequence, so it shows the
    // "Door0_Closed" art from "InteractivesZone1Extra". Its "arena" value of 5 selects area index
    // 4.
    x = back.left;
    // The back door opens onto the yard (area 4) once the key has unlocked it.
    back.entries.push_back(ZoneOneEntry("Transition", "Triplets", "BackDoor", x + 160, 350,
                                        {{LevelHash("width"), 48},
                                         {LevelHash("height"), 96},
                                         {LevelHash("type"), 0},
                                         {LevelHash("wt"), 0},
                                         {LevelHash("arena"), 5},
                                         {LevelHash("sp"), static_cast<int32_t>(LevelHash("Tamsra_0"))},
                                         {LevelHash("sparkles"), 1},
                                         {LevelHash("name"), static_cast<int32_t>(LevelHash("Door0_Closed"))}}));
    back.entries.push_back(Thing("Triplets", "Workbench", "Workbench", x + 300, 420, {{LevelHash("loop"), 0}}));
    back.entries.push_back(Thing("EmbeddedFacts", "Peas", "Peas", x + 150, 420));
    back.entries.push_back(Thing("EmbeddedFacts", "OnionPTT", "OnionPTT", x + 80, 440));
    back.entries.push_back(ZoneOneDoor("BackRoomDoor", x + 30, 380, 40, 160, 2, "Tamsra_1"));
    back.entries.push_back(ZoneOneDoor("WardrobeRoomDoor", x + 200, 500, 80, 40, 4, "Tamsra_0"));
    back.entries.push_back(ZoneOneDoor("TargetRoomDoor", back.right - 30, 380, 40, 160, 6, "Tamsra_0"));

    // Area 3, the wardrobes along the back wall.
    content::LevelArena& wardrobes = areas[3];
    x = wardrobes.left;
    static char const* const kNames[] = {"Wardrobe0", "Wardrobe1", "Wardrobe2",
                                         "Wardrobe3", "Wardrobe4", "Wardrobe5"};
    // Six wardrobes placed 76 pixels apart, starting 60 pixels in: their x offsets are 60, 136,
    // 212, 288, 364 and 440. Each is 56 wide, which leaves a 20-pixel gap between them. The last
    // one ends at offset 496.
    for (int n = 0; n < 6; ++n)
        wardrobes.entries.push_back(Thing("InteractivesZone1Extra", kNames[n], "WardrobeClosed", x + 60 + 76 * n, 400,
                                          {{LevelHash("taps"), 3}, {LevelHash("loop"), 0}}));
    // This uses the same x as wardrobe 3 (offset 288) but is placed lower, at y 440 against 400.
    wardrobes.entries.push_back(ZoneOneEntry("RuneStone", nullptr, "RuneStoneWardrobe", x + 60 + 76 * 3, 440,
                                             {{LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))},
                                              {LevelHash("index"), 2}}));
    wardrobes.entries.push_back(Thing("EmbeddedFacts", "Torch2", "Torch", x + 490, 360));
    wardrobes.entries.push_back(ZoneOneDoor("WardrobeDoor", x + 18, 470, 28, 80, 3, "Tamsra_0"));
}

// Builds the list on the first call inside a static initializer and returns a reference to it. The
// "ItemsZone2" description is copied from InteractablesAnimations at that moment.
const std::vector<content::PlaceholderAnimDesc>& ZoneOneLevelAnimations()
{
    static const std::vector<content::PlaceholderAnimDesc> animations = [] {
        std::vector<content::PlaceholderAnimDesc> list;
        // The bed's walk-to point is (120, 44), that is 24 pixels past its right side and 4 above
        // its base.
        list.push_back({"BedArena1", {{"Bed", 1}, {"NoBook", 1}}, kBedW, kBedH, {"Origin"}, {"Hotspot0"}, {},
                        {{"WalkTo0", kBedW + 24, kBedH - 4}}});
        // The small things; the mouse shows nothing until it comes out from under the bed.
        content::PlaceholderAnimDesc props{"EmbeddedFacts",
                                           {{"Torch", 2},
                                            {"BackHallKey", 1},
                                            {"FirePlace", 2},
                                            {"Arrow", 1},
                                            {"Windowsill", 1},
                                            {"Candle", 1},
                                            {"Wheat", 1},
                                            {"Peas", 1},
                                            {"OnionPTT", 1},
                                            {"MouseHidden", 1, true},
                                            {"MouseOut", 4},
                                            {"MouseIdle", 2},
                                            {"MouseClick", 4}},
                                           kPropSize,
                                           kPropSize,
                                           {"Origin"},
                                           {"Hotspot0"},
                                           {},
                                           {{"WalkTo0", -24, kPropSize - 2}, {"WalkTo1", kPropSize + 24, kPropSize - 2}}};
        // Where the back-hall key lands once shot down: on the floor below it.
        props.placedPoints.push_back({"Reposition", kPropSize / 2, kPropSize + 120, {}, "BackHallKey"});
        // Each prop's two walk-to points sit 24 pixels outside its left and right sides, at y 46.
        list.push_back(props);
        list.push_back({"InteractivesZone1Extra",
                        {{"WardrobeClosed", 1},
                         {"WardrobeEmpty", 1},
                         {"WardrobeBowOpen", 1},
                         {"WardrobeLadybug", 4},
                         {"Door0_Closed", 1},
                         {"Door0_Opened", 1}},
                        kWardrobeW,
                        kWardrobeH,
                        {"Origin"},
                        {"Hotspot0"},
                        {},
                        {{"WalkTo0", kWardrobeW / 2, kWardrobeH + 24}}});
        // The lying items' art with the crown's highlight added.
        for (content::PlaceholderAnimDesc const& desc : InteractablesAnimations()) {
            // Every description named "ItemsZone2" is copied with the crown's additions. If there
            // is none, the list ends with the wardrobes' style.
            if (desc.name != "ItemsZone2")
                continue;
            // The copy leaves InteractablesAnimations' own description unchanged.
            content::PlaceholderAnimDesc items = desc;
            items.sequences.push_back({"Crown_Highlight", 4});
            // Her hand meets the crown a little above its base: a middle take pose.
            items.placedPoints.push_back({"Target", 16, 12, {}, "Crown_Level"});
            list.push_back(items);
        }
        return list;
    }();
    return animations;
}

bool WriteZoneOneLevelContent(const std::string& dir, std::string& error)
{
    // Stops at the first animation that fails to write, with its name in the error. Files written
    // before that point stay on disk.
    for (const content::PlaceholderAnimDesc& desc : ZoneOneLevelAnimations()) {
        if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
            error = "cannot write the animation " + desc.name;
            return false;
        }
    }
    // The dialogue clips go under "Audio/Dialogue" and the sounds under "Audio/SFX", all as ".ogg"
    // files, in list order.
    std::vector<std::string> paths;
    for (const char* clip : kZoneOneLevelClips)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    for (const char* sound : kZoneOneLevelSounds)
        paths.push_back(std::string("Audio/SFX/") + sound + ".ogg");
    // Tones are mono at 16 kHz.
    const uint32_t rate = 16000;
    double hz = 660.0;
    for (std::string const& path : paths) {
        // The pitch rises before the existence check, so each path's pitch depends only on its
        // place in the list. The first is 691 Hz and the second 722 Hz, whether or not earlier
        // files were skipped.
        hz += 31.0;
        // A clip another writer gives keeps its own tone.
        if (std::filesystem::exists(dir + "/" + path))
            continue;
        // "Audio/SFX/" is 10 characters long, so this compares the whole prefix. A sound lasts 300
        // ms (300 × 16000 / 1000 = 4800 samples), and a dialogue clip lasts 900 ms (14400
        // samples).
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 300 : 900;
        if (!content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + dir + "/" + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
