/*
 * Builds the sandbox's content: two labelled characters, the movers' art, the level text and four
 * short sound effects. Character turns a placeholder description into a tile animation and fills
 * its marker series from per-sequence value lists. SandboxLevelText lays out walls, platforms, a
 * ladder and the entries in the global arena, lets AddMoverArea extend them, and only then adds
 * the arena. WriteExtrasSandbox writes the characters, the mover art, the level file and the
 * effects in that order, and returns false with error set at the first failure.
 */
#include "tests/support/mktitle/ExtrasSandboxArt.h"

#include <cstdint>
#include <vector>

#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TileAnimWriter.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/mktitle/ExtrasMoverArt.h"

namespace mktitle {

namespace {

// Sample rate of the effects. For example, 16000 / 12 gives 1333 frames, about 83 ms.
const int kSandboxAudioRate = 16000;
const uint16_t kCharacterWidth = 24;
const uint16_t kCharacterHeight = 40;

// Marker values per frame of one sequence; sequences not listed carry none.
struct SequenceMarkers {
    const char* sequence;
    // Values for the SoundFX series, frame by frame.
    std::vector<uint32_t> soundFx;
    // Values for every other marker series, which here means StateMarkers.
    std::vector<uint32_t> stateMarkers;
};

content::TileAnimDesc Character(const char* name, std::vector<SequenceMarkers> const& markers, bool head)
{
    content::PlaceholderAnimDesc desc;
    desc.name = name;
    desc.sequences = {{"Idle", 2}, {"Walk", 4}, {"Jump", 2}, {"Climb", 2}};
    desc.width = kCharacterWidth;
    desc.height = kCharacterHeight;
    desc.points = {"Feet"};
    desc.rects = {"Collision"};
    desc.markers = {"SoundFX", "StateMarkers"};
    // Puts the head 4 pixels right of centre near the top: (16, 4) on the 24 x 40 frame.
    if (head)
        desc.placedPoints = {{"Head", int16_t(kCharacterWidth / 2 + 4), 4}};
    content::TileAnimDesc anim = content::PlaceholderAnim::Describe(desc);
    uint32_t const soundFx = content::LevelHash("SoundFX");
    for (content::AnimSequence& seq : anim.sequences) {
        SequenceMarkers const* values = nullptr;
        // Sequences match by the hash of their name. If a name is listed twice, the later entry
        // wins.
        for (SequenceMarkers const& m : markers) {
            if (content::LevelHash(m.sequence) == seq.name)
                values = &m;
        }
        for (content::AnimMarkerSeries& series : seq.markers) {
            std::vector<uint32_t> const* wanted =
                values == nullptr ? nullptr : (series.type == soundFx ? &values->soundFx : &values->stateMarkers);
            // Each series is reset to one 0 per frame before copying. A list shorter than the
            // sequence leaves its last frames at 0, and a longer list is cut off.
            series.values.assign(seq.frames.size(), 0);
            for (size_t f = 0; wanted != nullptr && f < wanted->size() && f < series.values.size(); ++f)
                series.values[f] = (*wanted)[f];
        }
    }
    return anim;
}

content::LevelWall Shapes(const char* pool, std::vector<std::vector<content::LevelPoint>> const& boxes)
{
    content::LevelWall wall;
    wall.name = pool;
    wall.shapes = boxes;
    return wall;
}

// Corners in the order top-left, top-right, bottom-right, bottom-left, with y growing downward.
std::vector<content::LevelPoint> Box(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// A 480 x 272 room: the hero starts at the left, a one-way platform low enough to
// jump through, a second one higher up, a ladder up to a ledge where the region guard
// stands, and the ray guard on the high platform.
std::string SandboxLevelText()
{
    content::LevelArena global;
    global.name = "Global";
    global.left = 0;
    global.top = 0;
    global.right = 480;
    global.bottom = 272;
    // Attributes are pairs of a hashed key and a value.
    uint32_t const dir = content::LevelHash("dir");
    uint32_t const sight = content::LevelHash("sight");
    // The hero stands on the floor's top edge at y 240. Both guards share one animation and differ
    // only in position and the sight value.
    global.entries.push_back({content::LevelHash("SandboxHero"), "Hero", 0, 40, 240, {{dir, 1}}});
    global.entries.push_back({content::LevelHash("SandboxGuard"), "RegionGuard", 0, 455, 120, {{dir, 0}, {sight, 0}}});
    global.entries.push_back({content::LevelHash("SandboxGuard"), "RayGuard", 0, 235, 160, {{dir, 0}, {sight, 1}}});

    content::LevelWriter level;
    // A floor across the bottom 32 pixels and 8-pixel walls at both sides.
    level.AddElement(content::LevelElements::kWallId,
                     content::LevelElements::WallText(
                         Shapes("Wall", {Box(0, 240, 480, 272), Box(0, 0, 8, 240), Box(472, 0, 480, 240)})));
    level.AddElement(content::LevelElements::kWallId,
                     content::LevelElements::WallText(
                         Shapes("passthroughPlatform", {Box(110, 200, 190, 208), Box(200, 160, 270, 168)})));
    // The ladder runs from the floor at 240 up to 112, 8 pixels above the high platform's top at
    // 120.
    level.AddElement(content::LevelElements::kWallId,
                     content::LevelElements::WallText(Shapes("Ladder", {Box(320, 112, 340, 240)})));
    level.AddElement(content::LevelElements::kWallId,
                     content::LevelElements::WallText(Shapes("Platform", {Box(346, 120, 472, 128)})));
    // The small agents: a quiet looping ambient started by its own attributes, a bell
    // whose "play" comes before its "fname" (so it stays silent), a trigger volume
    // whose attributes are all ignored, and a widget entry that makes no agent.
    uint32_t const fname = content::LevelHash("fname");
    uint32_t const play = content::LevelHash("play");
    global.entries.push_back({content::LevelHash("Sound"), "Ambient", 0, 0, 0,
                              {{fname, 0}, {content::LevelHash("loop"), 1}, {content::LevelHash("vol"), 40}, {play, 0}}});
    global.entries.push_back({content::LevelHash("Sound"), "Bell", 0, 0, 0, {{play, 0}, {fname, 1}}});
    global.entries.push_back({content::LevelHash("VolumeTrigger"), "Trigger", 0, 300, 220,
                              {{content::LevelHash("width"), 32},
                               {content::LevelHash("height"), 16},
                               {content::LevelHash("enable"), 0}}});
    global.entries.push_back({content::LevelHash("Widget"), "Widget", 0, 120, 220, {}});
    // Keep this order in step with the fname values 0 and 1 given to Ambient and Bell above.
    level.AddStringTable({"SandboxAmbient", "SandboxBell"});
    // Must come before AddArena, since it pushes its entries into global and widens it to x 800;
    // they need to be in the arena when it is added.
    AddMoverArea(level, global);
    level.AddArena(global, true);
    return level.Text();
}

} // namespace

bool WriteExtrasSandbox(const std::string& dir, std::string& error)
{
    // The hero steps on the second and fourth walk frames and hears a rung on the
    // second climb frame.
    content::TileAnimDesc const hero =
        Character("SandboxHero", {{"Walk", {0, 1, 0, 2}, {}}, {"Climb", {}, {0, 3}}}, true);
    content::TileAnimDesc const guard = Character("SandboxGuard", {}, false);
    if (!content::TileAnimWriter::Write(dir + "/AnimData", "SandboxHero", hero) ||
        !content::TileAnimWriter::Write(dir + "/AnimData", "SandboxGuard", guard)) {
        error = "cannot write the sandbox's characters";
        return false;
    }
    if (!WriteMoverArt(dir, error))
        return false;
    std::string const level = dir + "/Levels/Extras_Sandbox.fun";
    if (!content::WriteText(level, SandboxLevelText())) {
        error = "cannot write " + level;
        return false;
    }
    // Ambient lasts one second (16000 frames), the bell a third of a second (5333 frames), and the
    // step and rung a twelfth of a second (1333 frames) each.
    struct Effect {
        const char* name;
        double hz;
        uint32_t frames;
    } const effects[] = {{"SandboxStep", 520.0, kSandboxAudioRate / 12},
                         {"SandboxRung", 880.0, kSandboxAudioRate / 12},
                         {"SandboxAmbient", 196.0, kSandboxAudioRate},
                         {"SandboxBell", 1320.0, kSandboxAudioRate / 3}};
    for (Effect const& e : effects) {
        std::string const path = dir + "/Audio/SFX/" + e.name + ".wav";
        uint32_t const frames = e.frames;
        // Written as mono PCM WAV under Audio/SFX, unlike the Ogg clips of the menus.
        if (!content::WriteFile(path, content::MakePcmWav(content::Tone(frames, kSandboxAudioRate, e.hz), 1,
                                                          kSandboxAudioRate))) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
