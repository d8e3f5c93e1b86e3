// End-to-end: the riding activity in the real host under the manual clock, on both
// models, from a fresh save: the activities button, the riding button, the intro, the
// demonstration (the practice rock jumped, the practice charm taken), the ride with its
// taps timed to the field that the manual clock's seed makes (jumps over logs and rocks,
// wisps and charms taken, four stumbles), the first and second hint (the tablet's from its
// drawn Hint button), the round's end, the tally window, the play-again prompt and No
// back to the picker; then what the save and the usage log hold, the mix, and pixels of
// the demonstration, a jump, an arch, the tally, the prompt and the picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

size_t CountOf(std::string const& text, std::string const& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The peak of the mix's 16-bit samples (after the 44-byte header); -1 when unreadable.
int RidingMixPeak(std::string const& path, size_t& samples)
{
    std::ifstream in(path, std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44)
        return -1;
    int peak = 0;
    samples = (bytes.size() - 44) / 2;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        int16_t const v = static_cast<int16_t>(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
        peak = std::max(peak, v < 0 ? -int(v) : int(v));
    }
    return peak;
}

class RidingHostTest : public TitleRunTest {
protected:
    RidingHostTest() : TitleRunTest("riding-e2e") {}
};

TEST_F(RidingHostTest, ADemonstrationAndARideWithObstaclesToThePlayAgainPromptOnBothModels)
{
    struct Model {
        char const* name;
        int dx, dy;       // the handheld shows the middle of the layout
        int hudX, hudY;   // a point inside the display, clear of its labels
        int jumpX, jumpY; // inside the jump button
        int stylusX, stylusY; // inside the stylus of the first hint
        char const* overlay;
        char const* stylus;
    };
    Model const models[] = {
        {"tablet", 0, 0, 410, 40, 452, 256, 420, 230, "TrainingOverlay_Mox", "Stylus_Mox"},
        {"handheld", 80, 16, 378, 58, 382, 242, 340, 200, "TrainingOverlay", "Stylus"},
    };
    for (Model const& m : models) {
        SCOPED_TRACE(m.name);
        std::string const input = HostScript(std::string("riding-") + m.name + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + m.name)).string();
        std::string const root = (m_dir / (std::string("root-") + m.name)).string();
        std::string const wav = (m_dir / (std::string("mix-") + m.name + ".wav")).string();
        testsupport::HostRun r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --model " + m.name +
            " --clock manual --frames 5100 --input " + input + " --screenshots " + shots + " --audio-out " + wav +
            " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        // The way in, the demonstration, the ride with its hints and its stumbles, the
        // end with the tally, and the way out, in order.
        std::vector<std::string> const lines = {
            "Playing audio file: KVNA0012",
            "Load animation: M2_Background",
            "Playing audio file: KVHR0309",
            "Load animation: A1_Bear",
            "Name=A1",
            "***********A1QuestionManager::PlayInstructions***********",
            "m_bOnHintPress = 0",
            "Playing audio file: KVNAVS0089",
            "Playing audio file: KVNAVS0090",
            "Playing audio file: KVNAVS0091",
            "Jump at speed 180",
            "Playing audio file: SFX_BearLanding",
            "Playing audio file: KVNAVS0093",
            "Playing audio file: KVNAVS0096",
            "A1Scene::SendCharm() Charm sent",
            "Playing audio file: SFX_CharmCollect",
            "Playing audio file: KVNAVS0095",
            "Playing audio file: KVNAVS0098",
            "Level=[1],Sublevel=[1]",
            "Playing audio file: SFX_WispCollect",
            "Playing audio file: h_QUIL_HintButtonSfx_6",
            "Playing audio file: KVNAVS0107",
            "Playing audio file: SFX_ImpactRide",
            "Playing audio file: KVHRVS0107",
            "Playing audio file: SFX_MumObstacle",
            "Playing audio file: h_QUIL_HintButtonSfx_6",
            "Playing audio file: KVNAVS0108",
            "Playing audio file: h_QUIL_BadgeSfx_6",
            "Playing audio file: KVHRVS0109",
            "Playing audio file: KVNAVS0099",
            "Playing audio file: SFX_Fanfare",
            "Playing audio file: KVNAVS0100",
            "Playing audio file: KVNAVS0103",
            "Playing audio file: KVNAVS0106",
            "Playing audio file: KVNAVS0101",
            "Playing audio file: h_QUIL_PromptSfx_6",
            "Playing audio file: KVNA0667",
            "Playing audio file: h_QUIL_MenuSelectSfx_6",
            "Playing audio file: KVNA0028b",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        // Every tap in the ride a jump; four stumbles, the first remarked on; one
        // demonstration; the tally, so no line for a round without points.
        EXPECT_EQ(CountOf(r.output, "Jump at speed"), 40u);
        EXPECT_EQ(CountOf(r.output, "Playing audio file: SFX_ImpactRide"), 4u);
        EXPECT_EQ(CountOf(r.output, "PlayInstructions"), 1u);
        EXPECT_EQ(CountOf(r.output, "Playing audio file: KVHRVS0109"), 1u);
        // Each hint press, the device's key or the tablet's drawn button, clicks at once.
        EXPECT_EQ(CountOf(r.output, "Playing audio file: h_QUIL_DefaultClickSfx_6\n"
                                    "Playing audio file: h_QUIL_HintButtonSfx_6"),
                  2u);
        EXPECT_EQ(r.output.find("KVNA0505"), std::string::npos);
        EXPECT_GT(CountOf(r.output, "Playing audio file: SFX_WispCollect"), 10u);
        EXPECT_GT(CountOf(r.output, "Playing audio file: SFX_CharmCollect"), 10u);
        EXPECT_NE(r.output.find("ended by:    frame limit"), std::string::npos) << r.output;

        // The save: the demonstration byte cleared, the play time (the hints' pauses
        // not in it) and the score kept as bests, level and sublevel 1, badge 7; no
        // badge 11 (the time star needs 90 s).
        std::vector<uint8_t> const save = testsupport::ReadBytes(testsupport::FindSave(root));
        ASSERT_EQ(save.size(), 1888u) << r.output;
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA1ShowHowToPlay), 0u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA1BestTime), 92730u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA1BestScore), 1960u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kActivityLevel, 0), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kActivitySublevel, 0), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 7), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 11), 0u);

        // The ride keeps no activity records in the usage log, only the two hints.
        std::ifstream logFile(root + "/UsageLog.jsonl");
        std::string const log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find("\"TitleStart\""), std::string::npos) << log;
        EXPECT_EQ(CountOf(log, "\"HintRequest\""), 2u) << log;
        EXPECT_EQ(log.find("Activity"), std::string::npos) << log;

        // The mix: heard, not clipped, as long as the run.
        size_t samples = 0;
        int const peak = RidingMixPeak(wav, samples);
        EXPECT_GT(peak, 1000);
        EXPECT_LT(peak, 32767) << "not clipped";
        EXPECT_GT(samples, 2u * 32000u * 160u);

        // Pixels at layout points, shown by the model.
        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        auto at_ = [&](testsupport::Screenshot const& s, int x, int y) { return s.Rgb(x - m.dx, y - m.dy); };
        testsupport::Screenshot const demo = shot(1250), rock = shot(1270), jump = shot(1290), hint = shot(1920),
                                      arch = shot(3140), tally = shot(4600), prompt = shot(4880), picker = shot(5090);
        ASSERT_FALSE(demo.Empty() || rock.Empty() || jump.Empty() || hint.Empty() || arch.Empty() || tally.Empty() ||
                     prompt.Empty() || picker.Empty());
        // The demonstration: its banner along the top, the display and the button where
        // this model puts them.
        EXPECT_EQ(demo.Rgb(demo.width / 2, 4), testsupport::FillRgb(m.overlay));
        EXPECT_EQ(at_(demo, m.hudX, m.hudY), testsupport::FillRgb("A1_HUD"));
        EXPECT_EQ(at_(demo, m.jumpX, m.jumpY), testsupport::FillRgb("A1_JumpButton"));
        // The practice rock coming, then under the runner at the top of its jump.
        EXPECT_EQ(at_(rock, 255, 205), testsupport::FillRgb("A1_Obstacle"));
        EXPECT_EQ(at_(rock, 140, 40), testsupport::FillRgb("A1_Background"));
        EXPECT_EQ(at_(jump, 140, 40), testsupport::FillRgb("A1_Bear"));
        EXPECT_EQ(at_(jump, 135, 205), testsupport::FillRgb("A1_Obstacle"));
        // The first hint: the stylus over the jump button.
        EXPECT_EQ(at_(hint, m.stylusX, m.stylusY), testsupport::FillRgb(m.stylus));
        // An arch: wisp, charm, wisp, charm from the left, each higher toward the middle.
        EXPECT_EQ(at_(arch, 200, 122), testsupport::FillRgb("A2_Wisps"));
        EXPECT_EQ(at_(arch, 262, 102), testsupport::FillRgb("A2_Charms"));
        EXPECT_EQ(at_(arch, 323, 82), testsupport::FillRgb("A2_Wisps"));
        EXPECT_EQ(at_(arch, 380, 102), testsupport::FillRgb("A2_Charms"));
        EXPECT_EQ(at_(arch, 262, 122), testsupport::FillRgb("A1_Background"));
        EXPECT_EQ(at_(tally, 200, 190), testsupport::FillRgb("TallyScreen"));
        EXPECT_EQ(prompt.Rgb(prompt.width / 2, prompt.height - 20), testsupport::FillRgb("M5_Background"));
        EXPECT_EQ(picker.Rgb(picker.width / 2, picker.height - 20), testsupport::FillRgb("M2_Background"));
    }
}

} // namespace
