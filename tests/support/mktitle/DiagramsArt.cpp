#include "tests/support/mktitle/DiagramsArt.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "src/common/activity/minigames/a4/PTTObjects.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::PlaceholderAnimDesc;
using content::PlaceholderSequence;
using content::PlacedPoint;

const int kDiagramAudioRate = 16000;

PlacedPoint DiagramPoint(std::string const& name, int x, int y, std::string const& sequence = "")
{
    return PlacedPoint{name, static_cast<int16_t>(x), static_cast<int16_t>(y), {}, sequence};
}

PlaceholderAnimDesc Centred(std::string const& name, std::vector<PlaceholderSequence> sequences, int w, int h,
                            bool hotspot)
{
    PlaceholderAnimDesc d;
    d.name = name;
    d.sequences = std::move(sequences);
    d.width = static_cast<uint16_t>(w);
    d.height = static_cast<uint16_t>(h);
    d.placedPoints.push_back(DiagramPoint("Origin", w / 2, h / 2));
    if (hotspot)
        d.rects.push_back("Hotspot0");
    return d;
}

// The picture: one sequence per level with tails, its places and HUD spots.
PlaceholderAnimDesc DiagramPicture(uint32_t o)
{
    typedef DiagramLayout L;
    game::PTTObjectData const& one = game::PPT_L1[o];
    uint32_t const counts[2] = {game::PTTTailClipCount(one), game::PTTTailClipCount(game::PPT_L2[o])};
    std::vector<PlaceholderSequence> levels;
    for (int level = 1; level <= 2; ++level)
        if (level == 1 || counts[1] > 0)
            levels.push_back({"Level" + std::to_string(level), 1});
    PlaceholderAnimDesc d = Centred(std::string("A4_") + one.name, levels, 480, 272, false);
    for (PlaceholderSequence const& s : levels) {
        int const n = static_cast<int>(counts[s.name == "Level1" ? 0 : 1]);
        for (int k = 0; k < n; ++k) {
            std::string const tail = "Tail" + std::to_string(k + 1);
            d.placedPoints.push_back(DiagramPoint(tail + "_Place", L::PlaceX(k, n), L::PlaceY(k), s.name));
            d.placedPoints.push_back(DiagramPoint(tail + "_Hud", L::HudX(k, n), L::kHudY, s.name));
        }
    }
    return d;
}

// The tails: a frame per tail in every label sequence, numbered by the placeholder.
PlaceholderAnimDesc DiagramTails(uint32_t o)
{
    game::PTTObjectData const& one = game::PPT_L1[o];
    uint16_t const n1 = static_cast<uint16_t>(game::PTTTailClipCount(one));
    uint16_t const n2 = static_cast<uint16_t>(game::PTTTailClipCount(game::PPT_L2[o]));
    std::vector<std::string> names = {"Level1", "Level2"};
    if (o == game::PTTObjects::eFlower)
        names.push_back("Level1_UK");
    if (o == game::PTTObjects::eLadybug) {
        names.push_back("Level1_UK");
        names.push_back("Level2_UK");
    }
    std::vector<PlaceholderSequence> sequences;
    for (std::string const& name : names) {
        uint16_t n = name.compare(0, 6, "Level1") == 0 ? n1 : n2;
        if (n == 0)
            n = n1;
        sequences.push_back({name, n});
        sequences.push_back({name + "_Highlight", n});
    }
    return Centred(std::string("A4_") + one.name + "_Tails", sequences, DiagramLayout::kTailWidth,
                   DiagramLayout::kTailHeight, true);
}

