// End-to-end: on a fresh save the main menu's story button opens zone 1's tapestry; the
// real host plays it through under the manual clock on both models: the six clips in
// order while the camera glides over the picture, then the scene asks for the adventure
// (not built yet, so the tapestry stays), and the save written at exit marks it seen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/PlaceholderTitle.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

class TapestryHostTest : public TitleRunTest {
protected:
    TapestryHostTest() : TitleRunTest("tapestry-e2e") {}
};

TEST_F(TapestryHostTest, ZoneOneIntroPlaysThroughAndIsSeenOnBothModels)
{
    int const kFrames = 2400;
    int const kEvery = 20;
    std::vector<std::string> const clips = {"KVHRVS0023", "KVHRVS0024", "KVHRVS0025",
                                            "KVHRVS0026", "KVHRVS0027", "KVHRVS0028"};
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = std::string(SOURCE_DIR) + "/tests/host/zone1-intro-" + model + ".txt";
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --model " + model +
            " --clock manual --frames " + std::to_string(kFrames) + " --input " + input + " --screenshots " + shots +
            " --screenshot-every " + std::to_string(kEvery) + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        // The story button's line, the tapestry with its music, its clips in order, then
        // its end asks for the adventure.
        std::vector<std::string> lines = {"Playing audio file: KVNA0034", "TapestryScene 39: NIS_Zone_1_Intro.fun",
                                          "Playing audio file: MUS_NIS"};
        for (std::string const& clip : clips)
            lines.push_back("Playing audio file: " + clip);
        lines.push_back("scene 13 (");
        lines.push_back("cannot be created yet; scene 39 stays");
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        for (std::string const& clip : clips) {
            std::string const line = "Playing audio file: " + clip;
            EXPECT_EQ(r.output.find(line, r.output.find(line) + 1), std::string::npos) << clip << " played twice";
        }
        EXPECT_EQ(r.output.find("TapestryScene 39: no"), std::string::npos) << r.output;

        // The picture moves under the camera: it shows at least one view per stop.
        std::set<std::vector<uint8_t>> pictures;
        for (int frame = 1000; frame < kFrames; frame += kEvery) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            testsupport::Screenshot const shot = testsupport::ReadScreenshot(shots + name);
            ASSERT_FALSE(shot.Empty()) << name;
            pictures.insert(shot.rgba);
        }
        EXPECT_GE(pictures.size(), clips.size());

        // The save written at exit marks zone 1's tapestry, and only it, as seen.
        std::string save;
        for (fs::directory_entry const& e : fs::recursive_directory_iterator(root)) {
            if (e.path().filename() == "SaveGame.bin") {
                std::ifstream in(e.path(), std::ios::binary);
                save.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
        ASSERT_EQ(save.size(), 1888u) << r.output;
        EXPECT_EQ(save[1868], 1);
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(save[1868 + i], 0) << i;
    }
}

} // namespace
