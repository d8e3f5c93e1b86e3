/*
 * Builds the placed objects' art and level entries, and writes placeholder tones for the item and
 * stone audio. InteractablesAnimations builds its list once, into a function-local static, and
 * hands out a reference to it. WriteInteractablesContent writes that list and then the tones,
 * skipping any audio file that already exists so files from another writer are kept.
 * AddInteractablesToArea appends items, a barrel, rune stones and a door for zone 0 through the
 * Object helper. Object always adds an "id" attribute hashed from the entry's name.
 */
#include "tests/support/mktitle/InteractablesArt.h"

#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::LevelHash;

// Each of these 56 names becomes three one-frame sequences on "ItemsZone2" ("<name>_Level",
// "<name>", "<name>_Pickup"), 168 in all.
const char* const kWorldItemNames[] = {
    "Arrow",       "Ring",        "MagicStone", "Seed",       "Crown",       "BrokenBow",   "BrokenBowAndArrow",
    "Recipe",      "SewingKit",   "Rod",        "Scepter",    "Orb",         "CrownGrumvald", "Rock1",
    "Rock2",       "Rock3",       "Rock4",      "Rock5",      "Gate1Key",    "Gate2Key",    "Grain",
    "Mouse",       "Chair",       "Garlic",     "Meat",       "Carrot",      "Flower",      "Stew",
    "Horsefly",    "WiltedWeed",  "BackHallKey", "CupOfSnow", "CupOfWater",  "CupOfMagicWater", "Frog",
    "Stick",       "Vines",       "Fish",       "Clover",     "Rock",        "Geode",       "RedBerries",
    "BlueBerries", "BirdsNest",   "Dinner_Meat", "ChestKey",  "TripletsKey", "TrophyKey",   "BookRed",
    "BookBlue",    "BookGreen",   "Cushion",    "LibraryKey", "TapestryKey", "Lever",       "Bone",
};

// The stones' sound and the lines of the first stones, a whole zone and the item sounds
// a pickup and a drop play (written only when no other writer has).
const char* const kInteractableClips[] = {"KVHRVS0022", "KVNAVS0011", "KVNAVS0008"};
const char* const kInteractableSounds[] = {"SFX_Collected", "SFX_Placement", "SFX_Snapback", "SFX_TouchPositive"};

// The caller's attributes keep their order, and "id" is appended last as the hash of the same
// string stored in name.
content::LevelEntry Object(char const* element, char const* id, int x, int y,
                           std::vector<content::LevelAttribute> attributes)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = id;
    e.x = x;
    e.y = y;
    e.attributes = std::move(attributes);
    e.attributes.push_back({LevelHash("id"), static_cast<int32_t>(LevelHash(id))});
    return e;
}

// A door of w x h centred at (x, y) to area `to` (from 1), arriving at `spawn`.
content::LevelEntry Door(char const* id, int x, int y, int w, int h, int walkSide, int to, char const* spawn)
{
    // The door's size, target area, walk side and spawn hash go in as attributes. "type" and
    // "sparkles" are fixed at 0 and 1.
    return Object("Transition", id, x, y,
                  {{LevelHash("width"), w},
                   {LevelHash("height"), h},
                   {LevelHash("type"), 0},
                   {LevelHash("wt"), walkSide},
                   {LevelHash("arena"), to},
                   {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                   {LevelHash("sparkles"), 1}});
}

// The "name" and "id" attributes both hold the hash of the item's name.
content::LevelEntry Item(char const* name, int x, int y)
{
    return Object("AdventureItem", name, x, y, {{LevelHash("name"), static_cast<int32_t>(LevelHash(name))}});
}

// Every stone starts with the hash of "Idle" as its name attribute. index tells the stones apart.
content::LevelEntry Stone(char const* id, int index, int x, int y)
{
    return Object("RuneStone", id, x, y,
                  {{LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))}, {LevelHash("index"), index}});
}

} // namespace

