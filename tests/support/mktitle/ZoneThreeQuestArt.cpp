#include "tests/support/mktitle/ZoneThreeQuestArt.h"

#include <algorithm>
#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

const char kZoneThreeQuestArt[] = "Quest1_Zone3";

namespace {

const int kZ3Rate = 16000;
const int kZ3Areas = 8;

const char* const kZ3Lines[] = {
    "KVHR0076", "KVHR0077", "KVHR0078", "KVHR0079", "KVHR0080", "KVHR0303", "KVNA0930", "KVHR0082",
    "KVHR0083", "KVNA0931", "KVHR0084", "KVHR0085", "KVNA0932", "KVHR0086", "KVHR0087", "KVHR0088",
    "KVHR0088b", "KVHR0090", "KVNA0933", "KVHR0091", "KVHR0092", "KVNA0934", "KVHR0093", "KVHR0094",
    "KVNA0934b", "KVNA0935", "KVHR0095", "KVHR0096", "KVNA0345", "KVNA0345b", "KVHR0097", "KVNA0936b",
    "KVNA0936", "KVHR0098", "KVHR0099", "KVNA0937", "KVHR0100", "KVHR0101", "KVHR0102", "KVHR0103",
    "KVHR0009",
};

const char* const kZ3Sounds[] = {
    "SFX_BirdFliesBush", "SFX_BirdFliesTree", "SFX_PoofRoof", "SFX_ArrowReleased", "SFX_ArrowHit",
    "SFX_MumSad", "SFX_MumHungry", "SFX_MumTumGrowl", "SFX_MumProtest", "SFX_FrogPlop",
    "SFX_StickSplashing", "SFX_BushRustling", "SFX_StreamSplash", "SFX_MumPants", "SFX_MumEats",
    "SFX_MumYeah", "SFX_MumSplit", "SFX_StickSurface", "SFX_StickShore", "SFX_WispRub",
};

using content::LevelHash;

content::LevelEntry Z3Object(char const* id, int x, int y, std::vector<content::LevelAttribute> extra = {})
{
    content::LevelEntry e;
    e.elementType = LevelHash("AdventureInteractable");
    // The word the loader skips names the thing, for its plate on the background.
    e.name = id;
    e.style = LevelHash(kZoneThreeQuestArt);
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(id))},
                    {LevelHash("name"), static_cast<int32_t>(LevelHash("Idle"))}};
    e.attributes.insert(e.attributes.end(), extra.begin(), extra.end());
    return e;
}

// The mother bear: her own agent and art, so her sounds move her mouth.
const int kZ3MumBearY = 395;
content::LevelEntry Z3MumBear(int x, int y)
{
    content::LevelEntry e;
    e.elementType = LevelHash("MumBear");
    e.name = "MumBear";
    e.style = LevelHash("MumBear");
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash("MumBear"))}};
    return e;
}

content::LevelEntry Z3WispAt(int x, int y, bool quest, int index)
{
    content::LevelEntry e;
    e.elementType = LevelHash("Wisp");
    e.name = "Wisp";
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("type"), 1 + index % 3}, {LevelHash("quest"), quest ? 1 : 0}, {LevelHash("index"), index}};
    return e;
}

content::LevelEntry Z3Sensor(char const* id, int x, int y)
{
    content::LevelEntry e;
    e.elementType = LevelHash("SensorBox");
    e.name = "SensorBox";
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("width"), 48}, {LevelHash("height"), 48},
                    {LevelHash("id"), static_cast<int32_t>(LevelHash(id))}};
    return e;
}

// A door stands in the wall at an area's edge, between what stands high there and what
// stands low, where both models show it from where a door sets her down. Its top stays below
// the highest place a touch near the screen's top can land (the view goes no lower than
// her lowest place), so a stylus held up the floor there never takes her through it.
constexpr int kZ3DoorWidth = 48, kZ3DoorHeight = 64, kZ3DoorY = 372;

// A side door of the area, to area `to` (counted from 1), setting her down at `spawn`;
// `west` doors are passed moving left.
content::LevelEntry Z3Door(char const* id, int x, bool west, int to, char const* spawn)
{
    content::LevelEntry e;
    e.elementType = LevelHash("Transition");
    e.name = id;
    e.x = x;
    e.y = kZ3DoorY;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(id))},
                    {LevelHash("width"), kZ3DoorWidth},
                    {LevelHash("height"), kZ3DoorHeight},
                    {LevelHash("type"), 0},
                    {LevelHash("wt"), west ? 1 : 0},
                    {LevelHash("arena"), to},
                    {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                    {LevelHash("sparkles"), 1}};
    return e;
}

} // namespace

