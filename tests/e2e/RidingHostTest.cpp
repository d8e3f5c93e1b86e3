// End-to-end: the riding activity in the real host under the manual clock, on both
// models, from a fresh save: the activities button, the riding button, the intro, the
// ride with ten taps (each a jump and its landing), the round's end at 90 s, the ride
// off, the play-again prompt and No back to the picker; then what the save and the
// usage log hold, and pixels of the display, a jump and the prompt.
#include <gtest/gtest.h>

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
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace fs = std::filesystem;

namespace {

// An animation's fill as the screen shows it: 5-bit channels widened to 8.
uint32_t Rgb(char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return uint32_t(v | v >> 5); };
    return (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
}

uint32_t U32At(std::string const& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

size_t CountOf(std::string const& text, std::string const& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class RidingHostTest : public TitleRunTest {
protected:
    RidingHostTest() : TitleRunTest("riding-e2e") {}
};

TEST_F(RidingHostTest, ARideFromTheActivityPickerToThePlayAgainPromptOnBothModels)
{
    struct Model {
        char const* name;
        int dx, dy;     // the handheld shows the middle of the layout
        int hudX, hudY; // a point inside the display, clear of its labels
        int jumpX, jumpY; // inside the jump button
    };
    Model const models[] = {{"tablet", 0, 0, 410, 40, 452, 256}, {"handheld", 80, 16, 378, 58, 382, 242}};
    for (Model const& m : models) {
        SCOPED_TRACE(m.name);
        std::string const input = std::string(SOURCE_DIR) + "/tests/host/riding-" + m.name + ".txt";
        std::string const shots = (m_dir / (std::string("shots-") + m.name)).string();
        std::string const root = (m_dir / (std::string("root-") + m.name)).string();
        testsupport::HostRun r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --model " + m.name +
            " --clock manual --frames 4200 --input " + input + " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        // The way in, the ride, its end and the way out, in order.
        std::vector<std::string> const lines = {
            "Playing audio file: KVNA0012",          "Load animation: M2_Background",
            "Playing audio file: SFX_GrumvaldsComing", "Playing audio file: KVHR0309",
            "Load animation: A1_Bear",               "Name=A1",
            "A1QuestionManager: no riding demonstration yet",
            "Level=[1],Sublevel=[1]",                "Playing audio file: MUS_MiniGame_Riding",
            "Jump at speed 180",                     "Playing audio file: SFX_BearLanding",
            "Playing audio file: h_QUIL_BadgeSfx_6", "Playing audio file: KVHRVS0109",
            "Playing audio file: KVNA0505",          "Playing audio file: h_QUIL_PromptSfx_6",
            "Playing audio file: KVNA0667",          "Playing audio file: h_QUIL_MenuSelectSfx_6",
            "Playing audio file: KVNA0028b",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        // Every tap a jump, every jump a landing; no tally without points.
        EXPECT_EQ(CountOf(r.output, "Jump at speed"), 10u);
        EXPECT_EQ(CountOf(r.output, "Playing audio file: SFX_BearLanding"), 10u);
        EXPECT_EQ(CountOf(r.output, "Playing audio file: KVHRVS0109"), 1u);
        EXPECT_EQ(r.output.find("KVNAVS0099"), std::string::npos);
        EXPECT_NE(r.output.find("ended by:    frame limit"), std::string::npos) << r.output;

        // The save: the demonstration byte cleared, the play time kept as the best
        // time, no best score, level and sublevel 1, badge 7.
        std::string save;
        for (fs::directory_entry const& e : fs::recursive_directory_iterator(root)) {
            if (e.path().filename() == "SaveGame.bin") {
                std::ifstream in(e.path(), std::ios::binary);
                save.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
        ASSERT_EQ(save.size(), 1888u) << r.output;
        EXPECT_EQ(save[316], 0);
        uint32_t const bestTime = U32At(save, 320);
        EXPECT_GE(bestTime, 89900u);
        EXPECT_LT(bestTime, 90000u) << "the play clock starts a frame after the round clock";
        EXPECT_EQ(U32At(save, 324), 0u);
        EXPECT_EQ(save[5], 1);
        EXPECT_EQ(save[13], 1);
        EXPECT_EQ(save[258 + 7], 1);
        EXPECT_EQ(save[258 + 11], 0);

        // The ride keeps no activity records in the usage log; the title's are there.
        std::ifstream logFile(root + "/UsageLog.jsonl");
        std::string const log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find("\"TitleStart\""), std::string::npos) << log;
        EXPECT_EQ(log.find("Activity"), std::string::npos) << log;

        // Pixels: the display and the button where this model puts them; the runner at
        // the top of its jump; the prompt.
        auto shot = [&](int frame) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            return testsupport::ReadScreenshot(shots + name);
        };
        testsupport::Screenshot const hud = shot(1250), jump = shot(1410), end = shot(3900), prompt = shot(4000);
        ASSERT_FALSE(hud.Empty() || jump.Empty() || end.Empty() || prompt.Empty());
        EXPECT_EQ(hud.Rgb(m.hudX - m.dx, m.hudY - m.dy), Rgb("A1_HUD"));
        EXPECT_EQ(hud.Rgb(m.jumpX - m.dx, m.jumpY - m.dy), Rgb("A1_JumpButton"));
        int const overX = 140 - m.dx, overY = 40 - m.dy; // above the standing runner
        EXPECT_EQ(hud.Rgb(overX, overY), Rgb("A1_Background"));
        EXPECT_EQ(jump.Rgb(overX, overY), Rgb("A1_Bear"));
        EXPECT_EQ(end.Rgb(m.hudX - m.dx, m.hudY - m.dy), Rgb("A1_HUD"));
        EXPECT_EQ(prompt.Rgb(prompt.width / 2, prompt.height - 20), Rgb("M5_Background"));
    }
}

} // namespace
