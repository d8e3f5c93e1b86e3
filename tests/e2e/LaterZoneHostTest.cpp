// End-to-end: zone 4's test area on the tablet, under the manual clock. A first run
// from a fresh save writes the save; the test opens zone 4 in it (story begun, zone 4
// unlocked and current, its tapestry seen); the second run goes there through the main
// menu and the zone picker, and the child's stylus makes the heroine walk through a wisp
// and a sensor wisp, rubs a bush and taps the geode four times.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

class LaterZoneHostTest : public TitleRunTest {
protected:
    LaterZoneHostTest() : TitleRunTest("later-zone-e2e") {}
};

} // namespace

TEST_F(LaterZoneHostTest, WispsVanishABushShakesAndTheGeodeGivesItsStone)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Story begun, zone 4 open and current, its tapestry seen; the level's test area (the
        // tenth), where the zone's quests dress nothing, with the zone's first story quest (13)
        // under way: resumed, it plays no opening that would lock the stylus, and it gives the
        // things it does not know their own touch.
        testsupport::PutFields(f, {{GameSaveData::kStoryNotBegun, 0, 0},
                                   {GameSaveData::kZoneUnlocked, 3, 1},
                                   {GameSaveData::kCurrentZone, 0, 3},
                                   {GameSaveData::kTapestrySeen, 3, 1},
                                   {GameSaveData::kZoneAreaIndex, 3, 9},
                                   {GameSaveData::kQuestInProgress, 13, 1}});
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("later-zone-tablet.txt");
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 1480 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    // The walk through the wisp, then the sensor wisp; the geode's stone joins the
    // satchel (its picture loads) and the quest of the zone hears of it.
    std::vector<std::string> const lines = {"AdventureScene: zone 4, area 10", "Playing audio file: SFX_WispThrough",
                                            "Playing audio file: SFX_WispCollect", "Load animation: ItemsZone2"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
    testsupport::Screenshot const before = shot(1190), walked = shot(1340), rubbed = shot(1370), tapped = shot(1440);
    ASSERT_FALSE(before.Empty());
    ASSERT_FALSE(tapped.Empty());
    // Three wisps in view before the walk, one after it.
    int const wispsBefore = testsupport::FillCount(before, "Wisps");
    int const wispsAfter = testsupport::FillCount(walked, "Wisps");
    EXPECT_GT(wispsBefore, 0);
    EXPECT_LT(wispsAfter * 2, wispsBefore) << "two of the three wisps vanished";
    // The first bush shows its shake while rubbed (its picture changes under the stylus).
    EXPECT_TRUE(testsupport::RegionDiffers(walked, rubbed, 218, 45, 282, 108)) << "the bush shook";
    // The stone in the satchel.
    EXPECT_GT(testsupport::FillCount(tapped, "ItemsZone2"), 100);
    EXPECT_EQ(testsupport::FillCount(walked, "ItemsZone2"), 0);
}
