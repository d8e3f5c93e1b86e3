// End-to-end: the framework extras' sandbox module under the real host, on both models,
// driven by tests/host/extras-sandbox.txt under the manual clock: the hero walks, jumps
// up through a one-way platform and lands on it, climbs the ladder and walks into the
// region guard's box; both guards see it and each swing counts once. The level's small
// agents: the widget lights its lamp, the timer rings, the left shoulder's commands put
// the lamp out, and the pad's left area walks the hero.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace {

// Pixels of the sight lines drawn while a guard sees (255, 30, 30) in a screenshot.
int CountSeeingRed(std::string const& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return -1;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return -1;
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        n += rgb[i] >= 240 && rgb[i + 1] >= 16 && rgb[i + 1] <= 44 && rgb[i + 2] >= 16 && rgb[i + 2] <= 44 ? 1 : 0;
    return n;
}

// The peak of the mix's 16-bit samples (after the 44-byte header); -1 when unreadable.
int MixPeak(std::string const& path, size_t& samples)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44)
        return -1;
    int peak = 0;
    samples = (bytes.size() - 44) / 2;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        int16_t const s = static_cast<int16_t>(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
        peak = std::max(peak, s < 0 ? -int(s) : int(s));
    }
    return peak;
}

// Pixels of exactly one colour (0xRRGGBB) in a screenshot; -1 when unreadable.
int CountPure(std::string const& path, uint32_t rgb)
{
    testsupport::Screenshot const shot = testsupport::ReadScreenshot(path);
    if (shot.Empty())
        return -1;
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            n += shot.Rgb(x, y) == rgb ? 1 : 0;
    return n;
}

// A screenshot's pixel as 0xRRGGBB; -1 when unreadable.
int64_t SandboxPixel(std::string const& path, int x, int y)
{
    testsupport::Screenshot const shot = testsupport::ReadScreenshot(path);
    if (shot.Empty() || x >= shot.width || y >= shot.height)
        return -1;
    return shot.Rgb(x, y);
}

class ExtrasSandboxHostTest : public TitleRunTest {
protected:
    ExtrasSandboxHostTest() : TitleRunTest("sandbox-e2e") {}
};

TEST_F(ExtrasSandboxHostTest, HeroWalksJumpsClimbsAndIsSeenOnBothModels)
{
    int const kFrames = 990;
    int const kOnTheLedge = 690;
    int const kLampOut = 780;
    int const kChasing = 960;
    int const kEvery = 30;
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = HostScript("extras-sandbox.txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const wav = (m_dir / (std::string("mix-") + model + ".wav")).string();
        testsupport::HostRun r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --module " +
            testsupport::BuiltPath("tests/ExtrasSandboxApp.so") + " --model " + model + " --clock manual --frames " +
            std::to_string(kFrames) + " --input " + input + " --screenshots " + shots + " --screenshot-every " +
            std::to_string(kEvery) + " --audio-out " + wav + " --data " + (m_dir / "root").string());
        ASSERT_EQ(r.status, 0) << r.output;

        std::vector<std::string> const lines = {
            "SandboxScene: Extras_Sandbox.fun with 2 guards",
            "SandboxHero: sound marker",
            "SandboxHero: jumps",
            "SandboxGuard 2: sees the hero",
            "SandboxHero: hit 2000 counted",
            "SandboxHero: climbs",
            "SandboxHero: state marker 3",
            "SandboxGuard 1: sees the hero",
            "SandboxHero: hit 1000 counted",
            "SandboxCommands: command 1",
            "SandboxCommands: command 2",
            "SandboxHero: pad 0x8",
            "SandboxTitle: the word page",
            "DirectorPage: flying",
            "DirectorPage: chasing",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        // Each swing counts once, however many frames it lands.
        std::map<std::string, int> counted;
        std::regex const hit("SandboxHero: hit ([0-9]+) counted");
        for (std::sregex_iterator it(r.output.begin(), r.output.end(), hit), end; it != end; ++it)
            ++counted[(*it)[1]];
        EXPECT_GE(counted.size(), 2u);
        for (auto const& c : counted)
            EXPECT_EQ(c.second, 1) << "hit " << c.first;
        EXPECT_EQ(r.output.find("no current state"), std::string::npos);
        // The lamp lights once, before the first bell; the bell rings every two seconds.
        size_t const lamp = r.output.find("SandboxGadgets: the lamp is on");
        EXPECT_NE(lamp, std::string::npos);
        EXPECT_EQ(r.output.find("SandboxGadgets: the lamp is on", lamp + 1), std::string::npos);
        EXPECT_LT(lamp, r.output.find("SandboxGadgets: bell 1"));
        EXPECT_NE(r.output.find("SandboxGadgets: bell 4"), std::string::npos);
        EXPECT_EQ(r.output.find("no sound"), std::string::npos);
        // The handheld's camera keeps to the bottom of the 272-pixel room.
        int const lampY = std::string(model) == "handheld" ? 134 : 166;
        // Yellow, or yellow under the pad's translucent box: far more red than blue.
        auto yellow = [](int64_t rgb) {
            return rgb >= 0 && ((rgb >> 16) & 0xFF) - (rgb & 0xFF) > 60 && ((rgb >> 8) & 0xFF) - (rgb & 0xFF) > 60;
        };
        EXPECT_TRUE(yellow(SandboxPixel(shots + "/frame-000060.png", 75, lampY))) << "the lamp lit";
        char out[32];
        std::snprintf(out, sizeof out, "/frame-%06d.png", kLampOut);
        EXPECT_FALSE(yellow(SandboxPixel(shots + out, 75, lampY))) << "the lamp put out by the command";
        // The chase camera's debug lines: red to the offset, green along the view.
        char chase[32];
        std::snprintf(chase, sizeof chase, "/frame-%06d.png", kChasing);
        EXPECT_GT(CountPure(shots + chase, 0xFF0000), 5) << chase;
        EXPECT_GT(CountPure(shots + chase, 0x00FF00), 5) << chase;

        // Before anyone sees the hero nothing is red; at the end the region guard's box is.
        EXPECT_EQ(CountSeeingRed(shots + "/frame-000030.png"), 0);
        char last[32];
        std::snprintf(last, sizeof last, "/frame-%06d.png", kOnTheLedge);
        EXPECT_GT(CountSeeingRed(shots + last), 40) << last;

        size_t samples = 0;
        int const peak = MixPeak(wav, samples);
        EXPECT_GT(samples, 0u);
        EXPECT_GT(peak, 1000) << "the markers' sounds are heard";
        EXPECT_LT(peak, 32767) << "not clipped";
    }
}

} // namespace
