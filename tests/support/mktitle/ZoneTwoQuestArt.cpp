#include "tests/support/mktitle/ZoneTwoQuestArt.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/mktitle/GardenQuestArt.h"

namespace mktitle {

namespace {

using content::LevelHash;

// One of the title's style names, so the level's agents find it.
char const kZ2Art[] = "Quest2_Zone2";

// Every sequence the zone's quests play on their characters, in one picture.
content::PlaceholderAnimDesc ZoneTwoArt()
{
    content::PlaceholderAnimDesc d{kZ2Art,
                                   {{"Idle", 2},
                                    {"Spider_Level_Idle1", 2},
                                    {"Spider_Level_Idle2", 2},
                                    {"Ring_Gone_Idle", 2},
                                    {"Mum_Hackles_Defence", 4},
                                    {"Mum_Idle", 4},
                                    {"Mum_Anxious", 2},
                                    {"Mum_Roar_Bravely", 3},
                                    {"Mum_Eat", 3},
                                    {"WeedHole", 3},
                                    {"Seed", 3},
                                    {"Seed_Planted", 4},
                                    {"BlueFlower_Blossom", 4},
                                    {"Bush", 2},
                                    {"Bush_CA", 4},
                                    {"TreeIdle", 2},
                                    {"TreeDropWalnut", 4}},
                                   48,
                                   64,
                                   {"Origin"},
                                   {"Hotspot0"},
                                   {},
                                   // "Target" 20 pixels above the feet: where the bow aims.
                                   {{"WalkTo0", -20, 60}, {"WalkTo1", 68, 60}, {"Target", 24, 44}}};
    for (int i = 0; i < 16; ++i)
        d.sequences.push_back({"LipFlap" + std::to_string(i), 2});
    for (char const* agent : {"Quest2Tree", "Horsefly", "CursedCharms", "PlantSpot"})
        for (content::PlaceholderSequence const& seq : GardenQuestSequences(agent))
            d.sequences.push_back(seq);
    // The ring lands clear of the tree, where a tap finds it and not the tree.
    d.placedPoints.push_back({"RingDropPoint", 80, 60});
    return d;
}

content::LevelEntry Z2Agent(char const* element, char const* id, int x, int y,
                            std::vector<content::LevelAttribute> extra = {})
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    // The word the loader skips names the thing, for its plate on the background.
    e.name = id;
    e.style = element == std::string("Wisp") ? 0 : LevelHash(kZ2Art);
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(id))}};
    e.attributes.insert(e.attributes.end(), extra.begin(), extra.end());
    return e;
}

// A quest wisp carries its hunt index; the others carry none (an index of the hunt's
// range would bring them back on their own once the hunt has begun).
content::LevelEntry Z2Wisp(char const* id, int x, int y, int index, bool quest)
{
    std::vector<content::LevelAttribute> extra = {{LevelHash("type"), 1 + (index < 0 ? -index : index) % 3},
                                                  {LevelHash("rub"), 1}};
    if (quest) {
        extra.push_back({LevelHash("index"), index});
        extra.push_back({LevelHash("quest"), 1});
    }
    return Z2Agent("Wisp", id, x, y, extra);
}

char const* const kZ2Dialogue[] = {
    "KVHR0010", "KVHR0011", "KVNA0914", "KVHR0012", "KVHR0013", "KVWI0001", "KVWI0002", "KVHR0014",
    "KVWI0003", "KVHR0015b", "KVHR0016", "KVNA0246", "KVNA0247", "KVNA0248", "KVNA0248b", "KVNA0249",
    "KVHR0018", "KVHR0300", "KVNA0915", "KVHR0004", "KVHR0005", "KVHR0069", "KVHR0072", "KVHR0073",
    "KVNA0919b", "KVNA0888", "KVNA0889", "KVNA0890", "KVNA0891", "KVHRVS0001", "KVHRVS0101", "KVHRVS0009",
};
char const* const kZ2Sounds[] = {
    "SFX_BearAlarmed", "SFX_ReluctantBear", "SFX_BearAgrees", "SFX_BearRoar", "SFX_SmugBear", "SFX_MumSpirit",
    "SFX_BushRustling", "SFX_WalnutsDrop", "SFX_Teleport", "SFX_ArrowHit", "SFX_ArrowReleased",
};

} // namespace

