// End-to-end: the real host boots the real module on the placeholder title. The boot
// shows the two logos and then the title card, each a scene of its own, Home ignored;
// then the main menu, with its music and, on a new save, its spoken tour; each of its
// buttons asks for its scene (refused where that scene is not built yet); the run ends
// with the save and the usage log written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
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
#include "tests/support/PlaceholderTitle.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;
using testsupport::FindInOrder;
using testsupport::HostRun;
using testsupport::ReadScreenshot;
using testsupport::RunHost;
using testsupport::Screenshot;

namespace {

// The colour at the middle of a screenshot as 0xRRGGBB; -1 when it cannot be read.
int64_t CentreColour(std::string const& path)
{
    Screenshot const p = ReadScreenshot(path);
    return p.Empty() ? -1 : int64_t(p.Rgb(p.width / 2, p.height / 2));
}

// Pixels of one line of the picture that are not the colour expected, as "(x,y)=colour".
std::string Strays(Screenshot const& p, int x0, int y0, int dx, int dy, int count, uint32_t colour)
{
    std::string strays;
    for (int i = 0, x = x0, y = y0; i < count; ++i, x += dx, y += dy)
        if (p.Rgb(x, y) != colour) {
            char text[48];
            std::snprintf(text, sizeof text, " (%d,%d)=%06x", x, y, static_cast<unsigned>(p.Rgb(x, y)));
            strays += text;
        }
    return strays;
}

// The colours the screen held steadily, in order: a colour counts once it shows in
// kSteady screenshots in a row (a fade changes the picture every frame).
std::vector<int64_t> SteadyColours(std::vector<int64_t> const& shots)
{
    int const kSteady = 4;
    std::vector<int64_t> steady;
    int run = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        run = i > 0 && shots[i] == shots[i - 1] ? run + 1 : 1;
        if (run == kSteady && shots[i] > 0x101010 && (steady.empty() || steady.back() != shots[i]))
            steady.push_back(shots[i]);
    }
    return steady;
}

class BootHostTest : public TitleRunTest {
protected:
    BootHostTest() : TitleRunTest("boot-e2e") {}
};

