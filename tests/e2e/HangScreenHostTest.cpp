// End-to-end: a module stopped on the engine's hang screen, run by the real host. The
// screen must show the message, an input script must be able to let it go, and a run
// whose frames run out while it waits must end, non-zero, saying what it waited on.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BuiltProgram.h"
#include "tests/support/PlaceholderTitle.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

char const kMessage[] = "Level 7 stopped: the arena \"Geode Cave\" is missing. Press A to go on.";

struct HostRun {
    int status = -1; // exit status; -1 when the host did not exit normally
    std::string output;
};

using testsupport::ReadScreenshot;
using testsupport::Screenshot;

bool IsMessageGreen(uint8_t const* p)
{
    return p[1] > 128 && p[0] < 96 && p[2] < 96;
}

// The message takes three lines of the developer font at most: nothing shows below.
int const kTextBottom = 80;

// Where the green of the message lies, and how many pixels are neither it nor the black
// backdrop (anything but black below the text counts).
struct MessageScan {
    int firstRow = -1;
    int lastRow = -1;
    int green = 0;
    int stray = 0;
};

MessageScan Scan(Screenshot const& picture)
{
    MessageScan scan;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint8_t const* p = picture.At(x, y);
            if (IsMessageGreen(p)) {
                ++scan.green;
                if (scan.firstRow < 0)
                    scan.firstRow = y;
                scan.lastRow = y;
            } else if (p[0] != 0 || p[2] != 0 || (p[1] != 0 && y > kTextBottom)) {
                ++scan.stray;
            }
        }
    }
    return scan;
}

class HangScreenHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("hang-e2e-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_title = (m_dir / "title").string();
        // The title's folder brings the developer font the hang screen draws with.
        ASSERT_TRUE(testsupport::CopyPlaceholderTitle(m_title));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The host on the hang module: handheld screen, manual clock, the given extra options.
    HostRun Run(std::string const& options, std::string const& script = "")
    {
        // A host that cannot get the title out of its wait would run for ever.
        std::string command = "timeout 120 " + testsupport::BuiltProgramCommand("apphost") + " --title " + m_title +
                              " --module " + testsupport::BuiltPath("tests/HangApp.so") +
                              " --model handheld --clock manual " + options;
        if (!script.empty()) {
            std::string const path = (m_dir / "input.txt").string();
            std::ofstream(path) << script;
            command += " --input " + path;
        }
        std::string const log = (m_dir / "host.txt").string();
        int const raw = std::system((command + " > " + log + " 2>&1").c_str());
        HostRun run;
        if (raw != -1 && WIFEXITED(raw))
            run.status = WEXITSTATUS(raw);
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        run.output = text.str();
        return run;
    }

    fs::path m_dir;
    std::string m_title;
};

TEST_F(HangScreenHostTest, ScreenShowsTheMessageAndAScriptedPressLetsItGo)
{
    std::string const shots = (m_dir / "shots").string();
    // The hang starts in frame 2. A at frame 100 falls in its first five seconds and is
    // ignored; A at frame 400 lets it go.
    char const script[] = "1 screenshot\n"
                          "10 screenshot\n"
                          "100 button 0x10\n"
                          "101 button 0\n"
                          "400 button 0x10\n"
                          "401 button 0\n";
    HostRun const run = Run("--frames 1000 --screenshots " + shots, script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ended by:    title asked to leave"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("module: exit after 4 updates"), std::string::npos) << run.output;

    size_t const at = run.output.find("module: released after ");
    ASSERT_NE(at, std::string::npos) << run.output;
    unsigned const released = static_cast<unsigned>(std::stoul(run.output.substr(at + 23)));
    // Frames 2 to 399 of the device's 60 a second: the early press did not count.
    EXPECT_GT(released, 6500u);
    EXPECT_LT(released, 6700u);
    EXPECT_NE(run.output.find(kMessage), std::string::npos) << "the debug output is told";

    Screenshot const before = ReadScreenshot(shots + "/frame-000001.png");
    Screenshot const hung = ReadScreenshot(shots + "/frame-000010.png");
    ASSERT_FALSE(before.Empty());
    ASSERT_FALSE(hung.Empty());
    ASSERT_EQ(hung.width, 320);
    ASSERT_EQ(hung.height, 240);
    EXPECT_EQ(before.At(160, 200)[2], 255) << "the game's own frames are blue";

    // Green text in two lines at the top left, on black everywhere else.
    MessageScan const scan = Scan(hung);
    EXPECT_GT(scan.green, 300);
    EXPECT_LT(scan.firstRow, 8);
    EXPECT_GT(scan.lastRow, 16) << "the message wraps to a second line";
    EXPECT_LT(scan.lastRow, kTextBottom);
    EXPECT_EQ(scan.stray, 0);
}

TEST_F(HangScreenHostTest, RunThatEndsWhileTheScreenWaitsExitsNonZeroWithTheMessage)
{
    struct Case {
        char const* name;
        char const* options;
        char const* script;
        char const* reason;
        char const* frames;
    } const cases[] = {
        {"frame limit", "--frames 60", "", "frame limit, with the title waiting inside Update",
         "frames:      60 (2 updates)"},
        // The limit is past the five seconds: only the script ends this one.
        {"script quit", "--frames 5000", "30 quit\n", "input script quit, with the title waiting inside Update",
         "frames:      30 (2 updates)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const shots = (m_dir / (std::string("shots-") + c.name)).string();
        HostRun const run = Run(std::string(c.options) + " --screenshots '" + shots + "'", c.script);
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find(std::string("ended by:    ") + c.reason), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.frames), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(std::string("last debug:  ") + kMessage), std::string::npos) << run.output;
        // Exit is never called from inside Update.
        EXPECT_EQ(run.output.find("module: exit"), std::string::npos) << run.output;
        Screenshot const last = ReadScreenshot(shots + "/last.png");
        ASSERT_FALSE(last.Empty());
        EXPECT_GT(Scan(last).green, 300) << "the last picture is the hang screen";
    }
}

} // namespace
