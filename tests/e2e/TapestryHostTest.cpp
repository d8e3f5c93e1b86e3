// End-to-end: on a fresh save the main menu's story button opens zone 1's tapestry; the
// real host plays it through under the manual clock on both models: the six clips in
// order while the camera glides over the picture, then zone 1 of the adventure: the
// heroine walks where the stylus is held and follows a moving hold, Home and "Yes" lead
// back to the main menu, and the save written at exit marks the tapestry seen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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
#include "tests/support/SaveFile.h"
#include "tests/support/PlaceholderTitle.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

// Where an animation's fill shows in a screenshot: its pixel count and their centre.
struct FillSpot {
    int count = 0;
    int x = 0, y = 0;
};

FillSpot FindFill(testsupport::Screenshot const& shot, char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return uint32_t(v | v >> 5); };
    uint32_t const rgb = (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
    FillSpot spot;
    long sx = 0, sy = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.Rgb(x, y) == rgb) {
                ++spot.count;
                sx += x;
                sy += y;
            }
        }
    }
    if (spot.count > 0) {
        spot.x = static_cast<int>(sx / spot.count);
        spot.y = static_cast<int>(sy / spot.count);
    }
    return spot;
}

class TapestryHostTest : public TitleRunTest {
protected:
    TapestryHostTest() : TitleRunTest("tapestry-e2e") {}
};

TEST_F(TapestryHostTest, ZoneOneIntroPlaysThroughIntoTheAdventureOnBothModels)
{
    int const kFrames = 3200;
    int const kEvery = 20;
    std::vector<std::string> const clips = {"KVHRVS0023", "KVHRVS0024", "KVHRVS0025",
                                            "KVHRVS0026", "KVHRVS0027", "KVHRVS0028"};
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = HostScript(std::string("adventure-zone1-") + model + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --model " + model +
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
        // Then the adventure: zone 1, the heroine at area 1's spawn point, the zone's
        // music; Home's sound, and the main menu's music again after "Yes".
        lines.push_back("AdventureScene: zone 1, area 1, heroine at (80, 420)");
        lines.push_back("Playing audio file: MUS_Castle_Zone1");
        lines.push_back("Playing audio file: h_QUIL_HomeSfx_6");
        lines.push_back("Playing audio file: MUS_Menu");
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        for (std::string const& clip : clips) {
            std::string const line = "Playing audio file: " + clip;
            EXPECT_EQ(r.output.find(line, r.output.find(line) + 1), std::string::npos) << clip << " played twice";
        }
        EXPECT_EQ(r.output.find("TapestryScene 39: no"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("cannot be created yet"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("AdventureScene: no"), std::string::npos) << r.output;

        // The heroine in the adventure's pictures: standing, then walked right toward the
        // held stylus, then led up and to the right by the moving hold (the camera
        // scrolling after her); her body is gone once the main menu shows.
        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        FillSpot const standing = FindFill(shot(2740), "TamsraWalk");
        FillSpot const walked = FindFill(shot(2800), "TamsraWalk");
        FillSpot const led = FindFill(shot(2880), "TamsraWalk");
        EXPECT_GT(standing.count, 500);
        EXPECT_GT(walked.count, 500);
        EXPECT_GT(led.count, 500);
        EXPECT_GT(walked.x, standing.x + 40);
        EXPECT_NE(led.x * 1000 + led.y, walked.x * 1000 + walked.y);
        EXPECT_GT(FindFill(shot(3060), "ExitPopUp").count, 1000);
        EXPECT_EQ(FindFill(shot(3140), "TamsraWalk").count, 0);
        EXPECT_GT(FindFill(shot(3140), "M1_Background").count, 1000);

        // The picture moves under the camera: it shows at least one view per stop. It is no
        // bare grid: its characters stand on it as named boxes, and the heroine's box moves
        // across the view as the camera glides from stop to stop.
        std::set<std::vector<uint8_t>> pictures;
        int heroineShots = 0, leftmost = 1 << 20, rightmost = -1;
        long bear = 0;
        for (int frame = 1000; frame < kFrames; frame += kEvery) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            testsupport::Screenshot const shot = testsupport::ReadScreenshot(shots + name);
            ASSERT_FALSE(shot.Empty()) << name;
            pictures.insert(shot.rgba);
            if (testsupport::FillCount(shot, "NIS_Zone_1_Intro") < shot.width * shot.height / 10)
                continue;
            bear = std::max(bear, testsupport::FillOf(shot, "MumBear").n);
            testsupport::Fill const heroine = testsupport::FillOf(shot, "TamsraWalk");
            if (heroine.n < 2000)
                continue;
            ++heroineShots;
            leftmost = std::min(leftmost, heroine.meanX);
            rightmost = std::max(rightmost, heroine.meanX);
        }
        EXPECT_GE(pictures.size(), clips.size());
        EXPECT_GT(heroineShots, 10);
        EXPECT_GT(rightmost - leftmost, 60) << "the heroine's box stays put";
        EXPECT_GT(bear, 2000) << "no mother bear on the tapestry";

        // The save written at exit marks zone 1's tapestry, and only it, as seen.
        std::vector<uint8_t> const save = testsupport::ReadBytes(testsupport::FindSave(root));
        ASSERT_EQ(save.size(), 1888u) << r.output;
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTapestrySeen, 0), 1u);
        // The story has begun; zone 1, area 1.
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kStoryNotBegun), 0u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneAreaIndex, 0), 0u);
        for (uint32_t i = 1; i < 6; ++i)
            EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTapestrySeen, i), 0u) << i;
    }
}

} // namespace
