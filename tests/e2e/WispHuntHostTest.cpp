// End-to-end: zone 2's wisp hunt on the tablet, under the manual clock. A first run from
// a fresh save writes the save; the test opens zone 2 in it (story begun, journal and bow
// unlocked, zone 2 open and current, its tapestry seen) with the hunt on and eighteen
// wisps rubbed; the second run goes there through the main menu and the zone picker, the
// child presses the wisp counter and rubs the last two wisps: the counter counts, the
// heroine speaks, the quest-complete pop-up shows, and the save has the hunt complete.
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
#include "tests/support/content/PlaceholderAnim.h"

namespace fs = std::filesystem;

namespace {

// The pixels of a screenshot in an animation's fill colour.
int WispHuntFill(testsupport::Screenshot const& shot, char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return uint32_t(v | v >> 5); };
    uint32_t const rgb = (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            count += shot.Rgb(x, y) == rgb ? 1 : 0;
    return count;
}

class WispHuntHostTest : public TitleRunTest {
protected:
    WispHuntHostTest() : TitleRunTest("wisp-hunt-e2e") {}
};

fs::path WispHuntSavePath(std::string const& root)
{
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root))
        if (e.path().filename() == "SaveGame.bin")
            return e.path();
    return fs::path();
}

} // namespace

TEST_F(WispHuntHostTest, TheLastTwoWispsEndTheHunt)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = testsupport::BuiltProgramCommand("apphost") + " --title " + m_title +
                             " --model tablet --clock manual --data " + root;
    testsupport::HostRun first = testsupport::RunHost(host + " --frames 760");
    ASSERT_EQ(first.status, 0) << first.output;
    fs::path const savePath = WispHuntSavePath(root);
    ASSERT_FALSE(savePath.empty()) << first.output;
    // Wisps 0 and 6 (both in the first area) still to rub.
    uint64_t const bits = 0x7 | (0xFFFFFull << 4 & ~(0x10ull << 0) & ~(0x10ull << 6));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        struct Patch {
            std::streamoff at;
            char value;
        } const patches[] = {{700, 0}, {701, 1}, {702, 1}, {704, 1}, {676, 1}, {677, 0}, {678, 0}, {679, 0},
                             {1869, 1}, {1578, 1}, {1579, 0}};
        for (Patch const& p : patches) {
            f.seekp(p.at);
            f.put(p.value);
        }
        f.seekp(1448);
        for (int i = 0; i < 8; ++i)
            f.put(static_cast<char>(bits >> (8 * i)));
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = std::string(SOURCE_DIR) + "/tests/host/wisp-hunt-tablet.txt";
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 2000 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    // The counter's answer (two missing), the two rubs, the last line and the pop-up's.
    std::vector<std::string> const lines = {
        "AdventureScene: zone 2, area 1",   "Playing audio file: KVNA0247", "Playing audio file: KVNA0780",
        "Playing audio file: KVNA0248",     "Playing audio file: SFX_WispRub", "Playing audio file: SFX_WispRub",
        "Playing audio file: KVHR0018",     "Playing audio file: KVNA0248c"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The save at exit: every wisp and the three story bits (never bit 3), the hunt complete.
    std::ifstream in(WispHuntSavePath(root), std::ios::binary);
    std::vector<char> const save((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(save.size(), 1580u);
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = word << 8 | static_cast<uint8_t>(save[1448 + i]);
    EXPECT_EQ(word, 0xFFFFF7u);
    EXPECT_EQ(save[1578], 0);
    EXPECT_EQ(save[1579], 1);

    auto shot = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
        return testsupport::ReadScreenshot(shots + name);
    };
    testsupport::Screenshot const before = shot(1190), one = shot(1460), none = shot(1560), popup = shot(1600);
    ASSERT_FALSE(before.Empty());
    ASSERT_FALSE(popup.Empty());
    // Two wisps in view, then one, then none; the pop-up over the zone.
    int const two = WispHuntFill(before, "Wisps");
    EXPECT_GT(two, 0);
    EXPECT_LT(WispHuntFill(one, "Wisps") * 3, two * 2);
    EXPECT_GT(WispHuntFill(one, "Wisps"), 0);
    EXPECT_EQ(WispHuntFill(none, "Wisps"), 0);
    EXPECT_GT(WispHuntFill(popup, "QuestComplete"), 10000);
    EXPECT_EQ(WispHuntFill(before, "QuestComplete"), 0);
}
