/*
 * Builds zone index 3's test content: the level entries of its quest objects, the
 * "InteractivesZone4" prop animation and placeholder audio. Small factories built on Z4Entry turn
 * ids and positions into hashed LevelEntry records. AddZoneFourQuestObjects places those entries
 * area by area, then passes the same area to AddZoneFourRegaliaObjects. ZoneFourPropsArt turns the
 * sequence and marker tables into one animation, then lets the regalia half append its own
 * sequences. WriteZoneFourQuestContent writes that animation, the arrow, the clips and sounds, and
 * finally the regalia content, stopping at the first failure.
 */
#include "tests/support/mktitle/ZoneFourQuestArt.h"

#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/mktitle/ZoneFourRegaliaArt.h"

namespace mktitle {

namespace {

using content::LevelHash;

// Used both as every prop entry's style and as the file name the props' animation is written
// under; ZoneFourRegaliaArt.cpp spells out the same text.
char const kZ4Props[] = "InteractivesZone4";

// Every sequence of the props and its frame count. A prop rests on the sequence named
// after it; the others are the states the quests play or hold.
struct Z4Seq {
    char const* name;
    uint16_t frames;
};
// Each name is hashed and matched against the described sequences and the entries' "name"
// attributes, so spelling must agree; "Scale", for example, is the idle the KeyGadget entry in
// area 1 rests on.
const Z4Seq kZ4Sequences[] = {
    {"Scale", 1},           {"Scale_1_Rocks_CA", 3},   {"Scale_2_Rocks_CA", 3},   {"Scale_3Rocks_CA", 3},
    {"Scale_4Rocks_CA", 3}, {"Scale_5Rocks_CA", 3},    {"Grate", 1},              {"Grate_CA", 3},
    {"Grate_Open_KeyGone", 2}, {"Pillar", 1},          {"Rock_Fall_Pillar_CA", 4}, {"Rock_Fall_Pillar_Idle2", 2},
    {"Rock_Fall_Pillar_Idle3", 1}, {"Alcove", 1},      {"AlcoveRockGone", 3},     {"Gate1", 1},
    {"Gate01_CA", 4},       {"MultipleEyesJoin", 3},   {"Eyes_blink", 4},         {"Z4_Froglet", 4},
    {"Barrel", 1},          {"Barrel_Grain_CA", 3},    {"Propped_Inter", 1},      {"Broken_Inter", 1},
    {"Rock_Broken_Crumbles", 3}, {"Rock_Broken_Crumbled", 1}, {"SandStone", 1},   {"SandStone_Broken_No_Key", 1},
    {"AltarDoorGone", 1},   {"AltarRoomEntrance", 1},   {"PressurePlate", 1},      {"RaisedStoneSlab_Sank", 1}, {"CursedCharms", 1},
    {"FakeWall", 1},        {"StoneWall_Up", 1},       {"Altar", 1},              {"Pillow", 1},
    {"PillowCrownGrumvald", 1}, {"PillowRod", 1},      {"PillowOrb", 1},          {"Gate2", 1},
    {"Gate_Swings_Open", 3}, {"GrumvaldEyes", 1},      {"BatsFleeing", 1},        {"BatsBlocking", 1},
    {"MouseHole", 1},       {"Z4_Bat", 1},             {"Shootable", 1},          {"OwlFact", 1},
    {"RockFact", 1},        {"FernFact", 1},           {"PuddleFact", 1},         {"BatFact", 1},
    {"SpiderwebFact", 1},   {"MushroomPTT", 1},        {"PlantPTT", 1},           {"HorseflyPTT", 1},
    {"FlowerPTT", 1},       {"SpiderPTT", 1},          {"LadybugPTT", 1},         {"PlantCyclePTT", 1},
};

// "SoundFX" markers: the sound whose name hash a frame carries.
struct Z4Marker {
    char const* sequence;
    int frame;
    char const* sound;
};
// Frames count from 0 and must be below the sequence's frame count or ZoneFourPropsArt skips the
// marker; "Rock_Fall_Pillar_CA" has 4 frames, so both of its markers, at 1 and 3, land.
const Z4Marker kZ4Markers[] = {
    {"Rock_Fall_Pillar_CA", 1, "SFX_PillarRumbleLoop"}, {"Rock_Fall_Pillar_CA", 3, "SFX_RockClatters"},
    {"AlcoveRockGone", 1, "SFX_RockClatters"},          {"Eyes_blink", 1, "SFX_BlinksIn"},
    {"Eyes_blink", 3, "SFX_BlinksOut"},                 {"Z4_Froglet", 2, "SFX_FrogletSwim"},
};

// Each name becomes a 600 ms tone at "Audio/Dialogue/<name>.ogg".
const char* const kZ4Clips[] = {
    "KVHR0143",  "KVHR0144",  "KVHR0145",  "KVHR0146",   "KVHR0306",  "KVNA0946b", "KVHR0150", "KVHR0151",
    "KVHR0152",  "KVNA0947",  "KVHR0154",  "KVNA0948",   "KVHR0156",  "KVHR0157",  "KVNA0251b", "KVHR0158",
    "KVHR0161",  "KVHR0162",  "KVHR0163",  "KVHR0164",   "KVHR0165",  "KVNA0949",  "KVNA0950", "KVHR0199",
    "KVNAVS0002", "KVNAVS0003", "KVNA0948b", "KVNA0949c",
};
// Each name becomes a 250 ms tone at "Audio/SFX/<name>.ogg".
const char* const kZ4Sounds[] = {
    "SFX_StoneCrash",  "KVHR0143b",       "SFX_StoneCrumble", "SFX_ArrowReleased", "SFX_ArrowHit",
    "SFX_BlinksIn",    "SFX_BlinksOut",   "SFX_FrogletSwim",  "SFX_MumWorry",      "SFX_MumCareful",
    "SFX_BarrelGrain", "SFX_ArrowBounce", "SFX_ArrowStone",   "SFX_RockClatters",  "SFX_RockClang",
    "SFX_ShortGrind",  "SFX_LongGrind",   "SFX_GrateRises",   "SFX_GateSwingsOpen", "SFX_PillarRumbleLoop",
};

using Z4Attrs = std::vector<content::LevelAttribute>;

// Element and style are hashed, a null style giving 0, and the hashed "id" is appended after the
// caller's attributes, so it always comes last.
content::LevelEntry Z4Entry(char const* element, char const* id, char const* style, int x, int y, Z4Attrs attrs)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = id;
    e.style = style != nullptr ? LevelHash(style) : 0;
    e.x = x;
    e.y = y;
    e.attributes = std::move(attrs);
    e.attributes.push_back({LevelHash("id"), static_cast<int32_t>(LevelHash(id))});
    return e;
}

// A prop on its own idle sequence.
content::LevelEntry Prop(char const* id, int x, int y, Z4Attrs attrs = {}, char const* idle = nullptr)
{
    // The "name" attribute picks the resting sequence: the idle if given, else the id, so
    // "SandTile" rests on "SandStone" while "Grate" rests on "Grate".
    attrs.push_back({LevelHash("name"), static_cast<int32_t>(LevelHash(idle != nullptr ? idle : id))});
    return Z4Entry("AdventureInteractable", id, kZ4Props, x, y, std::move(attrs));
}

content::LevelEntry WorldItem(char const* id, char const* item, int x, int y)
{
    // The id names the placed object and "name" the item; they match except for "Crown", which
    // places "CrownGrumvald".
    return Z4Entry("AdventureItem", id, nullptr, x, y, {{LevelHash("name"), static_cast<int32_t>(LevelHash(item))}});
}

// A target; she shoots it standing 160 pixels to its left, so that place is kept free.
content::LevelEntry Target(int bit, int x, int y)
{
    // `bit` tells the five targets apart: bits 0 to 4 in areas 0, 1, 3, 5 and 7.
    return Prop("Shootable", x, y, {{LevelHash("bit"), bit}});
}

content::LevelEntry CrumbWisp(int index, int x, int y)
{
    // Every wisp shares the id "Wisp"; only "index", 0 to 3 as placed below, tells them apart.
    return Z4Entry("Wisp", "Wisp", nullptr, x, y, {{LevelHash("type"), 1}, {LevelHash("index"), index}});
}

// A door of 40 x 160 centred at (x, 380) to area `to` (from 1).
content::LevelEntry Z4Door(char const* id, int x, int walkSide, int to, char const* spawn)
{
    // "arena" counts areas from 1, and "sp" is the hash of the spawn point named by `spawn`.
    return Z4Entry("Transition", id, nullptr, x, 380,
                   {{LevelHash("width"), 40},
                    {LevelHash("height"), 160},
                    {LevelHash("type"), 0},
                    {LevelHash("wt"), walkSide},
                    {LevelHash("arena"), to},
                    {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                    {LevelHash("sparkles"), 1}});
}

} // namespace

void ZoneFourAreaEdges(int zone, std::vector<int>& edges)
{
    // Other zones return with `edges` exactly as the caller left them.
    if (zone != 3)
        return;
    // Nine areas of 512 give the ten values 0, 512, ..., 4608; the last push adds the 768-wide
    // test area, ending at 5376, so eleven edges bound ten areas.
    edges.clear();
    for (int a = 0; a <= kZoneFourAreas; ++a)
        edges.push_back(a * kZoneFourAreaWidth);
    edges.push_back(edges.back() + kLaterZoneTestAreaWidth);
}

void AddZoneFourQuestObjects(int zone, int area, int left, int right, std::vector<content::LevelEntry>& out)
{
    // Indexes 9 and above, including the test area, get nothing from this function, not even the
    // regalia objects added at the end.
    if (zone != 3 || area >= kZoneFourAreas)
        return;
    // Doors east and west: she arrives by the facing edge of the next area.
    if (area + 1 < kZoneFourAreas)
        out.push_back(Z4Door("DoorEast", right - 24, 0, area + 2, "Tamsra_0"));
    // Example: area 3 gets an east door to arena 5 and a west door to arena 3, which are area
    // indexes 4 and 2; area 0 gets only an east door and area 8 only a west one.
    if (area > 0)
        out.push_back(Z4Door("DoorWest", left + 24, 1, area, "Tamsra_1"));
    // Every position below is an offset from the area's left edge; in this function `right` only
    // places the east door.
    int const x = left;
    switch (area) {
    case 0:
        out.push_back(Prop("BatsFleeing", x + 400, 240));
        out.push_back(Prop("MouseHole", x + 450, 300));
        out.push_back(WorldItem("Rock1", "Rock1", x + 330, 500));
        out.push_back(Prop("OwlFact", x + 200, 240));
        out.push_back(Prop("MushroomPTT", x + 60, 500));
        out.push_back(Target(0, x + 470, 330));
        break;
    case 1:
        // The id and idle differ, so "id" holds the hash of "KeyGadget" while "name" holds that of
        // "Scale".
        out.push_back(Prop("KeyGadget", x + 120, 420, {}, "Scale"));
        out.push_back(Prop("Grate", x + 200, 460));
        out.push_back(Prop("Pillar", x + 340, 330, {{LevelHash("rub"), 1}}));
        out.push_back(Prop("RockFact", x + 440, 250));
        out.push_back(Target(1, x + 260, 300));
        out.push_back(CrumbWisp(0, x + 260, 500));
        break;
    case 2:
        out.push_back(Prop("SandTile", x + 140, 470, {{LevelHash("taps"), 3}}, "SandStone"));
        out.push_back(Prop("EyesInter", x + 300, 250, {}, "Eyes_blink"));
        out.push_back(WorldItem("Orb", "Orb", x + 420, 480));
        out.push_back(Prop("FernFact", x + 80, 260));
        out.push_back(Prop("PlantPTT", x + 220, 330));
        out.push_back(Prop("Z4_Froglet", x + 380, 380, {{LevelHash("loop"), 1}}));
        break;
    case 3:
        out.push_back(Prop("BatsBlocking", x + 260, 250));
        out.push_back(Prop("Barrel", x + 120, 330, {{LevelHash("taps"), 3}}));
        out.push_back(WorldItem("Rock2", "Rock2", x + 300, 480));
        out.push_back(WorldItem("Chair", "Chair", x + 400, 440));
        out.push_back(Prop("HorseflyPTT", x + 420, 260));
        out.push_back(Target(2, x + 460, 330));
        break;
    // Unlike Z4Door's doors, this transition carries the props' style and a "name" attribute,
    // measures 60 x 80, and sits at y 240 instead of 380.
    case 4:
        // Drawn with the props: the base quest holds it on "AltarDoorGone" once opened.
        out.push_back(Z4Entry("Transition", "AltarRoomEntrance", kZ4Props, x + 260, 240,
                              {{LevelHash("width"), 60},
                               {LevelHash("height"), 80},
                               {LevelHash("type"), 0},
                               {LevelHash("wt"), 0},
                               {LevelHash("arena"), 8},
                               {LevelHash("sp"), static_cast<int32_t>(LevelHash("Tamsra_0"))},
                               {LevelHash("sparkles"), 1},
                               {LevelHash("name"), static_cast<int32_t>(LevelHash("AltarRoomEntrance"))}}));
        out.push_back(Prop("Broken_Inter", x + 120, 450, {{LevelHash("taps"), 3}}));
        out.push_back(Prop("PuddleFact", x + 380, 490));
        out.push_back(Prop("FlowerPTT", x + 420, 300));
        out.push_back(Prop("Z4_Froglet", x + 200, 500, {{LevelHash("loop"), 1}}));
        out.push_back(CrumbWisp(1, x + 320, 400));
        break;
    case 5:
        out.push_back(Prop("Alcove", x + 160, 240));
        // This StepUpChair entry has no style; it shares its x with the alcove placed just before
        // it.
        out.push_back(Z4Entry("StepUpChair", "ChairSlot", nullptr, x + 160, 330, {}));
        out.push_back(Prop("Gate1", x + 420, 330));
        out.push_back(WorldItem("Rock3", "Rock3", x + 300, 490));
        out.push_back(WorldItem("Rod", "Rod", x + 80, 480));
        out.push_back(Prop("SpiderPTT", x + 300, 250));
        out.push_back(Target(3, x + 480, 420));
        break;
    case 6:
        out.push_back(Prop("PressurePlate", x + 260, 480));
        out.push_back(Prop("Propped_Inter", x + 120, 400, {{LevelHash("rub"), 1}}));
        out.push_back(WorldItem("Crown", "CrownGrumvald", x + 380, 470));
        out.push_back(Prop("BatFact", x + 400, 250));
        out.push_back(Prop("LadybugPTT", x + 220, 260));
        out.push_back(Prop("EyesInter", x + 320, 230, {}, "Eyes_blink"));
        break;
    case 7:
        out.push_back(Prop("CursedCharms", x + 120, 260));
        out.push_back(Prop("FakeWall", x + 440, 300));
        out.push_back(Prop("Altar", x + 250, 300));
        for (int k = 0; k < 3; ++k) {
            std::string const pillow = "Pillow" + std::to_string(k);
            // Three pillows, "Pillow0" to "Pillow2", at x + 170, 250 and 330, all resting on
            // "Pillow"; `pillow` lives until the end of the iteration, past the push_back that
            // reads it.
            out.push_back(Prop(pillow.c_str(), x + 170 + 80 * k, 400, {}, "Pillow"));
        }
        out.push_back(Prop("Gate2", x + 60, 330));
        out.push_back(Prop("PlantCyclePTT", x + 100, 490));
        out.push_back(Prop("SpiderwebFact", x + 220, 250));
        out.push_back(Target(4, x + 470, 480));
        out.push_back(CrumbWisp(2, x + 160, 500));
        break;
    case 8:
        out.push_back(Prop("GrumvaldEyes", x + 300, 250));
        out.push_back(Prop("CursedCharms", x + 160, 330));
        out.push_back(CrumbWisp(3, x + 400, 480));
        break;
    default:
        break;
    }
    // Runs for every quest area, including those the switch leaves bare, after the doors and quest
    // objects, so those entries come before the regalia ones in `out`.
    AddZoneFourRegaliaObjects(area, left, right, out);
}

content::TileAnimDesc ZoneFourPropsArt()
{
    // On the 64 x 80 canvas, the walk-to points sit 28 pixels beyond each side at foot height 76,
    // "RockPt" lies below the canvas at y 110, and "Target" near the top centre.
    content::PlaceholderAnimDesc props{kZ4Props, {}, 64, 80, {"Origin"}, {"Hotspot0"}, {},
                                       {{"WalkTo0", -28, 76}, {"WalkTo1", 92, 76}, {"RockPt", 32, 110},
                                        {"Target", 32, 24}}};
    for (Z4Seq const& s : kZ4Sequences)
        props.sequences.push_back({s.name, s.frames});
    content::TileAnimDesc anim = content::PlaceholderAnim::Describe(props);
    uint32_t const soundFx = LevelHash("SoundFX");
    // Described sequence names are already hashes; `values` has one slot per frame, zero where no
    // sound plays, so "Eyes_blink" (4 frames) ends as {0, hash of SFX_BlinksIn, 0, hash of
    // SFX_BlinksOut}.
    for (content::AnimSequence& seq : anim.sequences) {
        std::vector<uint32_t> values(seq.frames.size(), 0);
        bool any = false;
        for (Z4Marker const& m : kZ4Markers) {
            if (seq.name != LevelHash(m.sequence) || m.frame >= static_cast<int>(values.size()))
                continue;
            values[m.frame] = LevelHash(m.sound);
            any = true;
        }
        // Only sequences that received at least one marker get a "SoundFX" series.
        if (any)
            seq.markers.push_back({soundFx, values});
    }
    // Appended after the marker loop, so the regalia sequences are never checked against
    // kZ4Markers; they carry their own markers.
    AddZoneFourRegaliaSequences(anim);
    return anim;
}

bool WriteZoneFourQuestContent(const std::string& dir, std::string& error)
{
    std::string const anims = dir + "/AnimData";
    // One 4-frame "Arrow_Bounce_CA" sequence on a 32 x 32 canvas with only an origin point.
    content::PlaceholderAnimDesc arrow{"Quest1_Zone4", {{"Arrow_Bounce_CA", 4}}, 32, 32, {"Origin"}, {}, {}, {}};
    if (!content::TileAnimWriter::Write(anims, kZ4Props, ZoneFourPropsArt()) ||
        !content::PlaceholderAnim::Write(anims, arrow)) {
        error = "cannot write zone 4's quest animations";
        return false;
    }
    const uint32_t rate = 16000;
    double hz = 300.0;
    // `hz` rises by 11 on every call, even for files that already exist, so each pitch depends
    // only on list position: the first clip plays at 311 Hz, and the first sound, call 29, at 619
    // Hz.
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 11.0;
        // A file already on disk is left unchanged, so running again never overwrites it.
        if (std::filesystem::exists(dir + "/" + path))
            return true;
        // ms * rate / 1000 is the length in samples: 9600 for a 600 ms clip and 4000 for a 250 ms
        // sound at 16000 Hz.
        if (content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate))
            return true;
        error = "cannot write " + dir + "/" + path;
        return false;
    };
    for (const char* clip : kZ4Clips)
        if (!write(std::string("Audio/Dialogue/") + clip + ".ogg", 600))
            return false;
    for (const char* sound : kZ4Sounds)
        if (!write(std::string("Audio/SFX/") + sound + ".ogg", 250))
            return false;
    // Reached only after every file above was written; its result becomes this function's result.
    return WriteZoneFourRegaliaContent(dir, error);
}

} // namespace mktitle
