/*
 * Supplies the second half of zone index 3's test content: extra sequences for the same
 * "InteractivesZone4" prop animation, extra level entries per area and more placeholder audio.
 * AddZoneFourRegaliaSequences describes its sequences on a canvas matching the first half's and
 * appends them, with their "SoundFX" markers, to an animation the caller has already built.
 * AddZoneFourRegaliaObjects appends to an entry list the caller has already filled.
 * WriteZoneFourRegaliaContent writes tones in the same skip-if-present way as the first half.
 */
#include "tests/support/mktitle/ZoneFourRegaliaArt.h"

#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::LevelHash;

// Each row gives at most one "SoundFX" marker; markerFrame must be below frames, because it
// indexes the per-frame values directly.
struct RgSeq {
    char const* name;
    uint16_t frames;
    // Frame and sound of one "SoundFX" marker (none when sound is null).
    int markerFrame;
    char const* sound;
};
// "MouseHoleIdle" marks frame 0, and the two 4-frame sequences mark frame 1.
const RgSeq kRgSequences[] = {
    {"RaisedStoneSlab_Sink_CA", 3, 0, nullptr},
    {"StoneWall_Lifts", 4, 0, nullptr},
    {"CursedCharmsIdle", 2, 0, nullptr},
    {"bats_Fly_blockDoorway", 3, 0, nullptr},
    {"Bats_Fly_Panic", 3, 0, nullptr},
    {"Bats", 1, 0, nullptr},
    {"Snake_Chase_Mouse", 4, 1, "SFX_SnakeHiss"},
    {"Mouse_Eat", 4, 1, "SFX_MouseEats"},
    {"MouseHoleIdle", 2, 0, "SFX_MouseAtHole"},
    {"Tablet", 1, 0, nullptr},
    {"Door", 1, 0, nullptr},
};

// Each name becomes a 600 ms tone at "Audio/Dialogue/<name>.ogg".
const char* const kRgClips[] = {
    "KVNA0946",  "KVHR0307", "KVHR0170", "KVHR0171", "KVHR0172",  "KVHR0173", "KVHR0174", "KVNA0951",
    "KVHR0176",  "KVNA0952", "KVHR0178", "KVHR0180", "KVHR0182",  "KVHR0183", "KVHR0184", "KVHR0185",
    "KVNA0953",  "KVHR0186", "KVHR0187", "KVHR0188", "KVHR0189",  "KVHR0190", "KVHR0191", "KVNA1042",
    "KVHR0308",  "KVHR0193", "KVNA0954", "KVHR0196", "KVNA0955",  "KVNA0956", "KVHR0202", "KVNA0957",
    "KVHR0204",  "KVHR0205", "KVNA0428", "KVHR0209", "KVHR0210",  "KVHR0211", "KVHR0212", "KVHR0213",
    "KVHR0213b", "KVNA0929", "KVHR0215", "KVHR0216", "KVNA1022",  "KVNA0953b", "KVNA0953c",
};
// Each name becomes a 250 ms tone at "Audio/SFX/<name>.ogg"; a file that already exists is kept as
// it is.
const char* const kRgSounds[] = {
    "SFX_CreepyHoverLoop", "SFX_MultiBatsFlaps", "SFX_BearAgrees",     "SFX_BearRoar",       "SFX_BatFlaps",
    "SFX_LoudClick",       "SFX_StonewallLifts", "SFX_BarrelBreaks",   "SFX_MouseEats",      "SFX_MouseAtHole",
    "SFX_MouseSeesFood",   "SFX_MouseSqueak",    "SFX_SnakeHiss",      "SFX_SandTileBreaks", "SFX_GrumvaldLoud",
    "SFX_WispRub",         "SFX_GrumvaldLouder", "SFX_MumGrumvald",    "SFX_BadBearBreathLoop",
};

using RgAttrs = std::vector<content::LevelAttribute>;

content::LevelEntry RgEntry(char const* element, char const* id, char const* style, int x, int y, RgAttrs attrs)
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

// The style is written out as "InteractivesZone4" so these props draw from the animation the first
// half writes; "name" holds the idle, or else the id.
content::LevelEntry RgProp(char const* id, int x, int y, char const* idle = nullptr)
{
    return RgEntry("AdventureInteractable", id, "InteractivesZone4", x, y,
                   {{LevelHash("name"), static_cast<int32_t>(LevelHash(idle != nullptr ? idle : id))}});
}

