#include "tests/support/mktitle/ArcheryArt.h"

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"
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
                                       {{"Origin", 0, 4}, {"Tip", 47, 4}, {"Pivot", 24, 4}}};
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

std::vector<std::string> ArcheryClips()
{
    std::vector<std::string> clips;
    for (char const* id : {"KVNAVS0093", "KVNAVS0095", "KVNA0506", "KVNA0507", "KVNAVS0099", "KVNA0668"})
        clips.push_back(std::string("Audio/Dialogue/") + id + ".ogg");
    for (char const* sfx : {"SFX_BowPullBack", "SFX_ArrowReleased", "SFX_ArchFanfareOne", "SFX_ArchFanfareTwo",
                            "SFX_ArchFanfareThree", "SFX_ArchFanfareFour"})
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
