#include "tests/support/mktitle/ArcheryArt.h"

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"
#include "tests/support/mktitle/ActivityCutSceneArt.h"
#include "tests/support/mktitle/TitleAudio.h"

namespace mktitle {

namespace {

using content::AnimPoint;
using content::AnimRect;
using content::PlacedPoint;
using content::PlacedRect;

const int kArcheryAudioRate = 16000;

// The arrow points right: its tail ("Origin") at the left, its head ("Tip") at the
// right, the collision box around the head.
content::PlaceholderAnimDesc ArrowAnim()
{
    content::PlaceholderAnimDesc arrow{"A2_Arrow", {{"Idle", 1}, {"Hit", 1}}, 48, 8, {}, {}, {},
                                       {{"Origin", 0, 4}, {"Tip", 47, 4}, {"Pivot", 1, 4}}};
    arrow.placedRects = {{"Collision", {AnimRect{40, 1, 47, 7}}}};
    return arrow;
}

// Its board stands on a post; the board's middle is at this height in each sequence.
struct TargetHeight {
    char const* sequence;
    int16_t centre;
};
const TargetHeight kTargetHeights[] = {{"Idle", 100}, {"TargetMid", 70}, {"TargetHigh", 40}};

content::PlaceholderAnimDesc TargetAnim()
{
    content::PlaceholderAnimDesc target{"A2_Target", {{"Idle", 1}, {"TargetMid", 1}, {"TargetHigh", 1}}, 32, 128, {},
                                        {}, {}, {{"Origin", 16, 127}}};
    for (TargetHeight const& h : kTargetHeights) {
        int16_t const c = h.centre;
        for (PlacedPoint p : {PlacedPoint{"Top", 16, int16_t(c - 24)}, PlacedPoint{"Bottom", 16, int16_t(c + 24)},
                              PlacedPoint{"Center", 16, c}}) {
            p.sequence = h.sequence;
            target.placedPoints.push_back(p);
        }
        target.placedRects.push_back({"Bullseye", {AnimRect{10, int16_t(c - 4), 22, int16_t(c + 4)}}, h.sequence});
        target.placedRects.push_back({"Ring4", {AnimRect{8, int16_t(c - 10), 24, int16_t(c + 10)}}, h.sequence});
        target.placedRects.push_back({"Ring3", {AnimRect{6, int16_t(c - 16), 26, int16_t(c + 16)}}, h.sequence});
        target.placedRects.push_back({"Ring2", {AnimRect{4, int16_t(c - 22), 28, int16_t(c + 22)}}, h.sequence});
    }
    return target;
}

content::PlaceholderAnimDesc CharmAnim(char const* name)
{
    content::PlaceholderAnimDesc charm{name,
                                       {{"Charm0", 2}, {"Charm1", 2}, {"Charm2", 2}, {"Charm3", 2}, {"Charm4", 2},
                                        {"Charm_Vanish", 4, true}},
                                       24, 24, {}, {}, {}, {{"Origin", 12, 12}}};
    charm.placedRects = {{"Hotspot0", {AnimRect{2, 2, 22, 22}}}};
    return charm;
}

// The heroine: her body stands on "Origin"; the bow hand ("Arrow") is where the arrow
// and the bow's grip sit. The arm sequences are see-through (their first and last frames
// are clear and they are only ever held on the first), so the body, the bow, the arrow
// and the string read plainly.
content::PlaceholderAnimDesc HeroineAnim()
{
    content::PlaceholderAnimDesc body{"A2_Tamsra",
                                      {{"Idle", 4},
                                       {"Aim", 2},
                                       {"Shoot", 3},
                                       {"Reload", 6},
                                       {"LeftArm", 3, true},
                                       {"UpperArm", 3, true},
                                       {"LowerArm", 3, true},
                                       {"LipFlap0", 3},
                                       {"LipFlap1", 3},
                                       {"LipFlap2", 3}},
                                      40, 72, {}, {}, {},
                                      {{"Origin", 20, 71}, {"Shoulder", 22, 16}, {"Arrow", 36, 26}}};
    return body;
}

// The string down the left edge, the grip at the right; the bow is placed by the
// string's middle ("Origin" and "Arrow"), where the arrow's tail rests.
content::PlaceholderAnimDesc BowAnim()
{
    return {"A2_Bow", {{"Idle", 1}}, 14, 72, {}, {}, {},
            {{"Origin", 2, 36}, {"Top", 2, 1}, {"Arrow", 2, 36}, {"Bottom", 2, 70}}};
}

// The panel's own top-left is "Origin"; "ScoreMoxa" and "ScoreQuillet" are where the
// tablet and the handheld put it, "ForceMoxa" and "ForceQuillet" the force meter.
content::PlaceholderAnimDesc HudAnim()
{
    return {"A2_HUD", {{"Idle", 1}, {"ForceMeter", 16}}, 150, 36, {}, {}, {},
            {{"Origin", 0, 0},
             {"Score", 40, 18},
             {"Counter", 115, 18},
             {"ScoreMoxa", 320, 8},
             {"ForceMoxa", 10, 230},
             {"ScoreQuillet", 240, 22},
             {"ForceQuillet", 90, 212}}};
}

// The three places of the target stand on the ground, within a full pull's reach, and
// inside what the handheld shows.
content::PlaceholderAnimDesc BackgroundAnim()
{
    return {"A2_Background", {{"Forest", 1}, {"Castle", 1}, {"Ruins", 1}}, 480, 272, {}, {}, {},
            {{"Origin", 240, 136}, {"Target1", 290, 226}, {"Target2", 340, 226}, {"Target3", 385, 226}}};
}

std::vector<std::string> ArcheryClips()
{
    std::vector<std::string> clips;
    // The activity's dialogue table, in its order, then the lines of the round's end,
    // the pull-back hint and the tally.
    char const* const dialogue[] = {
        "KVNAVS0089", "KVNAVS0109", "KVNAVS0110", "KVNAVS0111",  "KVNAVS0093", "KVNAVS0112", "KVNAVS0095",
        "KVNAVS0113", "KVNAVS0114", "KVNAVS0114b", "KVNAVS0115", "KVNAVS0098", "KVHRVS0101", "KVHRVS0001",
        "KVHRVS0110", "KVHRVS0009", "KVHRVS0003", "KVHRVS0112",  "KVHRVS0113", "KVHRVS0114", "KVHRVS0115",
        "KVHRVS0116", "KVHRVS0117", "KVHR0311",   "KVHR0312",    "KVNAVS0116", "KVNAVS0117", "KVNA1056",
        "KVNA1057",   "KVNA1058",   "KVNA1059",   "KVNA1060",    "KVNA1061",   "KVNA1062",   "KVNA1063",
        "KVHRVS0118", "KVNA0505",   "KVNAVS0110b", "KVNA0506",   "KVNA0507",   "KVNAVS0099", "KVNA0668",
    };
    for (char const* id : dialogue)
        clips.push_back(std::string("Audio/Dialogue/") + id + ".ogg");
    for (char const* sfx : {"SFX_BowPullBack", "SFX_ArrowReleased", "SFX_ArchFanfareOne", "SFX_ArchFanfareTwo",
                            "SFX_ArchFanfareThree", "SFX_ArchFanfareFour", "h_QUIL_CorrectAnswerSfx_6",
                            "SFX_ArrowHit", "SFX_Bullseye", "SFX_ArrowGround", "SFX_ArrowMiss", "SFX_CharmCollect",
                            "SFX_FlyingCharm"})
        clips.push_back(std::string("Audio/SFX/") + sfx + ".ogg");
    return clips;
}

bool WriteArcheryAudio(const std::string& dir, std::string& error)
{
    std::set<std::string> written;
    for (TitleClip const& clip : TitleClips())
        written.insert(clip.path);
    double hz = 610.0;
    for (std::string const& path : ArcheryClips()) {
        hz += 7.0;
        std::string const file = dir + "/" + path;
        // Another list's clip (the riding tally's lines and numbers) keeps its tone.
        if (written.count(path) != 0 || std::filesystem::exists(file))
            continue;
        bool const fanfare = path.find("Fanfare") != std::string::npos;
        uint32_t const ms = fanfare ? 900 : path.compare(0, 10, "Audio/SFX/") == 0 ? 300 : 700;
        uint32_t const frames = ms * kArcheryAudioRate / 1000;
        if (!content::WriteOgg(file, content::Tone(frames, kArcheryAudioRate, hz), 1, kArcheryAudioRate)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

} // namespace

const std::vector<content::PlaceholderAnimDesc>& ArcheryAnimations()
{
    static const std::vector<content::PlaceholderAnimDesc> animations = [] {
        std::vector<content::PlaceholderAnimDesc> list;
        list.push_back(ArrowAnim());
        list.push_back({"A2_Guide", {{"Idle", 1}}, 6, 6, {}, {}, {}, {{"Origin", 3, 3}}});
        // "A2_Charms" itself is the riding art's (RidingArt.cpp), which both activities share.
        list.push_back(CharmAnim("A2_Charms_Red"));
        list.push_back(TargetAnim());
        list.push_back({"A2_Sparkle", {{"Idle", 6}}, 64, 40, {}, {}, {}, {{"Origin", 32, 20}}});
        list.push_back(BackgroundAnim());
        list.push_back(HudAnim());
        list.push_back(HeroineAnim());
        list.push_back({"A2_TamsraCloak", {{"Idle", 4}, {"Aim", 2}, {"Shoot", 3}, {"Reload", 6}}, 52, 64, {}, {}, {},
                        {{"Origin", 26, 63}}});
        list.push_back(BowAnim());
        list.push_back(ActivityCutSceneArt("A2_Outro"));
        list.push_back({"A2_NIS", {{"Idle", 1}}, 480, 272, {}, {}, {}, {{"Origin", 240, 136}}});
        return list;
    }();
    return animations;
}

bool WriteArcheryArt(const std::string& dir, std::string& error)
{
    for (content::PlaceholderAnimDesc const& desc : ArcheryAnimations()) {
        if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
            error = "cannot write the animation " + desc.name;
            return false;
        }
    }
    return WriteArcheryAudio(dir, error);
}

} // namespace mktitle
