#include "tests/support/mktitle/ZoneFiveQuestArt.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/Content.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::LevelHash;
using A = content::LevelAttribute;

const int kZ5AreaWidth = 768;
const int kZ5Areas = 8;
char const kZ5Objects[] = "InteractivesZone5";
char const kZ5Items[] = "Quest1_Zone5";

const char* const kZ5ObjectSequences[] = {
    "Idle", "Dresser_Open", "Dresser_Closed", "Dresser_CA", "Dresser_Closes_CA", "ChestOnShelfOpen", "ChestOnGround",
    "ChestOnGroundOpen", "BracketOnGround", "Door_Open", "Door_Opened", "Mirror", "Mirror_CA", "taps",
    "TripletsDoor_CA", "BushRustle_CA", "Mum_Walk", "DogDance_CA", "Dog_eat_Start", "Dog_eat_Key_Loop_CA",
    "Dog_eat_NoKey_Loop_CA", "Dog_Idles_NoKey", "Barrel_Idle", "Barrel0_Break_CA", "TapestryRoomDoor_Open"};
const char* const kZ5WorldItems[] = {"Chair", "Dinner_Meat", "BookRed"};

const char* const kZ5Clips[] = {
    "KVHR0219", "KVHR0220", "KVHR0221", "KVHR0222", "KVHR0223", "KVHR0224", "KVHR0226", "KVHR0227", "KVHR0228",
    "KVHR0229", "KVHR0230", "KVHR0232", "KVHR0233", "KVHR0235", "KVHR0237", "KVHR0240", "KVHR0241", "KVHR0245",
    "KVHR0246", "KVHR0247", "KVHR0298", "KVNA0503", "KVNA0503b", "KVNA0958", "KVNA0959", "KVNA0959b", "KVNA0959c",
    "KVNA0960", "KVNA0961", "KVNA0962", "KVNA0963", "KVNA0964", "KVNA0965", "KVNA0966"};
const char* const kZ5Sounds[] = {
    "SFX_MumConcern", "SFX_MumBush", "SFX_BushRustling", "SFX_DoorRattle", "SFX_DogBark", "SFX_DogsBreakfastLoop",
    "SFX_KeyClicks", "SFX_DoorKnock", "SFX_DoorOpens", "SFX_DresserOpen", "SFX_DresserClose", "SFX_ArrowHit",
    "SFX_ArrowReleased", "SFX_ClothTarget", "SFX_BarrelBreaks", "SFX_LockClicks"};

content::LevelEntry Z5(char const* element, char const* id, int x, int y, std::vector<A> more = {},
                       char const* style = kZ5Objects)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = id;
    e.style = style != nullptr ? LevelHash(style) : 0;
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(id))}};
    e.attributes.insert(e.attributes.end(), more.begin(), more.end());
    return e;
}

A Z5Name(char const* key, char const* value) { return {LevelHash(key), static_cast<int32_t>(LevelHash(value))}; }

content::LevelEntry Z5Door(char const* id, int x, int y, int to, char const* spawn, std::vector<A> more = {})
{
    std::vector<A> attributes = {{LevelHash("width"), 48}, {LevelHash("height"), 64}, {LevelHash("type"), 0},
                                 {LevelHash("wt"), 0},     {LevelHash("arena"), to},  Z5Name("sp", spawn),
                                 {LevelHash("sparkles"), 1}};
    attributes.insert(attributes.end(), more.begin(), more.end());
    return Z5("Transition", id, x, y, attributes);
}

content::LevelEntry Z5Item(char const* name, int x, int y)
{
    return Z5("AdventureItem", name, x, y, {Z5Name("name", name)}, kZ5Items);
}

content::LevelEntry Z5Stone(char const* id, int index, int x, int y)
{
    return Z5("RuneStone", id, x, y, {Z5Name("name", "Idle"), {LevelHash("index"), index}}, nullptr);
}

content::LevelEntry Z5Barrel(int n, int index, char const* drop, int x, int y)
{
    std::string const id = "b" + std::to_string(n);
    std::vector<A> more = {{LevelHash("index"), index}, {LevelHash("taps"), 3}, Z5Name("name", "Barrel_Idle")};
    if (drop != nullptr)
        more.push_back(Z5Name("drop", drop));
    content::LevelEntry e = Z5("Barrel", "b", x, y, more);
    e.attributes.front().value = static_cast<int32_t>(LevelHash(id.c_str()));
    return e;
}

} // namespace

