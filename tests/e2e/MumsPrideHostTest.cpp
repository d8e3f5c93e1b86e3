// End-to-end: a fresh save through the story button and zone 1's tapestry into the
// bedroom, in the real host under the manual clock on both models: the bedroom story's
// opening in order, the stylus picture pressing while the heroine walks to it, the
// Hint button pointed out (the tablet's own button, the handheld's picture at the
// screen's centre), the quest in progress in the save; then (by the developer chord)
// the wardrobes: one opened by three taps, closed by one, opened again, kept in the save.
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
        std::string const input = std::string(SOURCE_DIR) + "/tests/host/mums-pride-" + model + ".txt";
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun const r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --model " + model +
            " --cheats --clock manual --frames 2600 --input " + input + " --screenshots " + shots + " --data " + root);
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
        for (int frame = 1500; frame <= 1880; frame += 20) {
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
        EXPECT_EQ(MumsFillOf(testsupport::ReadScreenshot(shots + "/frame-001880.png"), stylus).n, 0);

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
        testsupport::Screenshot const opened = testsupport::ReadScreenshot(shots + "/frame-002340.png");
        testsupport::Screenshot const closed = testsupport::ReadScreenshot(shots + "/frame-002460.png");
        testsupport::Screenshot const again = testsupport::ReadScreenshot(shots + "/frame-002580.png");
        ASSERT_FALSE(opened.Empty() || closed.Empty() || again.Empty());
        int const top = tablet ? 35 : 10;
        EXPECT_GT(MumsBoxDiff(opened, closed, 110, top, 165, top + 90), 20) << "closing changes its picture";
        EXPECT_LT(MumsBoxDiff(opened, again, 110, top, 165, top + 90), 10) << "opened again looks opened";
        if (tablet)
            EXPECT_EQ(hintShots, 0);
        else
            EXPECT_GE(hintShots, 3) << "two seconds of a shot every 20 frames";

        // The save: the bedroom story in progress, none of its bits yet; quest 0 keeps
        // wardrobe 1 open (its bit, 0x2 shifted by 1) and nothing else.
        std::string const save = MumsRunFile(root, "SaveGame.bin");
        ASSERT_GE(save.size(), 1572u);
        EXPECT_EQ(save[1570], 1);
        EXPECT_EQ(save[1571], 0);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(save[1416 + i], 0) << i;
        EXPECT_EQ(save[1408], 0x04);
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(save[1408 + i], 0) << i;
    }
}