TEST_F(BootHostTest, BootsThroughTheLogosAndTheTitleCardToTheMainMenuOnBothModels)
{
    int const kFrames = 1400;
    int const kEvery = 5;
    // The main menu's buttons on the placeholder background (a point inside each), in
    // the order they are tried: the scenes later work builds come first, since a scene
    // that is reached ends the trial.
    struct Choice {
        int x, y;
        char const* line;
        uint32_t scene;
        char const* name;
        char const* background; // what the scene loads when it can be built
    };
    Choice const choices[] = {
        {310, 202, "KVNA0034b", 14, "AdventureLog", "Load animation: Journal"},
        {240, 110, "KVNA0034", 39, "Zone1Intro", "TapestryScene 39: NIS_Zone_1_Intro"},
        {330, 110, "KVNA0035", 31, "MicromodMenu", "Load animation: M4_Background"},
        {170, 202, "KVNA0062", 30, "BadgeMenu", "Load animation: M3_Background"},
        {150, 110, "KVNA0012", 29, "ActivityPicker", "Load animation: M2_Background"},
    };
    int const kTourEnd = 800;   // the tour has ended by then
    int const kChoiceEvery = 70; // a choice's sounds last about 1.4 s

    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const handheld = std::string(model) == "handheld";
        // The handheld shows the middle 320 x 240 of the layout.
        int const dx = handheld ? 80 : 0, dy = handheld ? 16 : 0;
        std::string const input = (m_dir / (std::string("input-") + model + ".txt")).string();
        {
            std::ofstream script(input);
            // Home on the title card: the boot's scenes ignore it.
            script << "400 button 0x100\n402 button 0\n";
            // A tap and a key during the tour: ignored.
            script << "600 touch " << 150 - dx << " " << 110 - dy << "\n602 release " << 150 - dx << " " << 110 - dy
                   << "\n610 button 0x10\n612 button 0\n";
            int frame = kTourEnd;
            for (Choice const& c : choices) {
                script << frame << " touch " << c.x - dx << " " << c.y - dy << "\n"
                       << frame + 2 << " release " << c.x - dx << " " << c.y - dy << "\n";
                frame += kChoiceEvery;
            }
            // The pad and A only click in the main menu.
            script << frame << " button 0x10\n" << frame + 2 << " button 0\n" << frame + 4 << " button 0x4\n"
                   << frame + 6 << " button 0\n";
        }
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        HostRun r = RunHost(HostProgram() + " --title " + m_title + " --model " + model +
                            " --clock manual --frames " + std::to_string(kFrames) + " --input " + input +
                            " --screenshots " + shots + " --screenshot-every " + std::to_string(kEvery) +
                            " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("ended by:    frame limit"), std::string::npos) << r.output;
        // The placeholder title holds everything the boot and the menus load.
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        // The scenes in the order of the boot's records; the boot plays no music, the
        // main menu starts its own; a new save hears the tour, every line in turn.
        std::vector<std::string> const boot = {
            "Load animation: OrbelleLogo", "Load animation: TumbrelLogo", "Load animation: GameTitleCard",
            "Playing audio file: KVNA0001", "Load animation: M1_Background", "Playing audio file: KVNA0006",
            "Playing audio file: KVNA0007", "Playing audio file: KVNA0008", "Playing audio file: KVNA0003",
            "Playing audio file: KVNA0004", "Playing audio file: KVNA0009",
        };
        std::vector<size_t> const at = FindInOrder(r.output, boot);
        for (size_t i = 0; i < boot.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << boot[i] << "\n" << r.output;
        size_t const music = r.output.find("Playing audio file: MUS_");
        ASSERT_NE(music, std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Playing audio file: MUS_Menu"), music) << r.output;
        EXPECT_GT(music, at[4]) << "no music before the main menu";
        EXPECT_EQ(r.output.find("exit prompt"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("cannot be created yet; scene 12 stays"), std::string::npos) << r.output;

        // Each choice: the selection sound, its line, then its scene, or the refusal
        // of a scene not built yet (the menu then takes the next choice).
        size_t from = at.back();
        bool left = false;
        uint32_t reached = 0;
        for (Choice const& c : choices) {
            SCOPED_TRACE(c.line);
            std::string const refusal =
                "scene " + std::to_string(c.scene) + " (" + c.name + ") cannot be created yet; scene 28 stays";
            std::vector<size_t> const steps =
                FindInOrder(r.output.substr(from), {"Playing audio file: h_QUIL_MenuSelectSfx_6",
                                                    std::string("Playing audio file: ") + c.line});
            ASSERT_NE(steps.back(), std::string::npos) << r.output;
            size_t const refused = r.output.find(refusal, from + steps.back());
            if (refused == std::string::npos) {
                EXPECT_NE(r.output.find(c.background, from + steps.back()), std::string::npos) << r.output;
                left = true;
                reached = c.scene;
                break;
            }
            from = refused;
        }
        // The tour's tap and A chose nothing: one selection sound per choice at most.
        size_t selections = 0;
        for (size_t p = r.output.find("h_QUIL_MenuSelectSfx_6"); p != std::string::npos;
             p = r.output.find("h_QUIL_MenuSelectSfx_6", p + 1))
            ++selections;
        EXPECT_LE(selections, std::size(choices));
        // A tapestry seen for the first time ignores the pad and A, without a click; so
        // does the journal, which answers only touches, Hint and B.
        bool const tapestry = reached == 39;
        if (!tapestry && reached != 14) {
            EXPECT_NE(r.output.find("Playing audio file: h_QUIL_DefaultClickSfx_6", from), std::string::npos)
                << r.output;
        }

        // Four scenes, each its own picture, the main menu last and still up at the end,
        // unless a choice reached a built scene: that one is then the fifth and last (a
        // tapestry shows several pictures as its camera glides).
        std::vector<int64_t> colours;
        for (int frame = 0; frame < kFrames; frame += kEvery) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            colours.push_back(CentreColour(shots + name));
        }
        std::vector<int64_t> const steady = SteadyColours(colours);
        size_t const scenes = left ? 5u : 4u;
        if (tapestry) {
            ASSERT_GE(steady.size(), scenes) << r.output;
        } else {
            ASSERT_EQ(steady.size(), scenes) << r.output;
        }
        for (size_t i = 0; i < (tapestry ? scenes - 1 : steady.size()); ++i)
            for (size_t j = i + 1; j < steady.size(); ++j)
                EXPECT_NE(steady[i], steady[j]) << i << " " << j;
        EXPECT_EQ(CentreColour(shots + "/last.png"), steady.back());

        // The main menu during the tour, drawn to every edge. The tablet shows the whole
        // layout: its one-pixel black frame on the left (below the home button) and at the
        // bottom, the background on the rows just above. The handheld shows its middle:
        // the background at every edge. Tiles packed far right in the menu's atlas once
        // lost their left column, and the bottom rows once stayed undrawn.
        {
            Screenshot const menu = ReadScreenshot(shots + "/frame-000600.png");
            ASSERT_FALSE(menu.Empty());
            uint32_t const background = 0x39c6ad, frame = 0x000000;
            int const w = menu.width, h = menu.height;
            if (handheld) {
                ASSERT_EQ(w, 320);
                EXPECT_EQ(Strays(menu, 0, 0, 0, 1, h, background), "") << "left edge";
                EXPECT_EQ(Strays(menu, w - 1, 0, 0, 1, h, background), "") << "right edge";
                EXPECT_EQ(Strays(menu, 0, h - 1, 1, 0, w, background), "") << "bottom row";
            } else {
                ASSERT_EQ(w, 480);
                EXPECT_EQ(Strays(menu, 0, 48, 0, 1, h - 48, frame), "") << "left edge";
                EXPECT_EQ(Strays(menu, 0, h - 1, 1, 0, w, frame), "") << "bottom row";
                for (int y = 256; y < h - 1; ++y)
                    EXPECT_EQ(Strays(menu, 1, y, 1, 0, w - 2, background), "") << "row " << y;
            }
        }

        // Exit wrote the save and closed the title's usage-log scope.
        bool saved = false;
        for (fs::directory_entry const& e : fs::recursive_directory_iterator(root))
            saved = saved || (e.path().filename() == "SaveGame.bin" && fs::file_size(e.path()) == 1888u);
        EXPECT_TRUE(saved) << r.output;
        EXPECT_NE(r.output.find("log records: 2"), std::string::npos) << r.output;
    }
}

} // namespace
