// End-to-end: the end of zone 3 on the tablet, under the manual clock. A first run from a
// fresh save writes the save; the test opens zone 3 in it with quests 9 and 10 complete and
// the witch's third wish under way, the three nests taken, the heroine in the witch's area.
// The second run (--cheats) gives the witch a nest, watches the final scene, goes to the
// zone's last area and taps its exit: the leaving scene ends the quest and the zone and the
// closing ride starts. The test then writes what the ride's return writes, and a third run
// goes through the zone picker to zone 4's tapestry.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

class ZoneThreeEndHostTest : public TitleRunTest {
protected:
    ZoneThreeEndHostTest() : TitleRunTest("zone3-end-e2e") {}
};

void Zone3Put(std::fstream& f, std::streamoff at, uint64_t value, int bytes)
{
    f.seekp(at);
    for (int i = 0; i < bytes; ++i)
        f.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::vector<uint8_t> Zone3Save(fs::path const& save)
{
    std::ifstream f(save, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool Zone3RegionDiffers(testsupport::Screenshot const& a, testsupport::Screenshot const& b, int l, int t, int r,
                        int bottom)
{
    for (int y = t; y < bottom; ++y)
        for (int x = l; x < r; ++x)
            if (a.Rgb(x, y) != b.Rgb(x, y))
                return true;
    return false;
}

} // namespace

TEST_F(ZoneThreeEndHostTest, TheThirdWishTheLeavingSceneAndZoneFoursTapestry)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = testsupport::BuiltProgramCommand("apphost") + " --title " + m_title +
                             " --model tablet --clock manual --data " + root;
    testsupport::HostRun first = testsupport::RunHost(host + " --frames 760");
    ASSERT_EQ(first.status, 0) << first.output;
    fs::path savePath;
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root))
        if (e.path().filename() == "SaveGame.bin")
            savePath = e.path();
    ASSERT_FALSE(savePath.empty()) << first.output;
    // Quest 11: the kit given and the dialogue heard (0, 1), the geodes and the first wish
    // (2-5), the red berries and the second wish (8-11), the tree nest shot and taken (14-16),
    // the ground and grass nests (17-19), the "Rock" question asked (21).
    uint64_t const thirdWish = 0x2FCF3F;
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        Zone3Put(f, 700, 0, 1);     // story begun
        Zone3Put(f, 704, 1, 1);     // zone 2 open
        Zone3Put(f, 705, 1, 1);     // zone 3 open
        Zone3Put(f, 676, 2, 4);     // and current
        Zone3Put(f, 1870, 1, 1);    // its tapestry seen
        Zone3Put(f, 604, 1, 4);     // in the witch's area
        Zone3Put(f, 1876, 1, 1);    // at the area's spawn point
        Zone3Put(f, 1587, 1, 1);    // feed the mother complete
        Zone3Put(f, 1589, 1, 1);    // the sewing kit complete
        Zone3Put(f, 1590, 1, 1);    // the witch's wishes in progress
        Zone3Put(f, 1408 + 8 * 10, 0x3FFF, 8);
        Zone3Put(f, 1408 + 8 * 11, thirdWish, 8);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = std::string(SOURCE_DIR) + "/tests/host/zone3-end-tablet.txt";
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 3000 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 3, area 2",  "Item BirdsNest dropped on",      "Playing audio file: SFX_QuestItemUse",
        "Playing audio file: KVWI0049",    "Playing audio file: KVHR0135",   "Playing audio file: KVWI0050",
        "Playing audio file: KVHR0137",    "Playing audio file: KVWI0051",   "Playing audio file: KVNA0248e",
        "Playing audio file: KVHR0138",    "AdventureScene: area 8",         "Playing audio file: SFX_Wolves",
        "Playing audio file: KVHR0140",    "Playing audio file: SFX_MumQuick", "Playing audio file: MUS_MiniGame_Riding"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The sewing kit in the corner while the witch thanks her; afterwards the witch is gone.
    testsupport::Screenshot const kit = testsupport::ReadScreenshot(shots + "/frame-001400.png");
    testsupport::Screenshot const after = testsupport::ReadScreenshot(shots + "/frame-001850.png");
    ASSERT_FALSE(kit.Empty());
    ASSERT_FALSE(after.Empty());
    EXPECT_TRUE(Zone3RegionDiffers(kit, after, 50, 44, 94, 94)) << "the sewing kit shown";
    EXPECT_TRUE(Zone3RegionDiffers(kit, after, 410, 80, 455, 130)) << "the witch gone";

    std::vector<uint8_t> save = Zone3Save(savePath);
    ASSERT_EQ(save.size(), 1888u);
    uint64_t word = 0;
    for (int k = 7; k >= 0; --k)
        word = word << 8 | save[1496 + k];
    EXPECT_EQ(word, thirdWish | 0x100000 | 0x400000) << "the third wish granted, the witch gone";
    EXPECT_EQ(save[1589], 1) << "the sewing kit complete";
    EXPECT_EQ(save[1591], 1) << "the witch's wishes complete";
    EXPECT_EQ(save[1590], 0);
    EXPECT_EQ(save[1882], 1) << "zone 3 complete";
    EXPECT_EQ(save[710], 0xE0) << "no target shot in this run";

    // What the won ride's return writes, then on to zone 4.
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        Zone3Put(f, 1882, 0, 1);
        Zone3Put(f, 706, 1, 1);
        Zone3Put(f, 676, 3, 4);
        Zone3Put(f, 608, 0, 4);
        Zone3Put(f, 1877, 1, 1);
        for (int q = 12; q < 16; ++q) {
            Zone3Put(f, 1408 + 8 * q, 0, 8);
            Zone3Put(f, 1568 + 2 * q, 0, 2);
        }
    }
    std::string const next = std::string(SOURCE_DIR) + "/tests/host/zone3-next-tablet.txt";
    testsupport::HostRun n = testsupport::RunHost(host + " --frames 1200 --input " + next);
    ASSERT_EQ(n.status, 0) << n.output;
    EXPECT_NE(n.output.find("TapestryScene 42"), std::string::npos) << n.output;
}
