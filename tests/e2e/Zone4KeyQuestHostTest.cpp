// End-to-end: zone 4's gate-1 key quest on the tablet, under the manual clock. A first run
// from a fresh save writes the save; the test opens zone 4 in it with quest 13 under way
// in area 2 (its bits as the gathering left them); the second run goes there through the
// main menu and the zone picker, puts the five rocks on the scale, takes the key from
// under the risen grate, walks east to area 6 and opens gate 1 with the key.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

class Zone4KeyQuestHostTest : public TitleRunTest {
protected:
    Zone4KeyQuestHostTest() : TitleRunTest("zone4-key-e2e") {}
};

// Whether two screenshots differ inside a rectangle.
bool Zone4RegionDiffers(testsupport::Screenshot const& a, testsupport::Screenshot const& b, int l, int t, int r,
                        int bottom)
{
    for (int y = t; y < bottom; ++y)
        for (int x = l; x < r; ++x)
            if (a.Rgb(x, y) != b.Rgb(x, y))
                return true;
    return false;
}

} // namespace

TEST_F(Zone4KeyQuestHostTest, FiveRocksRaiseTheGrateAndItsKeyOpensGateOne)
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
    // Quest 13's bits: gate 1 looked at, area 2 entered, the pillar noticed (0-2), rocks 1 to 4
    // picked up (3-5, 7), the chair picked up, placed and climbed with rock 5 taken (8-10).
    uint64_t const gathered = 0x7BF;
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Story begun (700), zone 4 open (703 + 3) and current (676), its tapestry seen (1868 + 3),
        // area 2 (596 + 4 x 3 holds the 0-based index), quest 13 in progress (1568 + 2 x 13).
        struct Patch {
            std::streamoff at;
            char value;
        } const patches[] = {{700, 0},  {706, 1}, {676, 3}, {677, 0}, {678, 0},  {679, 0},
                             {1871, 1}, {608, 1}, {609, 0}, {610, 0}, {611, 0}, {1594, 1}};
        for (Patch const& p : patches) {
            f.seekp(p.at);
            f.put(p.value);
        }
        f.seekp(1512);
        for (int k = 0; k < 8; ++k)
            f.put(static_cast<char>(gathered >> (8 * k) & 0xFF));
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = std::string(SOURCE_DIR) + "/tests/host/zone4-key-tablet.txt";
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 3720 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 4, area 2",   "Playing audio file: SFX_RockClang",
        "Playing audio file: KVHR0161",     "Playing audio file: KVHR0162",
        "Playing audio file: SFX_ShortGrind", "Playing audio file: KVHR0163",
        "Playing audio file: SFX_LongGrind", "Playing audio file: KVHR0164",
        "Playing audio file: SFX_GrateRises", "Playing audio file: KVHR0165",
        "Playing audio file: SFX_Placement", "AdventureScene: area 6",
        "Item Gate1Key dropped on",         "Playing audio file: SFX_GateSwingsOpen",
        "Playing audio file: KVNA0949c"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The scale before any rock, with one and with five (the grate risen beside it).
    auto shot = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
        return testsupport::ReadScreenshot(shots + name);
    };
    testsupport::Screenshot const none = shot(1150), one = shot(1295), five = shot(1815), open = shot(3400);
    ASSERT_FALSE(none.Empty());
    ASSERT_FALSE(five.Empty());
    ASSERT_FALSE(open.Empty());
    EXPECT_TRUE(Zone4RegionDiffers(none, one, 90, 70, 150, 146)) << "the scale took a rock";
    EXPECT_TRUE(Zone4RegionDiffers(one, five, 90, 70, 150, 146)) << "the scale took five";
    EXPECT_TRUE(Zone4RegionDiffers(none, five, 170, 110, 230, 186)) << "the grate rose";

    // The save: quest 13's word with the rocks on the scale (12-16), the key (17) and gate 1
    // (18); the quest complete and no longer in progress.
    std::ifstream f(savePath, std::ios::binary);
    std::vector<char> const save((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(save.size(), 1600u);
    uint64_t word = 0;
    for (int k = 7; k >= 0; --k)
        word = word << 8 | static_cast<uint8_t>(save[1512 + k]);
    EXPECT_EQ(word, gathered | 0x1F000 | 0x20000 | 0x40000);
    EXPECT_EQ(save[1594], 0);
    EXPECT_EQ(save[1595], 1);
}
