// End-to-end: zone 1's placed things in the real host under the manual clock, on both
// models (tests/host/adventure-items-<model>.txt): a tapped stick is walked to, taken and
// put into the satchel with its feedback, dragged out onto the floor it snaps back, a
// tapped rune stone is taken with the first stone's lines, and the doors lead to area 2
// and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

// Pixels of an animation's placeholder fill in a screenshot.
int ItemsFillCount(testsupport::Screenshot const& shot, char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return uint32_t(v | v >> 5); };
    uint32_t const rgb = (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            n += shot.Rgb(x, y) == rgb ? 1 : 0;
    return n;
}

class AdventureItemsHostTest : public TitleRunTest {
protected:
    AdventureItemsHostTest() : TitleRunTest("adventure-items-e2e") {}
};

} // namespace

TEST_F(AdventureItemsHostTest, ItemsStonesAndDoorsOfZoneOneOnBothModels)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = std::string(SOURCE_DIR) + "/tests/host/adventure-items-" + model + ".txt";
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun const r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --model " + model +
            " --clock manual --frames 3450 --input " + input + " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        auto shot = [&shots](int frame) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            return testsupport::ReadScreenshot(shots + name);
        };
        // Area 1 as she arrives: the stick and the rune stone lie there.
        testsupport::Screenshot const start = shot(2740);
        EXPECT_GT(ItemsFillCount(start, "ItemsZone2"), 300);
        EXPECT_GT(ItemsFillCount(start, "RuneStones"), 300);
        std::vector<std::string> const lines = {
            "AdventureScene: zone 1, area 1, heroine at (80, 420)",
            "Playing audio file: SFX_TouchPositive",
            "Playing audio file: SFX_Placement",
            "Playing audio file: KVHRVS000",
            "Playing audio file: KVNAVS0009",
            "Playing audio file: KVNAVS0010",
            "Dropped item: Stick",
            "Playing audio file: SFX_Snapback",
            "Playing audio file: SFX_Collected",
            "Playing audio file: KVHRVS0022",
            "Playing audio file: KVNAVS0011",
            "AdventureScene: area 2, heroine at (720, 420)",
            "AdventureScene: area 1, heroine at (560, 420)",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        // Taken: the stick in the open satchel, then the stone gone from the floor; area 2
        // shows its flower.
        EXPECT_GT(ItemsFillCount(shot(2950), "NewAdventureInventory"), 1000);
        EXPECT_EQ(ItemsFillCount(shot(3150), "RuneStones"), 0);
        EXPECT_GT(ItemsFillCount(shot(3330), "ItemsZone2"), 300);
    }
}
