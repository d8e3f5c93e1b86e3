// End-to-end: zone 1's placed things in the real host under the manual clock, on both
// models (tests/host/adventure-items-<model>.txt): a tapped stick is walked to, taken and
// put into the satchel with its feedback, dragged out onto the floor it snaps back, a
// tapped rune stone is taken with the first stone's lines, and the doors lead to area 2
// and back. Zone 1's opening quests keep items other than the crown quiet, so the run
// starts on a save where the mother bear's quest is done and the next one under way.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

using game::GameSaveData;

// Moves the story on in the save of a short first run: story begun, zone 1's tapestry
// seen, the mother bear's quest (1) complete with all its conditions, the back hall's (2)
// under way.
bool ItemsStoryMovedOn(std::string const& root)
{
    std::filesystem::path const save = testsupport::FindSave(root);
    if (save.empty() || std::filesystem::file_size(save) != 1888u)
        return false;
    std::fstream f(save, std::ios::binary | std::ios::in | std::ios::out);
    testsupport::PutFields(f, {{GameSaveData::kStoryNotBegun, 0, 0},
                               {GameSaveData::kTapestrySeen, 0, 1},
                               {GameSaveData::kQuestInProgress, 1, 0},
                               {GameSaveData::kQuestComplete, 1, 1},
                               {GameSaveData::kQuestConditions, 1, 0xFFFFFFFFu},
                               {GameSaveData::kQuestInProgress, 2, 1}});
    return bool(f);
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
        std::string const input = HostScript(std::string("adventure-items-") + model + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        std::string const host = HostCommand(model, root);
        testsupport::HostRun const first = testsupport::RunHost(host + " --frames 760");
        ASSERT_EQ(first.status, 0) << first.output;
        ASSERT_TRUE(ItemsStoryMovedOn(root)) << first.output;
        testsupport::HostRun const r =
            testsupport::RunHost(host + " --frames 1850 --input " + input + " --screenshots " + shots);
        ASSERT_EQ(r.status, 0) << r.output;
        auto shot = [&shots](int frame) { return testsupport::ReadFrame(shots, frame); };
        // Area 1 as she arrives: the stick and the rune stone lie there.
        testsupport::Screenshot const start = shot(1140);
        EXPECT_GT(testsupport::FillCount(start, "ItemsZone2"), 300);
        EXPECT_GT(testsupport::FillCount(start, "RuneStones"), 300);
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
        EXPECT_GT(testsupport::FillCount(shot(1350), "NewAdventureInventory"), 1000);
        EXPECT_EQ(testsupport::FillCount(shot(1550), "RuneStones"), 0);
        EXPECT_GT(testsupport::FillCount(shot(1730), "ItemsZone2"), 300);
    }
}
