#include "tests/support/mktitle/WalkerPosesArt.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::PlaceholderAnim;
using content::PlaceholderAnimDesc;

const char* const kPoseSounds[] = {"SFX_TouchPositive", "SFX_ArrowReleased", "SFX_ArrowHit", "SFX_KeyHit"};
const char* const kPoseLines[] = {"KVNAVS0012"};
// Her frames: 64 x 80 with her "Origin" at the bottom centre.
const int kPoseW = 64, kPoseH = 80;

// Take poses: the hand ("Target") ahead of her on either side, its "Pick" reference
// 4 (low), 24 (middle) or 48 (high) pixels above it.
PlaceholderAnimDesc TakeArt()
{
    PlaceholderAnimDesc d;
    d.name = "TamsraTake";
    d.width = kPoseW;
    d.height = kPoseH;
    d.points = {"Origin"};
    struct Family {
        const char* stem;
        int handY, pickAbove;
    };
    Family const families[] = {{"TakeLow", 74, 4}, {"TakeMid", 50, 24}, {"TakeHigh", 26, 48}};
    for (Family const& f : families) {
        for (int n = 0; n < 2; ++n) {
            std::string const seq = f.stem + std::to_string(n);
            int const handX = n == 0 ? kPoseW + 6 : -6;
            d.sequences.push_back({seq, 6});
            d.placedPoints.push_back({"Target", int16_t(handX), int16_t(f.handY), {}, seq});
            d.placedPoints.push_back({"Pick", int16_t(handX), int16_t(f.handY - f.pickAbove), {}, seq});
        }
    }
    return d;
}

// Shoot poses Shoot0..Shoot4 aim ever higher ("Shoot" 0..40 pixels from "Target", which
// lies 160 pixels ahead); each releases its arrow on frame 1 and lands it on frame 4.
// Hit0..Hit4 are the arrow's landing.
PlaceholderAnimDesc ShootArt()
{
    PlaceholderAnimDesc d;
    d.name = "TamsraShoot";
    d.width = kPoseW;
    d.height = kPoseH;
    d.points = {"Origin"};
    d.markers = {"Arrows", "SoundFX"};
    for (int n = 0; n < 5; ++n) {
        std::string const seq = "Shoot" + std::to_string(n);
        d.sequences.push_back({seq, 6});
        d.placedPoints.push_back({"Target", int16_t(kPoseW / 2 + 160), 40, {}, seq});
        d.placedPoints.push_back({"Shoot", int16_t(kPoseW / 2 + 160), int16_t(40 + 10 * n), {}, seq});
    }
    for (int n = 0; n < 5; ++n)
        d.sequences.push_back({"Hit" + std::to_string(n), 4});
    return d;
}

content::TileAnimDesc ShootMarkers(PlaceholderAnimDesc const& art)
{
    content::TileAnimDesc anim = PlaceholderAnim::Describe(art);
    uint32_t const arrows = content::LevelHash("Arrows");
    uint32_t const hit = content::LevelHash("ArrowHit");
    uint32_t const released = content::LevelHash("SFX_ArrowReleased");
    for (content::AnimSequence& seq : anim.sequences) {
        bool const shoot = seq.frames.size() == 6;
        for (content::AnimMarkerSeries& m : seq.markers) {
            std::fill(m.values.begin(), m.values.end(), 0u);
            if (shoot && m.values.size() > 4)
                m.values[m.type == arrows ? 4 : 1] = m.type == arrows ? hit : released;
        }
    }
    return anim;
}

std::vector<PlaceholderAnimDesc> PoseAnimations()
{
    std::vector<PlaceholderAnimDesc> out;
    out.push_back(TakeArt());
    PlaceholderAnimDesc lips;
    lips.name = "TamsraLipFlap";
    lips.width = kPoseW;
    lips.height = kPoseH;
    lips.points = {"Origin"};
    for (int n = 0; n < 26; ++n)
        lips.sequences.push_back({"Lipflap" + std::to_string(n), 2});
    out.push_back(lips);
    // Over the middle of the screen, which both screens show.
    PlaceholderAnimDesc popUp;
    popUp.name = "QuestComplete";
    popUp.width = PlaceholderAnim::kLayoutWidth;
    popUp.height = PlaceholderAnim::kLayoutHeight;
    popUp.sequences = {{"Idle", 1, false, "Quest complete!"}};
    out.push_back(popUp);
    return out;
}

} // namespace

bool WriteWalkerPosesContent(const std::string& dir, std::string& error)
{
    for (PlaceholderAnimDesc const& d : PoseAnimations()) {
        if (!PlaceholderAnim::Write(dir + "/AnimData", d)) {
            error = "cannot write the animation " + d.name;
            return false;
        }
    }
    PlaceholderAnimDesc const shoot = ShootArt();
    if (!content::TileAnimWriter::Write(dir + "/AnimData", shoot.name, ShootMarkers(shoot))) {
        error = "cannot write the animation " + shoot.name;
        return false;
    }
    std::vector<std::string> paths;
    for (const char* sound : kPoseSounds)
        paths.push_back(dir + "/Audio/SFX/" + sound + ".ogg");
    for (const char* line : kPoseLines)
        paths.push_back(dir + "/Audio/Dialogue/" + line + ".ogg");
    const uint32_t rate = 16000;
    double hz = 910.0;
    for (std::string const& path : paths) {
        hz += 15.0;
        // Sounds other screens name keep the tone written for them.
        if (std::filesystem::exists(path))
            continue;
        uint32_t const ms = path.find("/Audio/SFX/") != std::string::npos ? 200 : 700;
        if (!content::WriteOgg(path, content::Tone(ms * rate / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
