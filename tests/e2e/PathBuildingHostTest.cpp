// End-to-end: from a fresh save the main menu's activities button, then the
// path-building button, lead through the activity's intro to the path-building scene,
// which shows its first layout with the HUD and plays its music; Home and "Yes" lead
// back to the activity picker. The real host plays the walk in tests/host on both
// models under the manual clock.
#include <gtest/gtest.h>


#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace {

struct PixelColour {
    int r = -1, g = -1, b = -1;
};

// The colour of a screenshot's pixel; -1s when it cannot be read.
PixelColour PixelAt(std::string const& path, uint32_t x, uint32_t y)
{
    testsupport::Screenshot const shot = testsupport::ReadScreenshot(path);
    if (shot.Empty() || x >= static_cast<uint32_t>(shot.width) || y >= static_cast<uint32_t>(shot.height))
        return {};
    uint8_t const* p = shot.At(static_cast<int>(x), static_cast<int>(y));
    return PixelColour{p[0], p[1], p[2]};
}

class PathBuildingHostTest : public TitleRunTest {
protected:
    PathBuildingHostTest() : TitleRunTest("path-building-e2e") {}
};

TEST_F(PathBuildingHostTest, ThePickerOpensTheIntroThenTheSceneAndHomeYesGoesBack)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const handheld = std::string(model) == "handheld";
        std::string const input = std::string(SOURCE_DIR) + "/tests/host/path-building-" + model + ".txt";
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(testsupport::BuiltProgramCommand("apphost") + " --title " +
                                                      m_title + " --model " + model +
                                                      " --clock manual --frames 1500 --input " + input +
                                                      " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);
        EXPECT_EQ(r.output.find("cannot be created"), std::string::npos) << r.output;

        // The activities line, the path-building line, the intro, the scene and its
        // music, then the picker again.
        std::vector<std::string> const lines = {
            "Playing audio file: KVNA0012",          "Load animation: M2_Background",
            "Playing audio file: KVNA0013",          "Load animation: A3_Intro",
            "Load animation: A3_Background",         "Load animation: A3_Hud",
            "Load animation: A3_Planks",             "Load animation: A3_Charm",
            "Load animation: A3_Triplet",            "Playing audio file: MUS_MiniGame_Triplets",
            "Load animation: M2_Background",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

        // The scene's picture: the path drawn between nodes 7 and 8 of the first layout,
        // and the HUD bar, which the picker does not show.
        int const dx = handheld ? 80 : 0, dy = handheld ? 16 : 0;
        std::string const scene = shots + "/frame-001200.png";
        PixelColour const path = PixelAt(scene, 260 - dx, 120 - dy);
        EXPECT_NEAR(path.r, 150, 8);
        EXPECT_NEAR(path.g, 110, 8);
        EXPECT_NEAR(path.b, 60, 8);
        PixelColour const bar = PixelAt(scene, 240 - dx, (handheld ? 222 : 238) - dy);
        PixelColour const picker = PixelAt(shots + "/frame-001420.png", 240 - dx, (handheld ? 222 : 238) - dy);
        EXPECT_NE(bar.r * 65536 + bar.g * 256 + bar.b, picker.r * 65536 + picker.g * 256 + picker.b);
    }
}

} // namespace
