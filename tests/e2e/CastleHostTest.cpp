// End-to-end: the castle's first story on the tablet, under the manual clock. A first run
// from a fresh save writes the save; the test opens zone 5 in it (story begun, zone 5
// unlocked and current, its tapestry seen, the heroine starting by the moat); the second
// run goes there through the main menu and the zone picker: the worried mother bear, the
// moat gate refused, the bush hiding her, the first crossing, a barrel broken, a target
// shot. A second test plays the story's end: the freed tapestry-room door, the tapestry
// room, the sewing kit on the tapestry, badge 30 and the outro.
#include <gtest/gtest.h>

#include <cstdint>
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

class CastleHostTest : public TitleRunTest {
protected:
    CastleHostTest() : TitleRunTest("castle-e2e") {}
};

uint64_t CastleWord(fs::path const& save, std::streamoff at)
{
    std::ifstream f(save, std::ios::binary);
    f.seekg(at);
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= uint64_t(uint8_t(f.get())) << (8 * i);
    return v;
}

} // namespace

TEST_F(CastleHostTest, TheBearHidesTheGateOpensABarrelBreaksAndATargetIsHit)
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
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Story begun (700), zones 1 to 5 open (703..707) with their tapestries seen
        // (1868..1872), zone 5 current (676, 32 bits), starting in its area 5 (612).
        struct Patch {
            std::streamoff at;
            char value;
        } const patches[] = {{700, 0},  {703, 1},  {704, 1},  {705, 1},  {706, 1},  {707, 1},  {1868, 1},
                             {1869, 1}, {1870, 1}, {1871, 1}, {1872, 1}, {676, 4},  {677, 0},  {678, 0},
                             {679, 0},  {612, 4},  {613, 0},  {614, 0},  {615, 0}};
        for (Patch const& p : patches) {
            f.seekp(p.at);
            f.put(p.value);
        }
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = std::string(SOURCE_DIR) + "/tests/host/castle-tablet.txt";
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 1900 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;

    std::vector<std::string> const lines = {
        "AdventureScene: zone 5, area 5",   "Playing audio file: KVHR0220",    "Playing audio file: SFX_MumConcern",
        "Playing audio file: KVHR0221",     "Playing audio file: KVHR0223",    "Playing audio file: KVHR0298",
        "Playing audio file: SFX_MumBush",  "Playing audio file: KVHR0226",    "Playing audio file: KVHR0229",
        "Playing audio file: KVHR0230",     "Playing audio file: SFX_BarrelBreaks"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // Quest 17: the bear hidden and the gate crossed; quest 16: barrel b1 broken.
    EXPECT_EQ(CastleWord(savePath, 1544), 0x3u);
    EXPECT_EQ(CastleWord(savePath, 1536) & 0x2, 0x2u);
    // The target byte of zone 5 (712) holds target 2's bit beside the three it starts with.
    std::ifstream f(savePath, std::ios::binary);
    f.seekg(712);
    EXPECT_EQ(uint8_t(f.get()) & 0xE4, 0xE4);
}

TEST_F(CastleHostTest, TheSewingKitOnTheTapestryEndsTheStoryAndTheOutroPlays)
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
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // As the first run, then: the trophy room (612 = 6); quests 17 and 18 complete
        // (1603, 1605), 19 under way (1606) with its bits (1560): the chest, the library,
        // the books on the shelf in order, the triplets' key, the charms beaten (the door
        // free); the tapestry room not yet entered, the sewing kit not yet taken.
        struct Patch {
            std::streamoff at;
            char value;
        } const patches[] = {{700, 0},    {703, 1},    {704, 1},    {705, 1},    {706, 1},    {707, 1},
                             {1868, 1},   {1869, 1},   {1870, 1},   {1871, 1},   {1872, 1},   {676, 4},
                             {677, 0},    {678, 0},    {679, 0},    {612, 6},    {613, 0},    {614, 0},
                             {615, 0},    {1603, 1},   {1605, 1},   {1606, 1},   {1560, '\xC2'}, {1561, '\x84'},
                             {1562, '\x9E'}, {1563, '\x0D'}};
        for (Patch const& p : patches) {
            f.seekp(p.at);
            f.put(p.value);
        }
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = std::string(SOURCE_DIR) + "/tests/host/castle-end-tablet.txt";
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 2300 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;

    std::vector<std::string> const lines = {
        "AdventureScene: zone 5, area 7",      "AdventureScene: area 8",          "Playing audio file: KVNA0971c",   "Playing audio file: KVHR0292",
        "Item SewingKit dropped on",           "Playing audio file: SFX_QuestItemUse",
        "Playing audio file: SFX_BearFight",   "Playing audio file: KVHR0293",    "TapestryScene 44"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    std::ifstream f(savePath, std::ios::binary);
    auto byteAt = [&f](std::streamoff at) {
        f.seekg(at);
        return uint8_t(f.get());
    };
    // Quests 18 and 19 complete, badge 30 earned, zone 5's complete byte cleared by the
    // routing to the outro.
    EXPECT_EQ(byteAt(1605), 1);
    EXPECT_EQ(byteAt(1606), 0);
    EXPECT_EQ(byteAt(1607), 1);
    EXPECT_EQ(byteAt(258 + 30), 1);
    EXPECT_EQ(byteAt(1884), 0);
}
