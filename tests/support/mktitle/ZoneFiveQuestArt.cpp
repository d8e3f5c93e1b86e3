/*
 * Lays out zone index 4 of the castle as eight areas 768 pixels wide and supplies the content it
 * needs. AppendZoneFiveQuestEntries gives each area its interactables, doors, barrels, rune stones
 * and items at offsets from the area's left edge, then hands over to AppendZoneFiveEndEntries for
 * the later stories. WriteZoneFiveQuestContent writes the "InteractivesZone5" and "Quest1_Zone5"
 * animations and this zone's clip and sound tones. It then calls WriteZoneFiveEndContent, so one
 * call writes both files' content.
 */
#include "tests/support/mktitle/ZoneFiveQuestArt.h"

#include "tests/support/mktitle/ZoneFiveEndArt.h"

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

// Each area spans 768 pixels, so area a runs from a * 768 to (a + 1) * 768.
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

// Like Z5e in ZoneFiveEndArt, "id" is always the first attribute. Style defaults to the castle
// objects.
content::LevelEntry Z5(char const* element, char const* id, int x, int y, std::vector<A> more = {},
                       char const* style = kZ5Objects)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = id;
    // A null style gives style 0, as rune stones use. The zone background only moves a door's
    // words below its centre when the style is non-zero.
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
    // The zone background reads width, height and arena from a "Transition" entry. This door is
    // drawn as a 48 by 64 box centred on (x, y) and labelled with the area it leads to. At x +
    // 120, 360 the box runs from x + 96 to x + 144 across and from 328 to 392 down.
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

// Rune stones are placed with no style and the shared "Idle" sequence. index tells them apart.
content::LevelEntry Z5Stone(char const* id, int index, int x, int y)
{
    return Z5("RuneStone", id, x, y, {Z5Name("name", "Idle"), {LevelHash("index"), index}}, nullptr);
}

// Every barrel's entry name is "b". Only its id attribute, "b0" to "b5" hashed, and its index
// differ. drop names a rune stone when given.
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

// Returns nine edges, 0, 768, and so on up to 6144: the boundaries of the eight areas.
std::vector<int> ZoneFiveAreaEdges()
{
    std::vector<int> edges;
    for (int a = 0; a <= kZ5Areas; ++a)
        edges.push_back(a * kZ5AreaWidth);
    return edges;
}