// A doorway of 60 x 80 to area `to` (from 1).
content::LevelEntry RgDoorway(char const* id, int x, int y, int to, char const* spawn)
{
    // Unlike the first half's doors, y is given and "wt" is always 0; `to` counts from 1, so 3
    // leads to area index 2 and 9 to area index 8.
    return RgEntry("Transition", id, nullptr, x, y,
                   {{LevelHash("width"), 60},
                    {LevelHash("height"), 80},
                    {LevelHash("type"), 0},
                    {LevelHash("wt"), 0},
                    {LevelHash("arena"), to},
                    {LevelHash("sp"), static_cast<int32_t>(LevelHash(spawn))},
                    {LevelHash("sparkles"), 1}});
}

content::LevelEntry RgMumBear(int x, int y)
{
    // Element, id and style are all "MumBear", and the only attribute is the hashed "id".
    return RgEntry("MumBear", "MumBear", "MumBear", x, y, {});
}

} // namespace

void AddZoneFourRegaliaSequences(content::TileAnimDesc& props)
{
    // Uses the same 64 x 80 canvas, points and rectangles as the first half's description, so the
    // appended sequences share the other props' frame.
    content::PlaceholderAnimDesc extra{"InteractivesZone4", {}, 64, 80, {"Origin"}, {"Hotspot0"}, {},
                                       {{"WalkTo0", -28, 76}, {"WalkTo1", 92, 76}, {"RockPt", 32, 110},
                                        {"Target", 32, 24}}};
    for (RgSeq const& s : kRgSequences)
        extra.sequences.push_back({s.name, s.frames});
    content::TileAnimDesc const more = content::PlaceholderAnim::Describe(extra);
    uint32_t const soundFx = LevelHash("SoundFX");
    // Each sequence is copied, gains a marker series if its row names a sound, and is appended;
    // "Snake_Chase_Mouse" (4 frames) gets {0, hash of SFX_SnakeHiss, 0, 0}.
    for (content::AnimSequence seq : more.sequences) {
        for (RgSeq const& s : kRgSequences) {
            if (seq.name != LevelHash(s.name) || s.sound == nullptr)
                continue;
            std::vector<uint32_t> values(seq.frames.size(), 0);
            values[s.markerFrame] = LevelHash(s.sound);
            seq.markers.push_back({soundFx, values});
        }
        // Every sequence is appended, in table order, after those already in `props`, whether or
        // not it has a marker.
        props.sequences.push_back(seq);
    }
}

// `right` is ignored and positions are offsets from `left`; areas not listed add nothing.
void AddZoneFourRegaliaObjects(int area, int left, int, std::vector<content::LevelEntry>& out)
{
    int const x = left;
    switch (area) {
    case 0:
        out.push_back(RgMumBear(x + 110, 420));
        break;
    case 2:
        out.push_back(RgProp("Door", x + 260, 230));
        break;
    case 3:
        // Arena 3 is area index 2, where the "Door" prop stands.
        out.push_back(RgDoorway("SnakeRoomEntrance", x + 200, 300, 3, "Tamsra_2"));
        out.push_back(RgProp("Bats", x + 340, 220));
        break;
    case 7:
        // Arena 9 is area index 8, which holds the tablet and the second MumBear.
        out.push_back(RgDoorway("TabletRoomEntrance", x + 60, 230, 9, "Tamsra_0"));
        break;
    case 8:
        out.push_back(RgProp("Tablet", x + 220, 300));
        out.push_back(RgMumBear(x + 420, 400));
        break;
    default:
        break;
    }
}

bool WriteZoneFourRegaliaContent(const std::string& dir, std::string& error)
{
    const uint32_t rate = 16000;
    // Starts from 520 Hz in steps of 7, so the first clip plays at 527 Hz; as in the first half,
    // `hz` steps even when a file is skipped.
    double hz = 520.0;
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 7.0;
        if (std::filesystem::exists(dir + "/" + path))
            return true;
        if (content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate))
            return true;
        error = "cannot write " + dir + "/" + path;
        return false;
    };
    for (const char* clip : kRgClips)
        if (!write(std::string("Audio/Dialogue/") + clip + ".ogg", 600))
            return false;
    for (const char* sound : kRgSounds)
        if (!write(std::string("Audio/SFX/") + sound + ".ogg", 250))
            return false;
    return true;
}

} // namespace mktitle
