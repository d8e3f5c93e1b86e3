// End-to-end: zone 2 played to its end on the tablet, under the manual clock, on a
// developer device. A first run from a fresh save writes the save; the test opens zone 2
// in it (story begun, journal and bow unlocked, zone 2 open and current, its tapestry
// seen) with the hunt on and eighteen wisps rubbed. The second run sets the debug setting
// that counts every activity won, goes to the zone through the main menu and the zone
// picker, and the child presses the wisp counter and rubs the last two wisps (the counter
// counts, the heroine speaks, the quest-complete pop-up shows); then the ring quest: the
// witch, the tree, the horsefly, the cursed charms and archery, the flower and its diagram,
// the catch, the spider's diagram, the tree rubbed, the ring handed over; the garden
// quest's opening; and the zone's closing scene with zone 3's tapestry.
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
                             " --model tablet --clock manual --cheats --data " + root;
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
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 7250 --input " + input + " --screenshots " + shots);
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

    // The ring quest and the zone's end, each scene's clips in order after the hunt's.
    std::vector<std::string> const ring = {
        // the witch's task; the tree reached; the horsefly's scene with its fact
        "Playing audio file: KVNA0248c", "Playing audio file: KVHR0020", "Playing audio file: KVWI0004",
        "Playing audio file: KVHR0021", "Playing audio file: KVWI0005", "AdventureScene: area 1",
        "Playing audio file: KVHR0023", "AdventureScene: area 3", "Playing audio file: SFX_HorseflyLoop",
        "Playing audio file: KVHR0026",
        // the cursed charms, archery left with Home and Yes, back in area 4
        "AdventureScene: area 4", "Playing audio file: SFX_CreepyHoverLoop", "Playing audio file: KVHR0028",
        "Playing audio file: KVNA0919c", "Load animation: A2_Charms", "Playing audio file: h_QUIL_HomeSfx_6",
        "AdventureScene: zone 2, area 4",
        // the flower taken, its diagram left, back where she took it
        "Playing audio file: SFX_Placement", "Playing audio file: MUS_MiniGame_PinTheTail",
        "Playing audio file: h_QUIL_HomeSfx_6", "AdventureScene: zone 2, area 4",
        // the catch; the horsefly on the tree, the spider's diagram, its line on return
        "AdventureScene: area 3", "Playing audio file: SFX_QuestItemUse", "AdventureScene: area 1",
        "Playing audio file: SFX_SpiderScoot", "Playing audio file: MUS_MiniGame_PinTheTail",
        "AdventureScene: zone 2, area 1", "Playing audio file: KVHR0034",
        // the tree rubbed, the ring taken and handed over, the garden quest's opening
        "Playing audio file: SFX_RingFalls", "Playing audio file: SFX_Placement", "AdventureScene: area 2",
        "Playing audio file: SFX_QuestItemUse", "Playing audio file: KVWI0007", "Playing audio file: KVNA0248d",
        "Playing audio file: KVHR0038", "Playing audio file: KVWI0008", "Playing audio file: KVWI0011",
        // the closing scene and zone 3's tapestry
        "AdventureScene: area 6", "Playing audio file: KVHR0072", "Playing audio file: SFX_MumSpirit",
        "Playing audio file: KVHR0073", "TapestryScene 41"};
    std::vector<size_t> const ringAt = testsupport::FindInOrder(r.output.substr(at.back() == std::string::npos ? 0 : at.back()), ring);
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_NE(ringAt[i], std::string::npos) << ring[i] << "\n" << r.output;
    // No activity was refused, and the zone's end came before zone 3's adventure.
    EXPECT_EQ(r.output.find("cannot be opened yet"), std::string::npos);
    EXPECT_EQ(r.output.find("AdventureScene: zone 3"), std::string::npos);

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
    // The ring quest and the garden quest complete, the ride's flag clear, zone 3 open and
    // current, to be entered at its spawn point.
    EXPECT_EQ(save[1580], 0);
    EXPECT_EQ(save[1581], 1);
    EXPECT_EQ(save[1582], 0);
    EXPECT_EQ(save[1583], 1);
    EXPECT_EQ(save[1879], 0);
    EXPECT_EQ(save[705], 1);
    EXPECT_EQ(save[676], 2);
    EXPECT_EQ(save[1876], 1);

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

    // The ring falling out of the rubbed tree onto the ground; the closing scene; the tapestry.
    testsupport::Screenshot const rubbed = shot(5400), falling = shot(5520), closing = shot(7100), tapestry = shot(7200);
    ASSERT_FALSE(falling.Empty());
    EXPECT_EQ(WispHuntFill(rubbed, "InventoryItems"), 0);
    EXPECT_GT(WispHuntFill(falling, "InventoryItems"), 400);
    EXPECT_FALSE(closing.Empty());
    EXPECT_FALSE(tapestry.Empty());
}
