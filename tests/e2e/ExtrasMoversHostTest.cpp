// End-to-end: the sandbox's movers' area under the real host, on both models, driven by
// tests/host/extras-movers.txt under the manual clock for 20 s of frames: each of the
// four movers does its part, and the area's marks are on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace {

// Pixels of one colour (within 12 a channel) in a screenshot; -1 when unreadable.
int CountMoverColour(std::string const& path, uint32_t rgb)
{
    testsupport::Screenshot const shot = testsupport::ReadScreenshot(path);
    if (shot.Empty())
        return -1;
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            uint8_t const* p = shot.At(x, y);
            int const want[3] = {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int(p[c]) - want[c]) <= 12;
            n += near ? 1 : 0;
        }
    return n;
}

class ExtrasMoversHostTest : public TitleRunTest {
protected:
    ExtrasMoversHostTest() : TitleRunTest("movers-e2e") {}
};

TEST_F(ExtrasMoversHostTest, EachMoverDoesItsPartOnBothModels)
{
    int const kFrames = 1220; // a little over 20 s of the sandbox's 60 frames a second
    int const kEvery = 120;
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = HostScript("extras-movers.txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --module " +
            testsupport::BuiltPath("tests/ExtrasSandboxApp.so") + " --model " + model + " --clock manual --frames " +
            std::to_string(kFrames) + " --input " + input + " --screenshots " + shots + " --screenshot-every " +
            std::to_string(kEvery) + " --data " + (m_dir / "root").string());
        ASSERT_EQ(r.status, 0) << r.output;

        std::vector<std::string> const lines = {
            "SandboxMovers: wanderer flier way walker follower",
            "SandboxScene: showing area 1",
            "SandboxMovers: the wanderer turns left at x",
            "SandboxMovers: the wanderer turns right at x",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        EXPECT_NE(r.output.find("turns left at x 58"), std::string::npos) << "at the shelf's ledge (x 600)\n" << r.output;
        EXPECT_NE(r.output.find("(a wall)"), std::string::npos) << r.output;
        // The last way point is (700, 240), reached within 2.0.
        std::smatch arrived;
        std::regex const arrival("the way walker arrived at \\((-?[0-9]+), (-?[0-9]+)\\)");
        ASSERT_TRUE(std::regex_search(r.output, arrived, arrival)) << r.output;
        EXPECT_NEAR(std::stoi(arrived[1]), 700, 2);
        EXPECT_NEAR(std::stoi(arrived[2]), 240, 2);
        EXPECT_NE(r.output.find("SandboxMovers: the follower is on the path"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("SandboxMovers: the follower is at the path's end (620, 120)"), std::string::npos)
            << r.output;

        // The flier turns within a step of its bounds (x 630 to 770, y 40 to 140), and
        // climbs or dives as well as flying level.
        std::regex const heads("the flier heads \\((-?[0-9]+), (-?[0-9]+)\\) at \\((-?[0-9]+), (-?[0-9]+)\\)");
        int turns = 0;
        bool vertical = false;
        for (std::sregex_iterator it(r.output.begin(), r.output.end(), heads), end; it != end; ++it) {
            ++turns;
            vertical = vertical || std::stoi((*it)[2]) != 0;
            int const x = std::stoi((*it)[3]);
            int const y = std::stoi((*it)[4]);
            EXPECT_GE(x, 630 - 3);
            EXPECT_LE(x, 770 + 3);
            EXPECT_GE(y, 40 - 3);
            EXPECT_LE(y, 140 + 3);
        }
        EXPECT_GE(turns, 4) << r.output;
        EXPECT_TRUE(vertical);

        // On the area's page: the flier's yellow bounds and the magenta path are drawn.
        char last[32];
        std::snprintf(last, sizeof last, "/frame-%06d.png", (kFrames - 1) / kEvery * kEvery);
        EXPECT_GT(CountMoverColour(shots + last, 0xF0DC28), 100) << last;
        EXPECT_GT(CountMoverColour(shots + last, 0xE63CDC), 100) << last;
        EXPECT_EQ(CountMoverColour(shots + "/frame-000000.png", 0xF0DC28), 0) << "the first page is the hero's room";
    }
}

} // namespace