std::vector<int> ZoneThreeAreaEdges(int width)
{
    // The areas are narrower than the tablet's view, which then keeps an area's right
    // edge and shows what lies left of it: a margin of whole tiles before the first area
    // keeps that view inside the level.
    int const view = 480, tile = 32;
    int const margin = std::max(0, (view - width / kZ3Areas + tile - 1) / tile * tile);
    std::vector<int> edges;
    for (int a = 0; a <= kZ3Areas; ++a)
        edges.push_back(margin + width * a / kZ3Areas);
    return edges;
}

void AddZoneThreeQuestEntries(int zone, int area, int left, int right, std::vector<content::LevelEntry>& out)
{
    if (zone != 2)
        return;
    int const w = right - left;
    auto at = [&](int step) { return left + w * step / 8; };
    content::LevelAttribute const rub{LevelHash("rub"), 1};
    content::LevelAttribute const taps{LevelHash("taps"), 3};
    // A target shows "Target", the sequence with its aim point.
    auto target = [&](int bit, int x) {
        content::LevelEntry e = Z3Object("Shootable", x, 230, {{LevelHash("bit"), bit}});
        for (content::LevelAttribute& a : e.attributes)
            if (a.key == LevelHash("name"))
                a.value = static_cast<int32_t>(LevelHash("Target"));
        out.push_back(e);
    };
    auto spark = [&](int i, int x) { out.push_back(Z3Object(("noSpark" + std::to_string(i)).c_str(), x, 500)); };
    switch (area) {
    case 0:
        // Low enough to show whole in either model's view as she speaks in the zone's
        // opening; her feet above the heroine's arrival line.
        out.push_back(Z3MumBear(at(1), kZ3MumBearY));
        out.push_back(Z3Object("BushInter", at(3), 260, {rub}));
        out.push_back(Z3Object("TreeInter", at(5), 240, {taps}));
        out.push_back(Z3Object("WitchesHut", at(7), 250));
        out.push_back(Z3Object("TreePTT", at(2), 480));
        out.push_back(Z3Object("NightShadeFact", at(4), 500));
        out.push_back(Z3Object("Clover", at(6), 490));
        out.push_back(Z3WispAt(at(2), 300, true, 0));
        // Clear of the door east, and of her way to it.
        out.push_back(Z3WispAt(at(5), 370, false, 1));
        spark(0, at(7));
        break;
    case 1:
        // Low in the pond, clear of the stick's walk-to points: shown after the frog's
        // leap, they would otherwise stand where she walks to pick the stick up.
        out.push_back(Z3Object("Tadpoles", at(1), 540));
        out.push_back(Z3Object("Witch", at(6), 300));
        out.push_back(Z3Object("Stick", at(4), 460));
        out.push_back(Z3Object("LilyPadFact", at(4) + 20, 470));
        out.push_back(Z3Object("OwlPTT", at(1), 240));
        out.push_back(Z3Object("LichenFact", at(7), 500));
        out.push_back(Z3Sensor("pondTriggerBox", at(3), 420));
        out.push_back(Z3WispAt(at(5), 380, false, 2));
        target(1, at(5));
        spark(1, at(1));
        break;
    case 2:
        out.push_back(Z3Object("Creek", at(4), 480));
        out.push_back(Z3Object("Vines", at(6), 260, {rub}));
        out.push_back(Z3Object("NestOnGround", at(2), 470));
        out.push_back(Z3Object("NestTree", at(1), 240));
        out.push_back(Z3Object("BadgerPTT", at(7), 470));
        out.push_back(Z3Object("BushFact", at(3), 300));
        target(2, at(5));
        break;
    case 3:
        out.push_back(Z3Object("CursedCharms", at(4), 300));
        for (int k = 0; k < 3; ++k) {
            out.push_back(Z3Object(("Ge" + std::to_string(k)).c_str(), at(1 + k), 470, {taps}));
            out.push_back(Z3Object(("Ro" + std::to_string(k)).c_str(), at(5 + k), 470, {taps}));
        }
        out.push_back(Z3Object("PuddlePTT", at(2), 250));
        out.push_back(Z3Object("MouseFact", at(6), 260));
        target(3, at(4));
        spark(2, at(7));
        break;
    case 4:
        out.push_back(Z3Object("Hole", at(4), 480));
        for (int k = 0; k < 3; ++k) {
            out.push_back(Z3Object(("RedBerries" + std::to_string(k)).c_str(), at(1 + k), 280, {rub}));
            out.push_back(Z3Object(("BlueBerries" + std::to_string(k)).c_str(), at(5 + k), 280, {rub}));
        }
        out.push_back(Z3Object("PlantPTT", at(6), 470));
        target(4, at(2));
        spark(3, at(7));
        break;
    case 5:
        out.push_back(Z3Object("Salmon", at(3), 470));
        out.push_back(Z3Object("Stream", at(6), 490));
        out.push_back(Z3Object("NestInGrass", at(1), 480));
        // The one target she can shoot: high at the right edge, her stand point (160 pixels
        // left of its aim point) still inside this narrow area and clear of the nest below.
        // The others stand too far left: their stand points lie past the area's wall.
        target(0, at(7));
        spark(4, at(7));
        break;
    case 6:
        out.push_back(Z3Object("Frog", at(4), 470));
        break;
    case 7:
        out.push_back(Z3Object("LeaveBush", at(6), 300));
        out.push_back(Z3Object("LeaveZone", at(7), 420));
        out.push_back(Z3MumBear(at(3), kZ3MumBearY));
        break;
    default:
        break;
    }
    // The areas in a row, each joined to the next: a door east arrives by the next area's
    // left edge, a door west by the one before's right edge, facing on the way she went.
    if (area > 0)
        out.push_back(Z3Door("DoorWest", left + 8 + kZ3DoorWidth / 2, true, area, "Tamsra_1"));
    if (area + 1 < kZ3Areas)
        out.push_back(Z3Door("DoorEast", right - 8 - kZ3DoorWidth / 2, false, area + 2, "Tamsra_0"));
}