void AppendZoneFiveQuestEntries(std::vector<content::LevelEntry>& out, int zone, int area, int left, int /*right*/)
{
    // The right edge is not used. Everything is placed from left.
    if (zone != 4)
        return;
    // Within the view from where the heroine arrives: the area's left part from "Tamsra_0",
    // area 3's right part from "Tamsra_1" (the moat gate's arrival).
    int const x = left;
    switch (area) {
    case 0:
        out.push_back(Z5("AdventureInteractable", "Wardrobe", x + 160, 380));
        // Placed 30 pixels below the wardrobe with index 10. The barrel stones follow with 11 to
        // 13.
        out.push_back(Z5Stone("rsWardrobe", 10, x + 160, 410));
        // Low, so that the ways from the passage to their near side and to the chair's pass
        // below the wardrobe and above them.
        out.push_back(Z5("AdventureInteractable", "Triplets", x + 240, 510));
        out.push_back(Z5("StepUpChair", "ChairSlot", x + 400, 450));
        out.push_back(Z5("AdventureInteractable", "Chest", x + 400, 360));
        out.push_back(Z5("AdventureInteractable", "Bracket1", x + 340, 330));
        out.push_back(Z5("AdventureInteractable", "Bracket2", x + 460, 330));
        // Off to the right, out of the way to the chair.
        out.push_back(Z5("AdventureInteractable", "BrickFact", x + 700, 470));
        break;
    case 1:
        // Below the meat's take point, so the heroine can walk on from it.
        out.push_back(Z5("AdventureInteractable", "Table", x + 260, 480));
        out.push_back(Z5Item("Dinner_Meat", x + 260, 400));
        out.push_back(Z5("AdventureInteractable", "Dinner_Corn", x + 320, 470));
        out.push_back(Z5Item("Chair", x + 160, 470));
        out.push_back(Z5("AdventureInteractable", "Mirror", x + 380, 360));
        // Low, out of the way to the triplets' door.
        out.push_back(Z5("AdventureInteractable", "DressingTable", x + 380, 470));
        out.push_back(Z5Door("LibraryDoor", x + 120, 360, 3, "Tamsra_0"));
        // Into the triplets' room by its left side, with the wardrobe and the chest in view.
        out.push_back(Z5Door("TripletsDoor", x + 450, 380, 1, "Tamsra_0", {{LevelHash("taps"), 3}}));
        out.push_back(Z5("AdventureInteractable", "TorchFact", x + 200, 340));
        out.push_back(Z5("AdventureInteractable", "Torch0", x + 320, 340));
        break;
    case 2:
        // In the view from "Tamsra_1", where the triplets' won game puts her.
        out.push_back(Z5("AdventureInteractable", "TripletsLibrary", x + 600, 440));
        out.push_back(Z5("AdventureInteractable", "Bookshelf", x + 380, 360));
        out.push_back(Z5("AdventureInteractable", "ApplePTT", x + 160, 460));
        break;
    case 3:
        // Six barrels 60 pixels apart. Only barrels 1, 2 and 4 drop a stone, and the stone each
        // drops is placed 20 pixels below it.
        out.push_back(Z5Barrel(0, 0, nullptr, x + 380, 470));
        out.push_back(Z5Barrel(1, 1, "rsBarrel1", x + 440, 470));
        out.push_back(Z5Barrel(2, 2, "rsBarrel2", x + 500, 470));
        out.push_back(Z5Barrel(3, 3, nullptr, x + 560, 470));
        out.push_back(Z5Barrel(4, 4, "rsBarrel4", x + 620, 470));
        out.push_back(Z5Barrel(5, 5, nullptr, x + 680, 470));
        out.push_back(Z5Stone("rsBarrel1", 11, x + 440, 490));
        out.push_back(Z5Stone("rsBarrel2", 12, x + 500, 490));
        out.push_back(Z5Stone("rsBarrel4", 13, x + 620, 490));
        // Higher than "Shootable7", so the heroine can leave that target's shot point.
        out.push_back(Z5("AdventureInteractable", "Shootable", x + 400, 290, {{LevelHash("bit"), 0}}));
        out.push_back(Z5("AdventureInteractable", "Shootable0", x + 500, 290, {{LevelHash("bit"), 1}}));
        out.push_back(Z5("AdventureInteractable", "Shootable7", x + 600, 340, {{LevelHash("bit"), 2}}));
        out.push_back(Z5("AdventureInteractable", "WheatPTT", x + 100, 400));
        out.push_back(Z5("AdventureInteractable", "Windowsill1Fact", x + 700, 360));
        break;
    case 4:
        out.push_back(Z5("AdventureInteractable", "Well", x + 460, 460));
        out.push_back(Z5("AdventureInteractable", "MumBearBush", x + 200, 360));
        // The zone begins here: the mother bear, her own agent, speaks in its opening and
        // walks into the bush.
        out.push_back(Z5("MumBear", "MumBear", x + 290, 400, {}, "MumBear"));
        out.push_back(Z5("AdventureInteractable", "MoatGate", x + 420, 360));
        out.push_back(Z5("AdventureInteractable", "Moat", x + 360, 480));
        out.push_back(Z5("AdventureInteractable", "Drawbridge", x + 560, 360));
        out.push_back(Z5("AdventureInteractable", "DuckFact", x + 200, 480));
        break;
    case 5:
        out.push_back(Z5("AdventureInteractable", "Dog", x + 260, 440));
        out.push_back(Z5Item("BookRed", x + 160, 470));
        out.push_back(Z5Door("TrophyDoor", x + 450, 380, 7, "Tamsra_0"));
        // The flagstone and the dirt pile start on scnd_Flagstone_Glint and Dirtpile_Idle. Both
        // come from ZoneFiveEndSequences, so the object animation holds them.
        out.push_back(Z5("AdventureInteractable", "Flagstone", x + 360, 470, {Z5Name("name", "scnd_Flagstone_Glint"), {LevelHash("rub"), 1}}));
        out.push_back(Z5("AdventureInteractable", "Dirtpile", x + 360, 380, {Z5Name("name", "Dirtpile_Idle"), {LevelHash("rub"), 1}}));
        out.push_back(Z5("AdventureInteractable", "PigPTT", x + 160, 360));
        out.push_back(Z5("AdventureInteractable", "SpiderwebFact", x + 560, 360));
        break;
    case 6:
        out.push_back(Z5("AdventureInteractable", "CursedCharms", x + 240, 380));
        out.push_back(Z5Door("TapestryRoomDoor", x + 440, 380, 8, "Tamsra_0"));
        out.push_back(Z5("AdventureInteractable", "RatPTT", x + 600, 460));
        out.push_back(Z5("AdventureInteractable", "Windowsill2Fact", x + 700, 460));
        break;
    case 7:
        out.push_back(Z5("AdventureInteractable", "Tapestry", x + 300, 380));
        out.push_back(Z5("AdventureInteractable", "SalamanderPTT", x + 620, 460));
        out.push_back(Z5("AdventureInteractable", "ThreadFact", x + 420, 460));
        break;
    default:
        break;
    }
    // Runs for every zone and area after the switch, so the later stories' entries always come
    // after this file's in out.
    AppendZoneFiveEndEntries(out, zone, area, left);
}

