// End-to-end: the end of zone 2 on the tablet, under the manual clock. A first run from a
// fresh save writes the save; the test marks the ring quest complete, the garden quest in
// progress with every task done, the magic stone given and the ride won, and places the
// heroine in the stone circle's area. The second run goes there through the main menu and
// the zone picker: the garden quest puts the magic stone back silently, the zone's closing
// scene ends it, and zone 3's tapestry follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

class GardenZoneEndHostTest : public TitleRunTest {
protected:
    GardenZoneEndHostTest() : TitleRunTest("garden-zone-end-e2e") {}
};

} // namespace

TEST_F(GardenZoneEndHostTest, TheClosingSceneEndsTheGardenQuestAndZoneThreesTapestryFollows)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        testsupport::PutField(f, GameSaveData::kStoryNotBegun, 0);      // story begun
        testsupport::PutField(f, GameSaveData::kZoneUnlocked, 1, 1);    // zone 2 open
        testsupport::PutField(f, GameSaveData::kCurrentZone, 1);        // and current
        testsupport::PutField(f, GameSaveData::kTapestrySeen, 1, 1);    // its tapestry seen
        testsupport::PutField(f, GameSaveData::kZoneAreaIndex, 1, 5);   // in its sixth area
        testsupport::PutField(f, GameSaveData::kPlaceAtSpawn, 1, 1);    // at the area's spawn point
        testsupport::PutField(f, GameSaveData::kQuestComplete, 5, 1);   // the wisp hunt complete
        testsupport::PutField(f, GameSaveData::kQuestComplete, 6, 1);   // the ring quest complete
        testsupport::PutField(f, GameSaveData::kQuestInProgress, 7, 1); // the garden quest in progress
        testsupport::PutField(f, GameSaveData::kQuestConditions, 6, 0x3FFF);
        // Every task, the stone given, the ride won.
        testsupport::PutField(f, GameSaveData::kQuestConditions, 7, 0x3FFFFEE);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone2-end-tablet.txt");
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 2000 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;

    // The garden quest's own animations load as it starts, before the heroine is placed.
    std::vector<std::string> const lines = {"Load animation: InteractivesZone2Extra", "AdventureScene: zone 2, area 6",
                                            "Playing audio file: KVHR0072", "Playing audio file: SFX_MumSpirit",
                                            "Playing audio file: KVHR0073", "TapestryScene 41"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    // The stone came back without its ending lines.
    EXPECT_EQ(r.output.find("Playing audio file: KVNA0971d"), std::string::npos);
    EXPECT_FALSE(testsupport::ReadScreenshot(shots + "/frame-001100.png").Empty());

    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 6), 1u) << "the ring quest complete";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 7), 1u) << "the garden quest complete";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kClosingRideLaunched), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneUnlocked, 2), 1u) << "zone 3 unlocked";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kCurrentZone), 2u) << "and current";
}