std::vector<PlaceholderAnimDesc> DiagramAnimations()
{
    typedef DiagramLayout L;
    std::vector<PlaceholderAnimDesc> list;
    list.push_back(Centred("A4_Background", {{"Idle", 1}}, 480, 272, false));
    for (uint32_t o = 0; o < game::PTTObjects::eCount; ++o) {
        list.push_back(DiagramPicture(o));
        list.push_back(DiagramTails(o));
    }
    list.push_back(Centred("A4_Slot", {{"Label", 1}, {"Label_Highlight", 2}, {"Image", 1}, {"Image_Highlight", 2}},
                           L::kSlotWidth, L::kSlotHeight, true));
    // A sparkle ends on a clear frame, as the art that plays it once.
    list.push_back(Centred("A4_Sparkle", {{"Idle", 6, true}, {"Idle1", 8, true}}, 64, 64, false));
    PlaceholderAnimDesc htp = Centred("A4_HTP", {{"Idle", 1}}, 480, 272, false);
    htp.placedPoints.push_back(DiagramPoint("Tail1_Place", L::kHtpPlaceX, L::kHtpPlaceY));
    htp.placedPoints.push_back(DiagramPoint("Tail1_Hud", L::kHtpHudX, L::kHtpHudY));
    list.push_back(htp);
    list.push_back(Centred("A4_HTP_Tails", {{"Idle", 1}, {"Highlight", 1}}, L::kTailWidth, L::kTailHeight, true));
    return list;
}

std::vector<std::string> DiagramClips()
{
    std::set<std::string> voices;
    auto add = [&voices](game::PTTObjectData const& d) {
        for (char const* clip : {d.factVo, d.nameVo, d.tailVo[0], d.tailVo[1], d.tailVo[2], d.tailVo[3], d.tailVo[4]})
            if (clip[0] != '\0')
                voices.insert(clip);
    };
    for (uint32_t o = 0; o < game::PTTObjects::eCount; ++o) {
        add(game::PPT_L1[o]);
        add(game::PPT_L2[o]);
    }
    add(game::UK_Flower1);
    add(game::UK_LadyBug1);
    add(game::UK_LadyBug2);
    for (char const* id : {"KVNAVS0089", "KVNAVS0135", "KVNAVS0136", "KVNAVS0138", "KVNAVS0137", "KVNAVS0098",
                           "KVNAVS0093", "KVNAVS0034", "KVNAVS0179", "KVNAVS0181", "KVNAVS0182", "KVNAVS0183",
                           "KVNAVS0184", "KVNAVS0189", "KVNAVS0190", "KVNAVS0189b", "KVNAVS0190b", "KVNAVS0139",
                           "KVNAVS0142", "KVNA0527", "KVNA0524", "KVNAVS0143", "KVNA0528", "KVNA0058"})
        voices.insert(id);
    std::vector<std::string> paths;
    for (std::string const& v : voices)
        paths.push_back("Audio/Dialogue/" + v + ".ogg");
    for (char const* sfx : {"h_QUIL_LimitSfx_6", "h_QUIL_CorrectAnswerSfx_6", "h_QUIL_WrongAnswerSfx_6",
                            "h_QUIL_HintButtonSfx_6", "h_QUIL_DeadClickSfx_6", "SFX_PinTailSparkle", "SFX_PTTFanfare",
                            "SFX_PTTSnapback", "h_QUIL_DefaultClickSfx_6"})
        paths.push_back(std::string("Audio/SFX/") + sfx + ".ogg");
    paths.push_back("Audio/Music/MUS_MiniGame_PinTheTail.ogg");
    return paths;
}

} // namespace

bool WriteDiagramsArt(const std::string& dir, std::string& error)
{
    for (PlaceholderAnimDesc const& desc : DiagramAnimations()) {
        if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
            error = "cannot write the animation " + desc.name;
            return false;
        }
    }
    double hz = 1500.0;
    for (std::string const& path : DiagramClips()) {
        hz += 5.0;
        std::string const file = dir + "/" + path;
        // Clips another list wrote keep their tone.
        if (std::filesystem::exists(file))
            continue;
        uint32_t const ms = path.compare(0, 15, "Audio/Dialogue/") == 0 ? 400 : 250;
        uint32_t const frames = ms * kDiagramAudioRate / 1000;
        if (!content::WriteOgg(file, content::Tone(frames, kDiagramAudioRate, hz), 1, kDiagramAudioRate)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
