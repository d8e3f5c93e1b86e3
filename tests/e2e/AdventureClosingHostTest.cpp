// End-to-end: the adventure from the main menu to the journal and back, in the real host
// under the manual clock on both models (tests/host/adventure-closing-<model>.txt). On a
// save with the journal unlocked, the candle found and zone 1's first story quest done:
// the story button, zone 1's tapestry, a walk, the stick taken, dragged out and snapped
// back, the mouse hole's prediction, the satchel's journal button, the journal's tutorial,
// a locked fact's reply and the found fact's clip, B back to zone 1, Home and "Yes" to the
// main menu; then the menu's journal and B back to the menu. What was heard and shown, in
// order and whole, the usage log's records, the save and the mix.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

std::string ClosingReadWhole(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The save of a first, empty run moved on: the journal unlocked, the candle found (fact 1),
// the mother bear's quest (1) complete with all its conditions and the back hall's (2)
// under way. The story is left not begun, so the story button still leads through zone 1's
// tapestry.
bool ClosingSaveMovedOn(std::string const& root)
{
    std::string const path = testsupport::FindSave(root).string();
    if (path.empty() || fs::file_size(path) != 1888u)
        return false;
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    testsupport::PutFields(f, {{GameSaveData::kJournalUnlocked, 0, 1},
                               {GameSaveData::kFactNotFound, 1, 0},
                               {GameSaveData::kQuestInProgress, 1, 0},
                               {GameSaveData::kQuestComplete, 1, 1},
                               {GameSaveData::kQuestConditions, 1, 0xFFFFFFFFu},
                               {GameSaveData::kQuestInProgress, 2, 1}});
    return bool(f);
}

// The lines that tell the run's story: clips heard, scenes and areas entered, items dropped.
std::vector<std::string> ClosingStoryLines(std::string const& output)
{
    static char const* const kPrefixes[] = {"Playing audio file: ", "AdventureScene: ", "TapestryScene ",
                                            "Dropped item: "};
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        for (char const* prefix : kPrefixes)
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line.rfind("Playing audio file: ", 0) == 0 ? line.substr(20) : line);
                break;
            }
    return lines;
}

// The usage log's records from the last title start on, each as its record name with the
// fields that say what happened (times left out).
std::vector<std::string> ClosingLogRecords(std::string const& log)
{
    std::vector<std::string> records;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        auto field = [&line](char const* name) {
            std::string const key = std::string("\"") + name + "\":";
            size_t at = line.find(key);
            if (at == std::string::npos)
                return std::string();
            at += key.size();
            size_t end = line.find_first_of(",}", line[at] == '"' ? line.find('"', at + 1) : at);
            return line.substr(at, end - at);
        };
        std::string r = field("record");
        if (r == "\"TitleStart\"")
            records.clear();
        for (char const* name : {"activity", "extra", "id", "value", "exitCode"}) {
            std::string const v = field(name);
            if (!v.empty())
                r += std::string(" ") + name + "=" + v;
        }
        records.push_back(r);
    }
    return records;
}

class AdventureClosingHostTest : public TitleRunTest {
protected:
    AdventureClosingHostTest() : TitleRunTest("adventure-closing-e2e") {}
};

} // namespace

