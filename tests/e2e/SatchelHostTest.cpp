// End-to-end: the satchel alone (tests/support/modules/SatchelApp.cpp) in the real host,
// driven by the scripts of tests/host/satchel-<model>.txt on both models.
#include <gtest/gtest.h>


#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

// A screenshot of the run, and whether a pixel shows a named animation's placeholder fill.
struct Shot {
    testsupport::Screenshot picture;
    bool Read(std::string const& path)
    {
        picture = testsupport::ReadScreenshot(path);
        return !picture.Empty();
    }
    // Whether the pixel shows the placeholder fill of the named animation.
    bool Shows(int x, int y, char const* animation) const
    {
        content::Colour const c = content::PlaceholderAnim::NameColour(animation);
        uint8_t const* p = picture.At(x, y);
        int const want[3] = {c.r | c.r >> 5, c.g | c.g >> 5, c.b | c.b >> 5};
        for (int k = 0; k < 3; ++k)
            if (p[k] < want[k] - 8 || p[k] > want[k] + 8)
                return false;
        return true;
    }
};

std::vector<std::string> SatchelLines(std::string const& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Satchel: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

class SatchelHostTest : public TitleRunTest {
protected:
    SatchelHostTest() : TitleRunTest("satchel-e2e") {}
};

} // namespace

TEST_F(SatchelHostTest, TheSatchelOpensHoldsSwapsDropsAndClosesOnBothModels)
{
    struct Case {
        char const* model;
        int x0, y0;       // the art's top-left corner in device pixels
        char const* drop; // where the drop lands, in the screen's virtual pixels
    } const cases[] = {{"tablet", 120, 176, "280,126"}, {"handheld", 0, 144, "160,94"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.model);
        std::string const shots = (m_dir / (std::string("shots-") + c.model)).string();
        std::string const script = HostScript(std::string("satchel-") + c.model + ".txt");
        testsupport::HostRun const r = testsupport::RunHost(HostProgram() + " --title " + m_title +
                                        " --module " + testsupport::BuiltPath("tests/SatchelApp.so") + " --model " +
                                        c.model + " --clock manual --input " + script + " --screenshots " + shots);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const want = {
            "Satchel: added Ring 0",
            "Satchel: added Seed 1",
            "Satchel: added Crown 2",
            "Satchel: state HiddenToVisible slots Ring Seed Crown - -",
            "Satchel: state Visible slots Ring Seed Crown - -",
            "Satchel: slot 0",
            "Satchel: pickup Ring",
            "Satchel: state HoldingItem slots Ring Seed Crown - -",
            "Satchel: state Visible slots Seed Ring Crown - -",
            "Satchel: slot 1",
            "Satchel: pickup Ring",
            "Satchel: state HoldingItem slots Seed Ring Crown - -",
            std::string("Satchel: drop Ring at ") + c.drop,
            "Satchel: state Visible slots Seed Ring Crown - -",
            "Satchel: state VisibleToHidden slots Seed Ring Crown - -",
            "Satchel: state Hidden slots Seed Ring Crown - -",
        };
        EXPECT_EQ(SatchelLines(r.output), want) << r.output;

        auto at = [&c](int x, int y) { return std::make_pair(c.x0 + x, c.y0 + y); };
        Shot open, dragging, closed;
        ASSERT_TRUE(open.Read(shots + "/frame-000050.png"));
        ASSERT_TRUE(dragging.Read(shots + "/frame-000090.png"));
        ASSERT_TRUE(closed.Read(shots + "/last.png"));
        // Open: the art from its top rows down; the item pictures in their slots.
        for (auto p : {at(300, 8), at(240, 60), at(315, 90)})
            EXPECT_TRUE(open.Shows(p.first, p.second, "NewAdventureInventory")) << p.first << "," << p.second;
        EXPECT_FALSE(open.Shows(at(300, -5).first, at(300, -5).second, "NewAdventureInventory"));
        if (c.x0 > 5) { // the tablet: the art stands on its mark, right of the middle
            EXPECT_FALSE(open.Shows(at(-5, 50).first, at(-5, 50).second, "NewAdventureInventory"));
        }
        auto slot2 = at(40 + 60 * 2 + 12, 36 + 12);
        EXPECT_TRUE(open.Shows(slot2.first, slot2.second, "InventoryItems"));
        // Dragged out: the Ring's picture above the satchel, under the finger.
        auto world = at(160 + 12, -50 + 12);
        EXPECT_TRUE(dragging.Shows(world.first, world.second, "InventoryItems"));
        // Closed: only the bottom strip of the art.
        EXPECT_FALSE(closed.Shows(at(5, 50).first, at(5, 50).second, "NewAdventureInventory"));
        EXPECT_TRUE(closed.Shows(at(100, 88).first, at(100, 88).second, "NewAdventureInventory"));
        EXPECT_FALSE(closed.Shows(world.first, world.second, "InventoryItems"));
    }
}
