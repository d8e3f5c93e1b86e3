#include "tests/support/mktitle/RidingArt.h"

#include <cstdio>
#include <set>
#include <string>

#include "tests/support/content/OggWriter.h"
#include "tests/support/mktitle/TitleAudio.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::AnimPoint;
using content::AnimRect;
using content::PlacedPoint;
using content::PlacedRect;

const int kAudioRate = 16000;

// The runner's frame: its feet ("Origin") at (48, 79); the collision box reaches 39
// pixels below them, onto the ground box that starts 35 pixels under the feet.
const int16_t kBearWidth = 96, kBearHeight = 120;
const AnimRect kStanding{16, 30, 80, 118};
// In the air the runner tucks in: a narrower box, so that a well-timed jump clears a
// log or a rock (whose boxes are low and narrow) at the default speed.
const AnimRect kTucked{36, 30, 60, 118};

const char* const kBearSequences[] = {"Idle", "StartRunning", "Running", "Jump", "Stumble", "Recover"};

std::vector<PlacedRect> BearCollision()
{
    std::vector<PlacedRect> rects;
    for (char const* s : kBearSequences)
        rects.push_back({"Collision", {std::string(s) == "Jump" ? kTucked : kStanding}, s});
    return rects;
}

// The feet stand still but in "Jump": there the frame's "Origin" sinks into the frame,
// so the whole frame and its collision box rise off the ground, about 70 pixels up in
// the middle frames, and come down again.
std::vector<PlacedPoint> BearOrigin()
{
    std::vector<PlacedPoint> points;
    for (char const* s : kBearSequences) {
        PlacedPoint origin{"Origin", 48, 79};
        origin.sequence = s;
        if (std::string(s) == "Jump")
            for (int16_t rise : {0, 24, 48, 70, 78, 70, 48, 24, 0})
                origin.frames.push_back(AnimPoint{48, int16_t(79 + rise)});
        points.push_back(origin);
    }
    return points;
}

std::vector<std::string> Clips()
{
    std::vector<std::string> clips;
    // The activity's dialogue table, in its order.
    char const* const dialogue[] = {
        "KVNAVS0089", "KVNAVS0090", "KVNAVS0091", "KVNAVS0092", "KVNAVS0093", "KVNAVS0094", "KVNAVS0095",
        "KVNAVS0096", "KVNAVS0097", "KVNAVS0098", "KVHRVS0099", "KVHRVS0100", "KVHRVS0101", "KVHRVS0009",
        "KVHRVS0103", "KVHRVS0104", "KVHRVS0105", "KVHRVS0106", "KVHRVS0107", "KVHRVS0108", "KVHRVS0109",
    };
    for (char const* id : dialogue)
        clips.push_back(std::string("Audio/Dialogue/") + id + ".ogg");
    // The tally's lines and the round's end without points.
    for (char const* id : {"KVNAVS0099", "KVNAVS0100", "KVNAVS0101", "KVNAVS0102", "KVNA0505", "KVNA0668", "KVNA0669"})
        clips.push_back(std::string("Audio/Dialogue/") + id + ".ogg");
    // Numbers as they end a phrase: 0 to 99, the hundreds, the thousands; then the
    // time's units.
    char id[32];
    for (int n = 0; n <= 108; ++n) {
        std::snprintf(id, sizeof id, "Audio/Dialogue/KVNA0%d.ogg", 669 + n);
        clips.push_back(id);
    }
    for (char c = 'b'; c <= 'e'; ++c)
        clips.push_back(std::string("Audio/Dialogue/KVNA0777") + c + ".ogg");
    for (char const* unit : {"KVNAVS0103", "KVNAVS0103b", "KVNAVS0104", "KVNAVS0104b", "KVNAVS0105", "KVNAVS0106"})
        clips.push_back(std::string("Audio/Dialogue/") + unit + ".ogg");
    for (char const* id : {"KVNAVS0107", "KVNAVS0108"})
        clips.push_back(std::string("Audio/Dialogue/") + id + ".ogg");
    for (char const* sfx : {"SFX_ImpactRide", "SFX_MumObstacle", "SFX_BearLanding", "SFX_Fanfare", "SFX_CharmCollect",
                            "SFX_WispCollect"})
        clips.push_back(std::string("Audio/SFX/") + sfx + ".ogg");
    return clips;
}

} // namespace