TEST_F(AdventureClosingHostTest, FromTheMainMenuThroughZoneOneAndTheJournalBackToTheMenuOnBothModels)
{
    struct Model {
        char const* name;
        int dx, dy;           // the handheld shows the middle of the menus' layout
        int satchelTop;       // the open satchel's top row
        char const* panel[3]; // the prediction panel's answers, left to right, as spoken
    } const models[] = {
        {"tablet", 0, 0, 176, {"KVNAVS0031", "KVNAVS0032", "KVNAVS0033"}},
        {"handheld", 80, 16, 144, {"KVNAVS0032", "KVNAVS0031", "KVNAVS0033"}},
    };
    for (Model const& m : models) {
        SCOPED_TRACE(m.name);
        std::string const input = HostScript(std::string("adventure-closing-") + m.name + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + m.name)).string();
        std::string const root = (m_dir / (std::string("root-") + m.name)).string();
        std::string const wav = (m_dir / (std::string(m.name) + ".wav")).string();
        std::string const host = HostCommand(m.name, root);
        testsupport::HostRun const first = testsupport::RunHost(host + " --frames 760");
        ASSERT_EQ(first.status, 0) << first.output;
        ASSERT_TRUE(ClosingSaveMovedOn(root)) << first.output;
        testsupport::HostRun const r = testsupport::RunHost(host + " --frames 3800 --input " + input +
                                                            " --screenshots " + shots + " --audio-out " + wav);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(testsupport::MissingNameLines(r.output).empty())
            << testsupport::JoinLines(testsupport::MissingNameLines(r.output));

        // The whole story, pinned: the boot and the menu, the tapestry, the bedroom, the
        // stick taken (her pickup line, the drag tutorial), its name as it leaves the
        // satchel, the snap-back; the hole's question and answers, Flower wrong, Mouse
        // right, the hole's answer; the journal's tutorial, Facts, the brick's reply, the
        // candle's first clip, B; the bedroom again where she stood, Home's prompt, "Yes";
        // the menu's journal (no tutorial now) and B.
        std::vector<std::string> const want = {
            "KVNA0001",
            "MUS_Menu",
            "h_QUIL_MenuSelectSfx_6",
            "KVNA0034",
            "TapestryScene 39: NIS_Zone_1_Intro.fun",
            "MUS_NIS",
            "KVHRVS0023",
            "KVHRVS0024",
            "KVHRVS0025",
            "KVHRVS0026",
            "KVHRVS0027",
            "KVHRVS0028",
            "AdventureScene: zone 1, area 1, heroine at (80, 420)",
            "MUS_Castle_Zone1",
            "SFX_TouchPositive",
            "SFX_Placement",
            "KVHRVS0006",
            "KVNAVS0009",
            "KVNAVS0010",
            "KVNA1030",
            "Dropped item: Stick",
            "SFX_Snapback",
            "SFX_TouchPositive",
            "KVNAVS0029",
            "KVNAVS0030",
            m.panel[0],
            m.panel[1],
            m.panel[2],
            "h_QUIL_WrongAnswerSfx_6",
            "KVNAVS0032",
            "KVNAVS0033b",
            "KVNAVS0029",
            "KVNAVS0030",
            "KVNAVS0031",
            "KVNAVS0033",
            "h_QUIL_CorrectAnswerSfx_6",
            "KVNAVS0034",
            "KVNAVS0035",
            "KVNA0647",
            "MUS_Menu",
            "KVNA0648",
            "KVNA0649",
            "h_QUIL_MenuSelectSfx_6",
            "KVNA0032",
            "h_QUIL_DefaultClickSfx_6",
            "KVNA0652",
            "KVNA0653",
            "KVNAVS0016",
            "h_QUIL_BackSfx_6",
            "AdventureScene: zone 1, area 1, heroine at (221, 479)",
            "MUS_Castle_Zone1",
            "KVNA0663",
            "h_QUIL_HomeSfx_6",
            "h_QUIL_MenuSelectSfx_6",
            "MUS_Menu",
            "h_QUIL_MenuSelectSfx_6",
            "KVNA0034b",
            "h_QUIL_BackSfx_6",
        };
        EXPECT_EQ(ClosingStoryLines(r.output), want) << r.output;

        // The usage log of this start: the prediction's activity with its wrong and right
        // answer to question 8, and the title's end.
        std::vector<std::string> const records = {
            "\"TitleStart\"",
            "\"ActivityStart\" activity=\"1\" extra=\"1.1\"",
            "\"WrongAnswer\" id=8",
            "\"CorrectAnswer\" id=8",
            "\"ActivityExit\" value=0 exitCode=1",
            "\"TitleExit\" exitCode=3",
        };
        EXPECT_EQ(ClosingLogRecords(ClosingReadWhole(root + "/UsageLog.jsonl")), records);

        // The save at the end: the tutorial heard out, two journal openings, the candle
        // found and one clip into its order, the hole answered, the bedroom story's
        // successor still under way.
        std::string const save = ClosingReadWhole(testsupport::FindSave(root).string());
        ASSERT_EQ(save.size(), 1888u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kJournalTutorialDone), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kJournalOpenings), 2u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactNotFound, 1), 0u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactPosition, 1), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactNotFound, 0), 1u) << "the brick is still not found";
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kPredictionCorrect, 0), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 2), 1u);

        // The mix: sound, never at full scale.
        std::string const bytes = ClosingReadWhole(wav);
        size_t const data = bytes.find("data");
        ASSERT_NE(data, std::string::npos);
        int peak = 0;
        size_t clipped = 0;
        for (size_t at = data + 8; at + 1 < bytes.size(); at += 2) {
            int16_t const s =
                static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
            int const a = s < 0 ? -s : s;
            peak = a > peak ? a : peak;
            clipped += a >= 32767 ? 1 : 0;
        }
        EXPECT_GT(peak, 2000);
        EXPECT_EQ(clipped, 0u);

        // The pictures.
        auto shot = [&shots](int frame) { return testsupport::ReadFrame(shots, frame); };
        testsupport::Screenshot const before = shot(1590), walked = shot(1680), taken = shot(1925),
                                      dragging = shot(1944), snapped = shot(2010), open = shot(2220),
                                      wrong = shot(2300), answered = shot(2560), tutorial = shot(2850),
                                      facts = shot(3090), back = shot(3300), prompt = shot(3380), menu = shot(3540),
                                      cover = shot(3660), end = shot(3780);
        for (testsupport::Screenshot const* s : {&before, &walked, &taken, &dragging, &snapped, &open, &wrong,
                                                 &answered, &tutorial, &facts, &back, &prompt, &menu, &cover, &end})
            ASSERT_FALSE(s->Empty());
        // The bedroom: she walks right while the stylus is held; the satchel opens with
        // the stick; dragged out, its picture stands above the satchel, and after the
        // drop it is back inside; the panel's three pictures, one gone after the wrong
        // answer, all gone with the panel at the end; the prompt over the bedroom.
        testsupport::Fill const start = testsupport::FillOf(before, "TamsraWalk"), after = testsupport::FillOf(walked, "TamsraWalk");
        EXPECT_GT(start.n, 1000);
        EXPECT_GT(after.meanX, start.meanX + 40);
        EXPECT_GT(testsupport::FillOf(taken, "NewAdventureInventory").n, 10000);
        EXPECT_GT(testsupport::FillOf(dragging, "ItemsZone2", 0, 0, 1 << 20, m.satchelTop).n, 300);
        EXPECT_EQ(testsupport::FillOf(snapped, "ItemsZone2", 0, 0, 1 << 20, m.satchelTop).n, 0);
        testsupport::Fill const three = testsupport::FillOf(open, "PredictionsZone1"),
                              two = testsupport::FillOf(wrong, "PredictionsZone1");
        EXPECT_GT(three.n, 10000);
        EXPECT_GT(two.n, three.n / 2);
        EXPECT_LT(two.n, three.n * 3 / 4);
        EXPECT_EQ(testsupport::FillOf(answered, "PredictionsZone1").n, 0);
        EXPECT_EQ(testsupport::FillOf(answered, "PredictionHUD").n, 0);
        EXPECT_GT(testsupport::FillOf(back, "TamsraWalk").n, 1000) << "the bedroom again";
        EXPECT_EQ(testsupport::FillOf(back, "JournalHUD").n, 0);
        EXPECT_GT(testsupport::FillOf(prompt, "ExitPopUp").n, 10000);
        // The journal: the cover of the tutorial, the fact pages (the brick's lock, the
        // candle's check mark), no journal once back in the bedroom; the menu at the end
        // of each leg.
        EXPECT_EQ(tutorial.Rgb(200 - m.dx, 165 - m.dy), testsupport::FillRgb("JournalHUDModes"));
        EXPECT_EQ(facts.Rgb(152 - m.dx, 77 - m.dy), testsupport::FillRgb("JournalLock")) << "the brick's lock";
        EXPECT_EQ(facts.Rgb(222 - m.dx, 77 - m.dy), testsupport::FillRgb("JournalCheckmark")) << "the candle's check mark";
        EXPECT_EQ(cover.Rgb(200 - m.dx, 165 - m.dy), testsupport::FillRgb("JournalHUDModes"));
        for (testsupport::Screenshot const* s : {&menu, &end})
            EXPECT_EQ(s->Rgb(240 - m.dx, 60 - m.dy), testsupport::FillRgb("M1_Background"));
    }
}
