// End-to-end: a fresh save through the story button and zone 1's tapestry into the
// bedroom, in the real host under the manual clock on both models: the bedroom story's
// opening in order, the stylus picture pressing while the heroine walks to it, the
// Hint button pointed out (the tablet's own button, the handheld's picture at the
// screen's centre), then the whole story (the crown found and given, the bed, the mouse,
// the pop-up) and the wardrobes: one opened by three taps, closed by one, opened again,
// kept in the save. On the tablet the run goes on through the back hall (the bow found
// and mended, the archery left at once and counted as won, the key shot down, the back
// door opened) into the yard, where the guards' quest begins.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

namespace fs = std::filesystem;

std::string MumsRunFile(std::string const& root, std::string const& name)
{
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root)) {
        if (e.path().filename() == name) {
            std::ifstream in(e.path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return std::string();
}

// How many pixels show the named animation's placeholder fill, and their mean x.
struct MumsFill {
    long n = 0;
    int x = -1;
};
MumsFill MumsFillOf(testsupport::Screenshot const& shot, char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return static_cast<uint32_t>(v | v >> 5); };
    uint32_t const rgb = (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
    MumsFill f;
    long sum = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.Rgb(x, y) == rgb) {
                sum += x;
                ++f.n;
            }
    if (f.n > 0)
        f.x = static_cast<int>(sum / f.n);
    return f;
}

// How many pixels of the box differ between two shots.
long MumsBoxDiff(testsupport::Screenshot const& a, testsupport::Screenshot const& b, int x0, int y0, int x1, int y1)
{
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += a.Rgb(x, y) != b.Rgb(x, y) ? 1 : 0;
    return n;
}

// The tablet's run past the opening: the bedroom story to its pop-up, the back hall's
// quest to its pop-up, quest 3's opening in the yard; the save at exit.
template <class Frame>
void ZoneOneStoryChecks(std::string const& output, Frame const& frame, std::string const& save)
{
    std::vector<std::string> lines;
    for (char const* clip :
         {// the crown taken, the satchel's lesson
          "SFX_Placement", "KVHRVS0037", "KVNAVS0064", "KVNAVS0065", "KVNAVS0066",
          // given to the mother bear, the satchel's buttons demonstrated
          "SFX_QuestItemUse", "KVHRVS0038", "KVNAVS0067", "SFX_BearGrowl", "KVHRVS0039", "SFX_BearGrowl",
          // the bed, the journal, the mouse out
          "SFX_Placement", "KVNA0893", "KVHRVS0039b", "KVNAVS0070a", "SFX_MouseSqueak", "KVNAVS0069",
          // the mouse tapped away, the quest's end and pop-up
          "SFX_MouseSqueak", "KVNAVS0070b", "KVNAVS0071", "KVNAVS0072", "KVHRVS0042", "SFX_BearContent",
          "KVHRVS0043", "KVNAVS0072b", "KVNA0894b",
          // quest 2 starts in the back room; the wardrobes' lesson; the bow
          "SFX_DoorOpens", "SFX_DoorRattle", "KVHRVS0052", "KVNAVS0074", "KVNAVS0062", "SFX_WardrobeOpen",
          "KVHRVS0053", "KVHRVS0054",
          // dropped on the workbench and mended
          "SFX_QuestItemUse", "KVHRVS0058", "SFX_FixingBow", "KVHRVS0059", "KVNAVS0078",
          // the target shot, the archery left at once and counted as won: her bow
          "SFX_ArrowHit", "MUS_MiniGame_Archery", "KVHRVS0060", "KVNA0900b",
          // the hall's sensor box, the key shot down and taken
          "KVHRVS0044", "SFX_KeyHit", "SFX_KeyClatter", "KVHRVS0062", "KVHRVS0064",
          // the key on the back door: open, the pop-up; quest 3's opening in the yard
          "SFX_QuestItemUse", "SFX_DoorOpens", "KVNAVS0080c", "KVHRVS0066", "KVNAVS0081", "KVNAVS0082",
          "KVNAVS0083", "KVNAVS0084"})
        lines.push_back(std::string("Playing audio file: ") + clip);
    std::vector<size_t> const at = testsupport::FindInOrder(output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << i << " " << lines[i] << "\n" << output;

    // The crown given: it sits on the mother bear, right of the middle.
    MumsFill const worn = MumsFillOf(frame(2850), "InventoryItems");
    EXPECT_GT(worn.n, 200);
    EXPECT_GT(worn.x, 300) << "the crown sits on the mother bear";
    // The pop-up, then the bedroom again with the mouse gone.
    EXPECT_GT(MumsFillOf(frame(4090), "QuestComplete").n, 1000);
    EXPECT_EQ(MumsFillOf(frame(4250), "QuestComplete").n, 0);
    // The back door's pop-up, then the yard.
    EXPECT_GT(MumsFillOf(frame(9550), "QuestComplete").n, 1000);
    EXPECT_EQ(MumsFillOf(frame(9650), "QuestComplete").n, 0);
    size_t const yard = output.find("AdventureScene: area 5,");
    ASSERT_NE(yard, std::string::npos);
    ASSERT_NE(at.back(), std::string::npos);
    EXPECT_GT(at.back(), yard) << "quest 3's opening plays in the yard";

    // The save: quest 1 complete with every bit (0x3E), quest 0's bit 0 and wardrobes 1
    // and 2 open; quest 2 complete with every bit the run reaches (all but the key tried
    // before the archery and the workbench tapped: 0xFFD); quest 3 begun (bit 0) and in
    // progress; the journal unlocked; the mouse's fact found; the bow unlocked; zone 1's
    // shooting-target byte full.
    EXPECT_EQ(static_cast<uint8_t>(save[1408]), 0x0D);
    EXPECT_EQ(static_cast<uint8_t>(save[1416]), 0x3E);
    EXPECT_EQ(static_cast<uint8_t>(save[1424]), 0xFD);
    EXPECT_EQ(static_cast<uint8_t>(save[1425]), 0x0F);
    EXPECT_EQ(static_cast<uint8_t>(save[1432]), 0x01);
    for (int i = 2; i < 8; ++i) {
        EXPECT_EQ(save[1408 + i], 0) << i;
        EXPECT_EQ(save[1416 + i], 0) << i;
        EXPECT_EQ(save[1424 + i], 0) << i;
        EXPECT_EQ(save[1432 + i], 0) << i;
    }
    int const progress[] = {0, 1, 0, 1, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(save[1570 + i], progress[i]) << i;
    EXPECT_EQ(save[701], 1);
    EXPECT_EQ(save[756], 0);
    EXPECT_EQ(save[702], 1);
    EXPECT_EQ(static_cast<uint8_t>(save[708]), 0xFF);
}

class MumsPrideHostTest : public TitleRunTest {
protected:
    MumsPrideHostTest() : TitleRunTest("mums-pride-e2e") {}
};

} // namespace

TEST_F(MumsPrideHostTest, TheBedroomOpeningAndTheWardrobesOnBothModels)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const tablet = std::string(model) == "tablet";
        std::string const input = std::string(SOURCE_DIR) + "/tests/host/" +
                                  (tablet ? "zone1-story-tablet.txt" : "mums-pride-handheld.txt");
        int const frames = tablet ? 10210 : 5100;
        // The tablet's run first switches a developer setting on, which takes 150 frames.
        int const shift = tablet ? 150 : 0;
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun const r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --model " + model +
            " --cheats --clock manual --frames " + std::to_string(frames) + " --input " + input + " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;

        std::vector<std::string> lines;
        for (char const* clip : {"MUS_Castle_Zone1", "KVHRVS0033b", "SFX_BearDistressed", "KVNAVS0061", "KVNAVS0062",
                                 "SFX_MumNoise1", "KVHRVS0034", "SFX_MumNoise2", "KVHRVS0035", "KVNAVS0067b"})
            lines.push_back(std::string("Playing audio file: ") + clip);
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << i << " " << lines[i] << "\n" << r.output;

        // The stylus picture shows while she walks, and is gone at the end; on the
        // handheld the Hint button's picture stands at the screen's centre for a while.
        char const* stylus = tablet ? "Stylus_Mox" : "Stylus";
        int stylusShots = 0, hintShots = 0;
        for (int frame = 1500 + shift; frame <= 1880 + shift; frame += 20) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            testsupport::Screenshot const shot = testsupport::ReadScreenshot(shots + name);
            ASSERT_GT(shot.width, 0) << name;
            stylusShots += MumsFillOf(shot, stylus).n > 200 ? 1 : 0;
            MumsFill const hint = MumsFillOf(shot, "TarvexHintButton");
            if (hint.n > 200) {
                ++hintShots;
                EXPECT_NEAR(hint.x, shot.width / 2, 4) << name;
            }
        }
        EXPECT_GE(stylusShots, 2);
        EXPECT_EQ(MumsFillOf(testsupport::ReadScreenshot(shots + (tablet ? "/frame-002030.png" : "/frame-001880.png")),
                             stylus)
                      .n,
                  0);

        // The wardrobes: three taps open wardrobe 1 (two multi-tap sounds, then the
        // touch, the door and her line on the empty shelf), one closes it, three open it.
        std::vector<std::string> wardrobe;
        for (char const* clip : {"SFX_Multitap", "SFX_Multitap", "SFX_TouchPositive", "SFX_WardrobeOpen", "KVHRVS0029",
                                 "SFX_WardrobeClose", "SFX_Multitap", "SFX_Multitap", "SFX_TouchPositive",
                                 "SFX_WardrobeOpen", "KVHRVS0029"})
            wardrobe.push_back(std::string("Playing audio file: ") + clip);
        size_t const area = r.output.find("AdventureScene: area 4,");
        ASSERT_NE(area, std::string::npos) << r.output;
        std::vector<size_t> const w = testsupport::FindInOrder(r.output.substr(area), wardrobe);
        for (size_t i = 0; i < wardrobe.size(); ++i)
            EXPECT_NE(w[i], std::string::npos) << i << " " << wardrobe[i] << "\n" << r.output.substr(area);
        auto frame = [&](int n) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", n);
            return testsupport::ReadScreenshot(shots + name);
        };
        testsupport::Screenshot const opened = frame(tablet ? 5740 : 4840);
        testsupport::Screenshot const closed = frame(tablet ? 5860 : 4960);
        testsupport::Screenshot const again = frame(tablet ? 5980 : 5080);
        ASSERT_FALSE(opened.Empty() || closed.Empty() || again.Empty());
        int const top = tablet ? 35 : 10;
        EXPECT_GT(MumsBoxDiff(opened, closed, 110, top, 165, top + 90), 20) << "closing changes its picture";
        EXPECT_LT(MumsBoxDiff(opened, again, 110, top, 165, top + 90), 10) << "opened again looks opened";
        if (tablet)
            EXPECT_EQ(hintShots, 0);
        else
            EXPECT_GE(hintShots, 3) << "two seconds of a shot every 20 frames";

        std::string const save = MumsRunFile(root, "SaveGame.bin");
        ASSERT_GE(save.size(), 1576u);
        if (tablet) {
            ZoneOneStoryChecks(r.output, frame, save);
            continue;
        }
        // The bedroom story to its end, with its pop-up.
        std::vector<std::string> story;
        for (char const* clip : {"SFX_Placement", "KVHRVS0037", "KVNAVS0066", "SFX_QuestItemUse", "KVHRVS0038",
                                 "KVHRVS0039", "KVNA0893", "KVNAVS0069", "KVNAVS0070b", "KVNAVS0072b", "KVNA0894b"})
            story.push_back(std::string("Playing audio file: ") + clip);
        std::vector<size_t> const s = testsupport::FindInOrder(r.output, story);
        for (size_t i = 0; i < story.size(); ++i)
            EXPECT_NE(s[i], std::string::npos) << i << " " << story[i] << "\n" << r.output;
        EXPECT_GT(MumsFillOf(frame(3940), "QuestComplete").n, 1000);
        EXPECT_EQ(MumsFillOf(frame(4100), "QuestComplete").n, 0);
        // The save: the bedroom story complete with every bit; quest 0's bit 0 and wardrobe
        // 1 open (its bit, 0x2 shifted by 1); quest 2 begun in the back room on the way.
        EXPECT_EQ(save[1570], 0);
        EXPECT_EQ(save[1571], 1);
        EXPECT_EQ(save[1572], 1);
        EXPECT_EQ(static_cast<uint8_t>(save[1408]), 0x05);
        EXPECT_EQ(static_cast<uint8_t>(save[1416]), 0x3E);
        EXPECT_EQ(static_cast<uint8_t>(save[1424]), 0x08);
        for (int i = 1; i < 8; ++i) {
            EXPECT_EQ(save[1408 + i], 0) << i;
            EXPECT_EQ(save[1416 + i], 0) << i;
        }
        EXPECT_EQ(save[701], 1);
        EXPECT_EQ(save[756], 0);
    }
}
