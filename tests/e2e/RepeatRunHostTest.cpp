// End-to-end: scripts/run's walk (the boot, the main menu's tour, the story button,
// zone 1's tapestry) played twice under the manual clock gives the same run: the same
// screenshots, the same mix and the same save, byte for byte. The save holds seeds
// drawn from the calendar, so a seed taken from the host's own time shows here. Either
// run logs nothing the placeholder title lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file under dir by its path relative to dir.
std::map<std::string, std::string> ReadTree(fs::path const& dir)
{
    std::map<std::string, std::string> files;
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
    return files;
}

class RepeatRunHostTest : public TitleRunTest {
protected:
    RepeatRunHostTest() : TitleRunTest("repeat-e2e") {}

    struct Run {
        std::map<std::string, std::string> shots;
        std::string mix;
        std::string save;
    };

    // One walk as scripts/run plays it, in a device root and folders of its own.
    Run Walk(std::string const& model, int index)
    {
        std::string const tag = model + "-" + std::to_string(index);
        fs::path const shots = m_dir / ("shots-" + tag), root = m_dir / ("root-" + tag);
        fs::path const wav = m_dir / ("run-" + tag + ".wav");
        testsupport::HostRun const r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --model " + model +
            " --clock manual --frames 2400 --screenshots " + shots.string() + " --screenshot-every 60 --data " +
            root.string() + " --audio-out " + wav.string() + " --input " + SOURCE_DIR + "/tests/host/zone1-intro-" +
            model + ".txt");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("TapestryScene 39: NIS_Zone_1_Intro"), std::string::npos) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        Run run;
        if (fs::is_directory(shots))
            run.shots = ReadTree(shots);
        run.mix = ReadFile(wav);
        for (fs::directory_entry const& e : fs::recursive_directory_iterator(root))
            if (e.path().filename() == "SaveGame.bin")
                run.save = ReadFile(e.path());
        return run;
    }
};

// One model: each walk takes a few seconds, and the tablet is scripts/run's default.
TEST_F(RepeatRunHostTest, TheWalkRunTwiceGivesTheSameScreenshotsMixAndSave)
{
    Run const first = Walk("tablet", 1);
    Run const second = Walk("tablet", 2);

    ASSERT_EQ(first.shots.size(), 41u); // frames 0, 60, ..., 2340 and the last
    ASSERT_EQ(second.shots.size(), first.shots.size());
    for (auto const& [name, bytes] : first.shots) {
        auto const other = second.shots.find(name);
        ASSERT_NE(other, second.shots.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between the runs";
    }
    // The walk shows more than one picture and is heard.
    EXPECT_NE(first.shots.at("frame-000120.png"), first.shots.at("last.png"));
    EXPECT_GT(first.mix.size(), 44u);
    EXPECT_TRUE(first.mix == second.mix) << "the mix differs between the runs";
    ASSERT_EQ(first.save.size(), 1888u);
    EXPECT_TRUE(first.save == second.save) << "the save differs between the runs";
}

} // namespace