bool WriteZoneFiveQuestContent(const std::string& dir, std::string& error)
{
    // Points in the 48 by 64 object frame: two walk-to points either side and the bone and key
    // drop points.
    std::vector<content::PlacedPoint> const points = {
        {"WalkTo0", -28, 60}, {"WalkTo1", 76, 60}, {"BoneDropPt", 24, 70}, {"KeyDropPt", 60, 70}};
    content::PlaceholderAnimDesc objects{kZ5Objects, {}, 48, 64, {"Origin"}, {"Hotspot0", "Collision0"}, {}, points};
    for (const char* s : kZ5ObjectSequences) {
        // Counted as played when the name contains "_CA" or is "Mum_Walk" or "Dog_eat_Start".
        // "Dog_eat_Key_Loop_CA" gets 6 frames, while "Dog_Idles_NoKey" and "TapestryRoomDoor_Open"
        // get 1.
        bool const played = std::string(s).find("_CA") != std::string::npos || std::string(s) == "Mum_Walk" ||
                            std::string(s) == "Dog_eat_Start";
        objects.sequences.push_back({s, static_cast<uint16_t>(played ? 6 : 1)});
    }
    // The later stories' sequences go into the same object animation, after this zone's own.
    for (ZoneFiveEndSequence const& s : ZoneFiveEndSequences())
        objects.sequences.push_back({s.name, static_cast<uint16_t>(s.played ? 6 : 1)});
    content::PlaceholderAnimDesc items{kZ5Items, {}, 32, 32, {"Origin"}, {"Hotspot0", "Collision0"}, {},
                                       {{"WalkTo0", -28, 30}, {"WalkTo1", 60, 30}}};
    for (const char* name : kZ5WorldItems) {
        items.sequences.push_back({std::string(name) + "_Level", 1});
        items.sequences.push_back({name, 1});
        items.sequences.push_back({std::string(name) + "_Pickup", 1});
    }
    // The bush rustles audibly halfway through its shake.
    content::TileAnimDesc objectAnim = content::PlaceholderAnim::Describe(objects);
    // Sequence names are held as hashes here, so the match compares against LevelHash.
    for (content::AnimSequence& seq : objectAnim.sequences) {
        if (seq.name != LevelHash("BushRustle_CA") || seq.frames.empty())
            continue;
        // One marker value per frame, zero except the middle frame. With 6 frames that is index 3.
        // The empty check keeps that index inside the vector. The sound it names is among
        // kZ5Sounds, written below.
        std::vector<uint32_t> values(seq.frames.size(), 0);
        values[values.size() / 2] = LevelHash("SFX_BushRustling");
        seq.markers.push_back({LevelHash("SoundFX"), values});
    }
    // The objects go through TileAnimWriter so the added marker is written out. If the objects
    // fail, the items are not attempted, and both failures give the same error text.
    if (!content::TileAnimWriter::Write(dir + "/AnimData", kZ5Objects, objectAnim) ||
        !content::PlaceholderAnim::Write(dir + "/AnimData", items)) {
        error = "cannot write the castle's animations";
        return false;
    }
    const uint32_t rate = 16000;
    double hz = 620.0;
    // Starts from 620 Hz and rises 9 Hz per file across clips then sounds: the first clip is 629
    // Hz. The pitch rises even when the file already exists.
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
    // The later stories' items and tones are written last, with their own pitch series from 480
    // Hz. Their failure sets error and becomes this call's result.
    return WriteZoneFiveEndContent(dir, error);
}

} // namespace mktitle