std::vector<int> ZoneTwoAreaEdges()
{
    std::vector<int> edges;
    for (int a = 0; a <= kZoneTwoAreas; ++a)
        edges.push_back(a * kZoneTwoAreaWidth);
    return edges;
}

constexpr int kZ2SpotY = 410;

void AddZoneTwoQuestAgents(int zone, content::LevelArena& global, std::vector<content::LevelArena>& areas)
{
    if (zone != 1 || areas.size() < static_cast<size_t>(kZoneTwoAreas))
        return;
    using A = content::LevelAttribute;
    auto at = [](int area, int x) { return area * kZoneTwoAreaWidth + x; };
    // The warp's arrivals ("Tamsra_0" to "Tamsra_4") come with every area of the level.
    // Doors join the areas in a row: east to the next one's "Tamsra_0", west to the
    // previous one's "Tamsra_1".
    auto door = [](char const* id, int x, int walkSide, int to, char const* spawn) {
        content::LevelEntry e;
        e.elementType = LevelHash("Transition");
        e.name = id;
        e.x = x;
        e.y = 380;
        e.attributes = {{LevelHash("width"), 40},       {LevelHash("height"), 160},
                        {LevelHash("type"), 0},         {LevelHash("wt"), walkSide},
                        {LevelHash("arena"), to},       {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                        {LevelHash("sparkles"), 1},     {LevelHash("id"), static_cast<int32_t>(LevelHash(id))}};
        return e;
    };
    for (int a = 0; a < kZoneTwoAreas; ++a) {
        if (a + 1 < kZoneTwoAreas)
            areas[a].entries.push_back(door("DoorEast", at(a, kZoneTwoAreaWidth - 30), 0, a + 2, "Tamsra_0"));
        if (a > 0)
            areas[a].entries.push_back(door("DoorWest", at(a, 30), 1, a, "Tamsra_1"));
    }
    std::vector<content::LevelEntry>& a0 = areas[0].entries;
    // The witch, the spider's tree and the horsefly stand low enough to be tapped from the floor.
    a0.push_back(Z2Agent("AdventureInteractable", "Quest2Tree", at(0, 380), 360,
                              {A{LevelHash("loop"), 1}, A{LevelHash("rub"), 1}}));
    a0.push_back(Z2Agent("MumBear", "MumBear", at(0, 150), 440));
    a0.push_back(Z2Wisp("Wisp", at(0, 200), 300, 0, false));
    a0.push_back(Z2Wisp("Wisp", at(0, 440), 360, 1, false));
    std::vector<content::LevelEntry>& a1 = areas[1].entries;
    a1.push_back(Z2Agent("AdventureInteractable", "Witch", at(1, 300), 360));
    // The plant spots and the sunlight stand clear of the open satchel's panel, where an
    // item dragged out of it can be dropped on them.
    a1.push_back(Z2Agent("AdventureInteractable", "PlantSpot0", at(1, 180), kZ2SpotY, {A{LevelHash("taps"), 3}}));
    a1.push_back(Z2Wisp("Wisp", at(1, 120), 300, 2, false));
    std::vector<content::LevelEntry>& a2 = areas[2].entries;
    a2.push_back(Z2Agent("AdventureInteractable", "Horsefly", at(2, 380), 360));
    a2.push_back(Z2Agent("AdventureInteractable", "Sunlight", at(2, 120), 330));
    a2.push_back(Z2Agent("AdventureInteractable", "PlantSpot1", at(2, 200), kZ2SpotY, {A{LevelHash("taps"), 3}}));
    std::vector<content::LevelEntry>& a3 = areas[3].entries;
    a3.push_back(Z2Agent("AdventureInteractable", "CursedCharms", at(3, 200), 300));
    // The flower is a world item: a tap walks her to it and puts it in the satchel.
    content::LevelEntry flower = Z2Agent("AdventureItem", "Quest2Flower", at(3, 380), 440,
                                         {A{LevelHash("name"), static_cast<int32_t>(LevelHash("Flower"))}});
    flower.style = 0;
    a3.push_back(flower);
    std::vector<content::LevelEntry>& a5 = areas[5].entries;
    for (int k = 2; k <= 6; ++k)
        a5.push_back(Z2Agent("AdventureInteractable", ("Stone0" + std::to_string(k)).c_str(), at(5, 60 + 70 * k), 260));
    a5.push_back(Z2Agent("AdventureInteractable", "PlantSpot2", at(5, 120), kZ2SpotY, {A{LevelHash("taps"), 3}}));
    a5.push_back(Z2Agent("AdventureInteractable", "Warp", at(5, 300), 400));
    a5.push_back(Z2Agent("MumBear", "MumBear", at(5, 420), 330));
    // The scenery the zone's base quest answers, one area each.
    struct Placed {
        char const* id;
        int area;
        int x;
        int y;
    } const scenery[] = {
        {"BirchTree", 0, 100, 240}, {"Mushroom", 0, 160, 480}, {"Birdegg", 1, 420, 250}, {"Frog", 1, 60, 480},
        {"Seedling", 2, 300, 480},  {"Rabbit", 2, 460, 420},   {"Butterfly", 3, 60, 250}, {"Potato", 3, 460, 480},
        {"Fern", 4, 80, 470},       {"MushroomPTT", 4, 160, 250}, {"Woodpecker", 4, 260, 240},
        {"ButterflyPTT", 4, 360, 260}, {"RabbitHole", 5, 40, 480}, {"TreePTT", 5, 460, 240},
    };
    for (Placed const& p : scenery)
        areas[p.area].entries.push_back(Z2Agent("AdventureInteractable", p.id, at(p.area, p.x), p.y));
    // The targets stand clear of the Hint button and of the doors east, where a tap reaches
    // them and nothing else.
    for (int bit = 0; bit < 5; ++bit) {
        areas[bit].entries.push_back(
            Z2Agent("AdventureInteractable", "Shootable", at(bit, 420), 470, {A{LevelHash("bit"), bit}}));
    }
    areas[0].entries.push_back(
        Z2Agent("AdventureInteractable", "RubbyBush", at(0, 60), 400, {A{LevelHash("rub"), 1}, A{LevelHash("loop"), 1}}));
    areas[4].entries.push_back(
        Z2Agent("AdventureInteractable", "TreeWalnut", at(4, 440), 330, {A{LevelHash("taps"), 3}, A{LevelHash("loop"), 1}}));
    // The global arena: the hunt's twenty wisps spread over the zone, the path wisps of
    // area 0, the weeds.
    for (int k = 0; k < 20; ++k)
        global.entries.push_back(Z2Wisp("QuestWisp", at(k % kZoneTwoAreas, 90 + 60 * (k / kZoneTwoAreas)),
                                        330 + 50 * (k % 3), k, true));
    for (int i = 0; i < 3; ++i)
        global.entries.push_back(Z2Wisp(("PathWisp" + std::to_string(i)).c_str(), at(0, 140 + 110 * i), 300, -1 - i,
                                        false));
    for (int i = 0; i < 5; ++i)
        global.entries.push_back(
            Z2Agent("AdventureInteractable", ("Weed" + std::to_string(i)).c_str(), at(i, 250), 500));
}

bool WriteZoneTwoQuestContent(const std::string& dir, std::string& error)
{
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", ZoneTwoArt())) {
        error = std::string("cannot write ") + kZ2Art;
        return false;
    }
    uint32_t const rate = 16000;
    double hz = 600.0;
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 9.0;
        if (std::filesystem::exists(path))
            return true;
        if (content::WriteOgg(path, content::Tone(ms * rate / 1000, rate, hz), 1, rate))
            return true;
        error = "cannot write " + path;
        return false;
    };
    for (char const* clip : kZ2Dialogue)
        if (!write(dir + "/Audio/Dialogue/" + clip + ".ogg", 700))
            return false;
    // The numbers said inside a sentence, 0 to 20.
    for (int n = 0; n <= 20; ++n)
        if (!write(dir + "/Audio/Dialogue/KVNA0" + std::to_string(778 + n) + ".ogg", 400))
            return false;
    for (char const* sound : kZ2Sounds)
        if (!write(dir + "/Audio/SFX/" + std::string(sound) + ".ogg", 300))
            return false;
    return true;
}

} // namespace mktitle
