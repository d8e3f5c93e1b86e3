// End-to-end: zone 1 of the adventure in the real host under the manual clock, driven by
// tests/host/quests-zone1-<model>.txt on both models: a touch travels scene → quest
// manager → quests → character; the Hint button reaches the quests, the usage log and
// the save; a pad press reminds of the stylus.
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
#include "tests/support/SaveFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace {

namespace fs = std::filesystem;
using game::GameSaveData;

std::string QuestRunFile(std::string const& root, std::string const& name)
{
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root)) {
        if (e.path().filename() == name) {
            std::ifstream in(e.path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return std::string();
}

// The mean x of the pixels showing the named animation's placeholder fill; -1 for none.
int QuestFillX(testsupport::Screenshot const& shot, char const* animation)
{
    content::Colour const c = content::PlaceholderAnim::NameColour(animation);
    auto widen = [](uint8_t v) { return static_cast<uint32_t>(v | v >> 5); };
    uint32_t const rgb = (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
    long sum = 0, n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.Rgb(x, y) == rgb) {
                sum += x;
                ++n;
            }
    return n > 100 ? static_cast<int>(sum / n) : -1;
}

class QuestsHostTest : public TitleRunTest {
protected:
    QuestsHostTest() : TitleRunTest("quests-e2e") {}
};

} // namespace

TEST_F(QuestsHostTest, TouchesMultiTapsHintAndPadReachTheQuestsInZoneOneOnBothModels)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = HostScript(std::string("quests-zone1-") + model + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun const r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --model " + model +
            " --clock manual --frames 2900 --input " + input + " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("AdventureScene: zone 1, area 1"), std::string::npos) << r.output;

        // In the adventure: the plain thing's touch, the multi-tap twice then the touch
        // sound on the third tap, the hint sound, the stylus reminder's line.
        // (after the bedroom story's opening, whose last line is "KVNAVS0067b")
        size_t const start = r.output.find("Playing audio file: KVNAVS0067b");
        ASSERT_NE(start, std::string::npos) << r.output;
        std::vector<std::string> heard;
        std::string const prefix = "Playing audio file: ";
        for (size_t at = r.output.find(prefix, start + 1); at != std::string::npos;
             at = r.output.find(prefix, at + 1))
            heard.push_back(r.output.substr(at + prefix.size(), r.output.find('\n', at) - at - prefix.size()));
        std::vector<std::string> const want = {"SFX_TouchPositive", "SFX_Multitap", "SFX_Multitap",
                                               "SFX_TouchPositive", "h_QUIL_HintButtonSfx_6",
                                               // the bedroom story's hint: where the crown is
                                               "KVNAVS0063"};
        ASSERT_GE(heard.size(), want.size() + 1) << r.output;
        EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + want.size()), want);
        // The reminder says its line.
        EXPECT_EQ(heard.size(), want.size() + 1);

        // The tap on the plain thing did not send the heroine walking.
        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        int const before = QuestFillX(shot(2740), "TamsraWalk");
        ASSERT_GT(before, 0);
        EXPECT_EQ(QuestFillX(shot(2770), "TamsraWalk"), before);

        // One hint: the usage-log record and the save's count.
        std::string const log = QuestRunFile(root, "UsageLog.jsonl");
        size_t hints = 0;
        for (size_t at = log.find("\"record\":\"HintRequest\""); at != std::string::npos;
             at = log.find("\"record\":\"HintRequest\"", at + 1))
            ++hints;
        EXPECT_EQ(hints, 1u);
        std::string const save = QuestRunFile(root, "SaveGame.bin");
        ASSERT_GE(save.size(), 1748u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kHintPresses), 1u);
    }
}