std::vector<int> ZoneFiveAreaEdges()
{
    std::vector<int> edges;
    for (int a = 0; a <= kZ5Areas; ++a)
        edges.push_back(a * kZ5AreaWidth);
    return edges;
}

void AppendZoneFiveQuestEntries(std::vector<content::LevelEntry>& out, int zone, int area, int left, int /*right*/)
{
    if (zone != 4)
        return;
    int const x = left;
    switch (area) {
    case 0:
        out.push_back(Z5("AdventureInteractable", "Wardrobe", x + 200, 300));
        out.push_back(Z5Stone("rsWardrobe", 10, x + 260, 330));
        out.push_back(Z5("AdventureInteractable", "Triplets", x + 400, 280));
        out.push_back(Z5("StepUpChair", "ChairSlot", x + 560, 330));
        out.push_back(Z5("AdventureInteractable", "Chest", x + 560, 240));
        out.push_back(Z5("AdventureInteractable", "Bracket1", x + 520, 230));
        out.push_back(Z5("AdventureInteractable", "Bracket2", x + 600, 230));
        out.push_back(Z5("AdventureCharacter", "BrickFact", x + 660, 260));
        break;
    case 1:
        out.push_back(Z5("AdventureInteractable", "Table", x + 300, 360));
        out.push_back(Z5Item("Dinner_Meat", x + 300, 330));
        out.push_back(Z5("AdventureCharacter", "Dinner_Corn", x + 340, 330));
        out.push_back(Z5Item("Chair", x + 180, 420));
        out.push_back(Z5("AdventureInteractable", "Mirror", x + 460, 260));
        out.push_back(Z5("AdventureInteractable", "DressingTable", x + 460, 320));
        out.push_back(Z5Door("LibraryDoor", x + 100, 260, 3, "Tamsra_0"));
        out.push_back(Z5Door("TripletsDoor", x + 640, 260, 1, "Tamsra_1", {{LevelHash("taps"), 3}}));
        out.push_back(Z5("AdventureCharacter", "TorchFact", x + 560, 230));
        out.push_back(Z5("AdventureCharacter", "Torch0", x + 40, 230));
        break;
    case 2:
        out.push_back(Z5("AdventureInteractable", "TripletsLibrary", x + 300, 300));
        out.push_back(Z5("AdventureInteractable", "Bookshelf", x + 500, 260));
        out.push_back(Z5("AdventureCharacter", "ApplePTT", x + 160, 300));
        break;
    case 3:
        // The courtyard behind the moat gate: barrels, their stones, the targets.
        out.push_back(Z5Barrel(0, 0, nullptr, x + 160, 420));
        out.push_back(Z5Barrel(1, 1, "rsBarrel1", x + 230, 420));
        out.push_back(Z5Barrel(2, 2, "rsBarrel2", x + 300, 420));
        out.push_back(Z5Barrel(3, 3, nullptr, x + 370, 420));
        out.push_back(Z5Barrel(4, 4, "rsBarrel4", x + 440, 420));
        out.push_back(Z5Barrel(5, 5, nullptr, x + 510, 420));
        out.push_back(Z5Stone("rsBarrel1", 11, x + 230, 440));
        out.push_back(Z5Stone("rsBarrel2", 12, x + 300, 440));
        out.push_back(Z5Stone("rsBarrel4", 13, x + 440, 440));
        out.push_back(Z5("AdventureCharacter", "Shootable", x + 600, 230, {{LevelHash("bit"), 0}}));
        out.push_back(Z5("AdventureCharacter", "Shootable0", x + 660, 230, {{LevelHash("bit"), 1}}));
        out.push_back(Z5("AdventureCharacter", "Shootable7", x + 700, 260, {{LevelHash("bit"), 2}}));
        out.push_back(Z5("AdventureCharacter", "WheatPTT", x + 100, 260));
        out.push_back(Z5("AdventureCharacter", "Windowsill1Fact", x + 400, 230));
        break;
    case 4:
        out.push_back(Z5("AdventureInteractable", "MoatGate", x + 600, 250));
        out.push_back(Z5("AdventureCharacter", "Moat", x + 400, 470));
        out.push_back(Z5("AdventureCharacter", "Drawbridge", x + 520, 260));
        out.push_back(Z5("AdventureInteractable", "MumBearBush", x + 200, 300));
        out.push_back(Z5("AdventureCharacter", "MumBear", x + 300, 360));
        out.push_back(Z5("AdventureInteractable", "Well", x + 100, 260));
        out.push_back(Z5("AdventureCharacter", "DuckFact", x + 400, 420));
        break;
    case 5:
        out.push_back(Z5("AdventureCharacter", "Dog", x + 300, 380));
        out.push_back(Z5Item("BookRed", x + 160, 420));
        out.push_back(Z5Door("TrophyDoor", x + 640, 260, 7, "Tamsra_0"));
        out.push_back(Z5("AdventureInteractable", "Flagstone", x + 450, 420));
        out.push_back(Z5("AdventureInteractable", "Dirtpile", x + 520, 440));
        out.push_back(Z5("AdventureCharacter", "PigPTT", x + 100, 300));
        out.push_back(Z5("AdventureCharacter", "SpiderwebFact", x + 220, 230));
        break;
    case 6:
        out.push_back(Z5("AdventureInteractable", "CursedCharms", x + 300, 280));
        out.push_back(Z5("AdventureInteractable", "TapestryRoomDoor", x + 640, 260));
        out.push_back(Z5("AdventureCharacter", "RatPTT", x + 120, 300));
        out.push_back(Z5("AdventureCharacter", "Windowsill2Fact", x + 400, 230));
        break;
    case 7:
        out.push_back(Z5("AdventureInteractable", "Tapestry", x + 380, 260));
        out.push_back(Z5("AdventureCharacter", "SalamanderPTT", x + 120, 300));
        out.push_back(Z5("AdventureCharacter", "ThreadFact", x + 560, 260));
        break;
    default:
        break;
    }
}

