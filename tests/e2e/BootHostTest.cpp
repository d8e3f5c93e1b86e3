// End-to-end: the real host boots the real module on the placeholder title. The boot
// shows the two logos and then the title card, each a scene of its own; the title card
// stays (the main menu cannot be made yet), Home is ignored there, and the run ends
// with the save and the usage log written.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/BuiltProgram.h"

namespace fs = std::filesystem;

namespace {

struct HostRun {
    int status = -1;
    std::string output;
};

HostRun RunHost(std::string const& command)
{
    HostRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.output.append(buf.data(), n);
    int const st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The colour at the middle of a screenshot as 0xRRGGBB; -1 when it cannot be read.
int64_t CentreColour(std::string const& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return -1;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return -1;
    size_t const at = (static_cast<size_t>(image.height / 2) * image.width + image.width / 2) * 3;
    return (int64_t(rgb[at]) << 16) | (int64_t(rgb[at + 1]) << 8) | rgb[at + 2];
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

class BootHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("boot-e2e-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_title = (m_dir / "title").string();
        HostRun mk = RunHost(testsupport::BuiltProgramCommand("mktitle") + " " + m_title);
        ASSERT_EQ(mk.status, 0) << mk.output;
        fs::copy_file(testsupport::BuiltPath("App.so"), m_title + "/App.so");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_title;
};

TEST_F(BootHostTest, BootsThroughTheLogosToTheTitleCardOnBothModels)
{
    int const kFrames = 600;
    int const kEvery = 5;
    std::string const input = (m_dir / "input.txt").string();
    // Home on the title card: the boot's scenes ignore it.
    std::ofstream(input) << "560 button 0x100\n562 button 0\n";

    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        HostRun r = RunHost(testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --model " + model +
                        " --clock manual --frames " + std::to_string(kFrames) + " --input " + input +
                        " --screenshots " + shots + " --screenshot-every " + std::to_string(kEvery) + " --data " +
                        root);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("ended by:    frame limit"), std::string::npos) << r.output;

        // The scenes in the order of the boot's records, then the refused main menu.
        size_t at = 0;
        for (char const* line : {"Load animation: OrbelleLogo", "Load animation: TumbrelLogo",
                                 "Load animation: GameTitleCard", "scene 28 (MainMenu) cannot be created yet; scene 12 stays"}) {
            size_t const found = r.output.find(line, at);
            EXPECT_NE(found, std::string::npos) << line << "\n" << r.output;
            if (found != std::string::npos)
                at = found;
        }
        EXPECT_EQ(r.output.find("exit prompt"), std::string::npos) << r.output;

        // Three scenes, each its own picture, the title card last and still up at the end.
        std::vector<int64_t> colours;
        for (int frame = 0; frame < kFrames; frame += kEvery) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            colours.push_back(CentreColour(shots + name));
        }
        std::vector<int64_t> const steady = SteadyColours(colours);
        ASSERT_EQ(steady.size(), 3u) << r.output;
        EXPECT_NE(steady[0], steady[1]);
        EXPECT_NE(steady[1], steady[2]);
        EXPECT_NE(steady[0], steady[2]);
        EXPECT_EQ(CentreColour(shots + "/last.png"), steady[2]);

        // Exit wrote the save and closed the title's usage-log scope.
        bool saved = false;
        for (fs::directory_entry const& e : fs::recursive_directory_iterator(root))
            saved = saved || (e.path().filename() == "SaveGame.bin" && fs::file_size(e.path()) == 1888u);
        EXPECT_TRUE(saved) << r.output;
        EXPECT_NE(r.output.find("log records: 2"), std::string::npos) << r.output;
    }
}

} // namespace