const std::vector<content::PlaceholderAnimDesc>& InteractablesAnimations()
{
    // The lambda runs only on the first call. Later calls return the same vector, so the reference
    // stays valid for the rest of the program.
    static const std::vector<content::PlaceholderAnimDesc> animations = [] {
        std::vector<content::PlaceholderAnimDesc> list;
        // She takes a thing standing beside it: "WalkTo0" left of it, "WalkTo1" right.
        std::vector<content::PlacedPoint> const beside = {{"WalkTo0", -28, 30}, {"WalkTo1", 60, 30}};
        // Starts with no sequences; the loop below fills them in.
        content::PlaceholderAnimDesc items{"ItemsZone2", {}, 32, 32, {"Origin"}, {"Hotspot0", "Collision0"}, {}, beside};
        for (const char* name : kWorldItemNames) {
            items.sequences.push_back({std::string(name) + "_Level", 1});
            items.sequences.push_back({name, 1});
            items.sequences.push_back({std::string(name) + "_Pickup", 1});
        }
        list.push_back(items);
        list.push_back({"InteractivesZone2", {{"Idle", 2}, {"Barrel", 1}, {"Broken", 4}}, 48, 64, {"Origin"},
                        {"Hotspot0", "Collision0"}, {}, {}});
        list.push_back({"RuneStones", {{"Idle", 4}, {"PickUp", 6}}, 32, 32, {"Origin"}, {"Hotspot0", "Collision0"}, {},
                        beside});
        // No points or rectangles, only a one-frame "Idle" sequence.
        list.push_back({"NullAnimation", {{"Idle", 1}}, 8, 8, {}, {}, {}, {}});
        return list;
    }();
    return animations;
}

bool WriteInteractablesContent(const std::string& dir, std::string& error)
{
    for (const content::PlaceholderAnimDesc& desc : InteractablesAnimations()) {
        if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
            error = "cannot write the animation " + desc.name;
            return false;
        }
    }
    std::vector<std::string> paths;
    for (const char* clip : kInteractableClips)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    for (const char* sound : kInteractableSounds)
        paths.push_back(std::string("Audio/SFX/") + sound + ".ogg");
    // hz is raised before the existence check, so each path keeps a fixed pitch whether or not
    // earlier files were skipped: the first gets 1225 Hz, the second 1240 Hz.
    const uint32_t rate = 16000;
    double hz = 1210.0;
    for (std::string const& path : paths) {
        hz += 15.0;
        if (std::filesystem::exists(dir + "/" + path))
            continue;
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 250 : 700;
        if (!content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + dir + "/" + path;
            return false;
        }
    }
    return true;
}

// Only zone 0 gets objects. The fourth parameter is unnamed, so the area's right edge plays no
// part, and x positions are offsets from left.
void AddInteractablesToArea(int zone, int area, int left, int, std::vector<content::LevelEntry>& out)
{
    if (zone != 0)
        return;
    if (area == 0) {
        out.push_back(Item("Stick", left + 265, 480));
        // The barrel's "drop" attribute holds the hash of "Stick".
        out.push_back(Object("Barrel", "Barrel", left + 300, 330, {{LevelHash("drop"), static_cast<int32_t>(LevelHash("Stick"))}}));
        out.push_back(Stone("Rune0", 0, left + 310, 400));
        // No door east: the bedroom's way out is its own door, the one the zone's base
        // quest opens once the bedroom's story is over.
    } else if (area == 1) {
        out.push_back(Item("Flower", left + 180, 470));
        out.push_back(Stone("Rune1", 1, left + 260, 330));
        // A 40 x 160 door centred 30 pixels in from the area's left edge, with arena 1 and spawn
        // "Tamsra_1".
        out.push_back(Door("DoorWest", left + 30, 380, 40, 160, 1, 1, "Tamsra_1"));
    }
}

} // namespace mktitle