bool WriteZoneFiveQuestContent(const std::string& dir, std::string& error)
{
    std::vector<content::PlacedPoint> const points = {
        {"WalkTo0", -28, 60}, {"WalkTo1", 76, 60}, {"BoneDropPt", 24, 70}};
    content::PlaceholderAnimDesc objects{kZ5Objects, {}, 48, 64, {"Origin"}, {"Hotspot0", "Collision0"}, {}, points};
    for (const char* s : kZ5ObjectSequences) {
        bool const played = std::string(s).find("_CA") != std::string::npos || std::string(s) == "Mum_Walk" ||
                            std::string(s) == "Dog_eat_Start";
        objects.sequences.push_back({s, static_cast<uint16_t>(played ? 6 : 1)});
    }
    content::PlaceholderAnimDesc items{kZ5Items, {}, 32, 32, {"Origin"}, {"Hotspot0", "Collision0"}, {},
                                       {{"WalkTo0", -28, 30}, {"WalkTo1", 60, 30}}};
    for (const char* name : kZ5WorldItems) {
        items.sequences.push_back({std::string(name) + "_Level", 1});
        items.sequences.push_back({name, 1});
        items.sequences.push_back({std::string(name) + "_Pickup", 1});
    }
    // The bush rustles audibly halfway through its shake.
    content::TileAnimDesc objectAnim = content::PlaceholderAnim::Describe(objects);
    for (content::AnimSequence& seq : objectAnim.sequences) {
        if (seq.name != LevelHash("BushRustle_CA") || seq.frames.empty())
            continue;
        std::vector<uint32_t> values(seq.frames.size(), 0);
        values[values.size() / 2] = LevelHash("SFX_BushRustling");
        seq.markers.push_back({LevelHash("SoundFX"), values});
    }
    if (!content::TileAnimWriter::Write(dir + "/AnimData", kZ5Objects, objectAnim) ||
        !content::PlaceholderAnim::Write(dir + "/AnimData", items)) {
        error = "cannot write the castle's animations";
        return false;
    }
    const uint32_t rate = 16000;
    double hz = 620.0;
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 9.0;
        if (std::filesystem::exists(dir + "/" + path))
            return true;
        if (content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate))
            return true;
        error = "cannot write " + dir + "/" + path;
        return false;
    };
    for (const char* clip : kZ5Clips)
        if (!write(std::string("Audio/Dialogue/") + clip + ".ogg", 700))
            return false;
    for (const char* sound : kZ5Sounds)
        if (!write(std::string("Audio/SFX/") + sound + ".ogg", 250))
            return false;
    return true;
}

} // namespace mktitle
