// The same scripted run on every architecture the project builds for. A program of its
// own: its module stands on the engine alone, so the cross-built stage runs it without
// building the title.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/PlaceholderTitle.h"
#include "tests/support/Screenshot.h"

namespace {

// A folder of the test's own with a copy of the placeholder title (the host reads its
// meta information); the module is named on the command line.
class DeterminismRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("determinism-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_title = (m_dir / "title").string();
        ASSERT_TRUE(testsupport::CopyPlaceholderTitle(m_title));
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    std::string m_title;
};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

uint64_t Fnv1a64(const uint8_t* bytes, size_t size)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The hash of a PNG's pixels as RGBA rows (the pixels, not the file: the picture is
// what must agree); 0 when the file cannot be read.
uint64_t PixelHash(const std::string& path)
{
    const testsupport::Screenshot shot = testsupport::ReadScreenshot(path);
    return shot.Empty() ? 0 : Fnv1a64(shot.rgba.data(), shot.rgba.size());
}

std::string Hex(uint64_t v)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The same scripted run under the manual clock gives the same pictures and the same
// mix on every architecture the project builds for (the device's 32-bit ARM and this
// machine's): the constants below are checked on both. A change to what a run draws
// or plays changes them, on purpose: the failure prints the new values.
// The title's mix is not pinned: its voices are Ogg streams, and the float decoder may
// round a few samples differently on another architecture.
TEST_F(DeterminismRunTest, AScriptedRunGivesTheSamePicturesAndMixOnEveryArchitecture)
{
    std::string script = (m_dir / "input.txt").string();
    std::ofstream(script) << "5 touch 100 120\n"
                             "6 release 100 120\n"
                             "12 screenshot\n"
                             "20 button 0x80000000\n"
                             "24 suspend\n"
                             "30 resume\n"
                             "37 screenshot\n";
    // Only a module that never changes is pinned: the title's pictures change as it grows.
    struct Case {
        const char* what;
        std::string module;
        uint64_t frame12, frame37, last;
        uint64_t wav; // 0: not compared
    } const cases[] = {
        {"the determinism module", testsupport::BuiltPath("tests/DeterminismApp.so"), 0x84af32a551c41c80ull,
         0xb56b25ff97e89591ull, 0xe87f0dea186f5d7cull, 0x5d7497b3b10eb4deull},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = (m_dir / ("run" + std::to_string(run++))).string();
        const std::string wav = dir + "/mix.wav";
        testsupport::HostRun const r =
            testsupport::RunHost(testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --module " +
                                 c.module + " --clock manual --frames 48 --input " + script + " --screenshots " + dir +
                                 " --audio-out " + wav + " --data " + dir + "/root");
        ASSERT_EQ(r.status, 0) << r.output;
        const uint64_t frame12 = PixelHash(dir + "/frame-000012.png");
        const uint64_t frame37 = PixelHash(dir + "/frame-000037.png");
        const uint64_t last = PixelHash(dir + "/last.png");
        EXPECT_EQ(Hex(frame12), Hex(c.frame12)) << "frame 12";
        EXPECT_EQ(Hex(frame37), Hex(c.frame37)) << "frame 37";
        EXPECT_EQ(Hex(last), Hex(c.last)) << "last frame";
        EXPECT_NE(frame12, frame37) << "frames do not differ: the hashes show nothing";
        const std::string mix = FileBytes(wav);
        // 48 frames at 60 a second: 0.8 s of 32 kHz 16-bit stereo, after the header.
        EXPECT_EQ(mix.size(), 44u + 25600u * 4u);
        if (c.wav != 0) {
            EXPECT_EQ(Hex(Fnv1a64(reinterpret_cast<const uint8_t*>(mix.data()), mix.size())), Hex(c.wav)) << "mix";
        }
    }
}

} // namespace