bool WriteZoneThreeQuestContent(const std::string& dir, std::string& error)
{
    content::PlaceholderAnimDesc art{kZoneThreeQuestArt,
                                     {{"Idle", 2},
                                      {"Bush1", 1},
                                      {"Bush1_Bird_Action", 3},
                                      {"Tree1", 1},
                                      {"Tree1_Crow_Action", 3},
                                      {"WitchHut", 1},
                                      {"WitchHut_RoofAnimation", 3},
                                      {"Vine_Rub", 2},
                                      {"Vine_Falling", 3},
                                      {"CursedCharms", 2},
                                      {"CursedCharmsIdle", 2},
                                      {"Rabbit_RabbitHole", 3},
                                      {"Salmon_Idle", 2},
                                      {"Mum_Walk", 12},
                                      {"Stick_Available", 1},
                                      {"Frog_Leap_Vanish", 3},
                                      {"Prediction", 2},
                                      // The tadpoles' and the stream's answers, played when their
                                      // questions are answered right.
                                      {"Frog_CA", 3},
                                      {"Stream_CA", 3},
                                      {"Geode0_Crack0", 1},
                                      {"Geode0_Crack1", 1},
                                      {"Geode0_Break0", 1},
                                      {"Geode0_Break1", 1},
                                      {"Bush0_Idle", 1},
                                      {"Bush0_Shake", 4},
                                      {"Bush1_Idle", 1},
                                      {"Bush1_Shake", 5},
                                      {"Bush_Empty", 1},
                                      {"BirdsNest_Fall", 3},
                                      {"BirdsNest_Fallen", 1},
                                      // A geode's answer, played when the "Rock" question is answered.
                                      {"Rock_CA", 3},
                                      // The grass nest's answer: the quest waits for its end.
                                      {"NestInTallGrass_CA", 3},
                                      {"Target", 1}},
                                     48,
                                     64,
                                     {"Origin"},
                                     {"Hotspot0", "Collision0"},
                                     {},
                                     {{"WalkTo0", -30, 60},
                                      {"WalkTo1", 78, 60},
                                      // The aim point near the right edge, 40 pixels up: she
                                      // shoots from 160 pixels to its left, and an area is
                                      // only 192 wide. Other sequences have none, so nothing
                                      // else is taken by the hand pose.
                                      {"Target", 44, 24, {}, "Target"}}};
    // The witch's mouth shapes while she speaks.
    for (int i = 0; i < 11; ++i)
        art.sequences.push_back({"LipFlap" + std::to_string(i), 3});
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", art)) {
        error = std::string("cannot write ") + kZoneThreeQuestArt;
        return false;
    }
    double hz = 600.0;
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 5.0;
        if (std::filesystem::exists(path))
            return true;
        if (content::WriteOgg(path, content::Tone(ms * kZ3Rate / 1000, kZ3Rate, hz), 1, kZ3Rate))
            return true;
        error = "cannot write " + path;
        return false;
    };
    for (const char* line : kZ3Lines)
        if (!write(dir + "/Audio/Dialogue/" + line + ".ogg", 700))
            return false;
    for (const char* sound : kZ3Sounds)
        if (!write(dir + "/Audio/SFX/" + sound + ".ogg", 300))
            return false;
    return true;
}

} // namespace mktitle