const std::vector<content::PlaceholderAnimDesc>& RidingAnimations()
{
    static const std::vector<content::PlaceholderAnimDesc> animations = [] {
        std::vector<content::PlaceholderAnimDesc> list;
        // Each tile's border and number show where one ends and the next begins.
        list.push_back({"A1_Background", {{"Idle", 3}}, 480, 272, {}, {}, {}, {}});
        // The display: its own top-left is "Origin"; the tablet and the handheld put it
        // at their own places inside what each shows, the jump button likewise.
        content::PlaceholderAnimDesc hud{"A1_HUD", {{"Idle", 1}, {"ProgressMeter", 10}}, 220, 44, {}, {}, {},
                                         {{"Origin", 0, 0},
                                          {"HudMoxa", 204, 4},
                                          {"HudQuillet", 172, 22},
                                          {"JumpMoxa", 430, 262},
                                          {"JumpQuillet", 360, 248},
                                          {"Timer", 55, 22},
                                          {"Score", 165, 22}}};
        list.push_back(hud);
        content::PlaceholderAnimDesc button{"A1_JumpButton", {{"Active", 1}, {"Trigger", 1}}, 56, 56, {"Origin"},
                                            {"Hotspot0"}, {}, {}};
        button.layerName = "Body";
        list.push_back(button);
        content::PlaceholderAnimDesc bear{"A1_Bear",
                                          {{"Idle", 2}, {"StartRunning", 4}, {"Running", 6}, {"Jump", 9}, {"Stumble", 6},
                                           {"Recover", 4}},
                                          kBearWidth, kBearHeight, {}, {}, {}, BearOrigin()};
        bear.placedRects = BearCollision();
        list.push_back(bear);
        // The field: logs and rocks lower than the runner's jump; the pickups small.
        content::PlaceholderAnimDesc obstacle{"A1_Obstacle", {{"Log", 1}, {"LogHit", 3}, {"Rock", 1}, {"RockHit", 3}},
                                              48, 32, {"Origin"}, {}, {}, {}};
        obstacle.placedRects = {{"Hotspot0", {AnimRect{12, 24, 36, 32}}}};
        list.push_back(obstacle);
        list.push_back({"A2_Wisps", {{"Wisp0", 2}, {"Wisp1", 2}, {"Wisp2", 2}}, 24, 24, {"Origin"}, {"Hotspot0"}, {}, {}});
        list.push_back({"A2_Charms",
                        {{"Charm0", 2}, {"Charm1", 2}, {"Charm2", 2}, {"Charm3", 2}, {"Charm4", 2}, {"Charm_Vanish", 3}},
                        24, 24, {"Origin"}, {"Hotspot0"}, {}, {}});
        list.push_back({"TallyScreen", {{"Idle", 1}, {"Idle2", 1}, {"Idle3", 1}}, 240, 140, {}, {}, {},
                        {{"Origin", 120, 70}, {"Score", 120, 96}}});
        return list;
    }();
    return animations;
}

bool WriteRidingAudio(const std::string& dir, std::string& error)
{
    // The title's own list already says some numbers and times: those stay its tones.
    std::set<std::string> written;
    for (TitleClip const& clip : TitleClips())
        written.insert(clip.path);
    double hz = 420.0;
    for (std::string const& path : Clips()) {
        hz += 3.0;
        if (written.count(path) != 0)
            continue;
        std::string const file = dir + "/" + path;
        // Effects short, voices a little longer.
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 400 : 700;
        uint32_t const frames = ms * kAudioRate / 1000;
        if (!content::WriteOgg(file, content::Tone(frames, kAudioRate, hz), 1, kAudioRate)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
