// End-to-end: from a fresh save the main menu's activities button, then the
// path-building button, lead through the activity's intro to the path-building scene;
// the first visit's lesson is played by touch, then a round of three puzzles solved by
// dragging planks, with a dead end, a charm, hints and the replayed lesson, up to the
// tally; the play-again prompt's "Yes" starts a second visit without the lesson, and
// Home and "Yes" lead back to the activity picker. The real host plays the walk in
// tests/host on both models under the manual clock.
#include <gtest/gtest.h>

#include <cstdint>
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

using game::GameSaveData;

size_t PathRunCount(std::string const& text, std::string const& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class PathBuildingHostTest : public TitleRunTest {
protected:
    PathBuildingHostTest() : TitleRunTest("path-building-e2e") {}
};

TEST_F(PathBuildingHostTest, ALessonThenARoundOfThreePuzzlesToTheTallyThenASecondVisitAndHome)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const handheld = std::string(model) == "handheld";
        std::string const input = HostScript(std::string("path-building-") + model + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(HostProgram() + " --title " +
                                                      m_title + " --model " + model +
                                                      " --clock manual --frames 4760 --input " + input +
                                                      " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);
        EXPECT_EQ(r.output.find("cannot be created"), std::string::npos) << r.output;

        std::vector<std::string> const lines = {
            // the way in
            "Playing audio file: KVNA0012", "Playing audio file: KVNA0013", "Load animation: A3_Intro",
            "Load animation: A3_Background", "Name=A3", "Playing audio file: KVNAVS0089",
            "Playing audio file: MUS_MiniGame_Triplets",
            // the lesson
            "Playing audio file: KVNAVS0118", "Playing audio file: KVNAVS0119", "Playing audio file: KVNAVS0120",
            "Playing audio file: KVNAVS0120b", "Playing audio file: KVNAVS0093", "Playing audio file: KVNAVS0122",
            "Playing audio file: SFX_CharmCollect", "Playing audio file: KVNAVS0123", "Playing audio file: KVNAVS0098",
            // puzzle 1
            "Level=[1],Sublevel=[1]", "Playing audio file: SFX_TripletsWA", "Playing audio file: SFX_PathSnapBack",
            "Playing audio file: SFX_CharmCollect", "Playing audio file: SFX_TripletsCharm",
            "Playing audio file: SFX_TripletsPathClick", "[Correct Answer]",
            "Playing audio file: h_QUIL_CorrectAnswerSfx_6", "Playing audio file: SFX_TripletsEnd",
            // puzzle 2: two short hints, the replay
            "Level=[1],Sublevel=[1]", "Playing audio file: h_QUIL_HintButtonSfx_6", "Playing audio file: KVNAVS0133",
            "Playing audio file: KVNAVS0134", "Playing audio file: h_QUIL_HintButtonSfx_6",
            "Playing audio file: KVNAVS0133", "Playing audio file: KVNAVS0134",
            "Playing audio file: h_QUIL_HintButtonSfx_6", "Playing audio file: KVNAVS0089",
            "Playing audio file: KVNAVS0120", "Playing audio file: KVNAVS0098",
            "Playing audio file: SFX_TripletsPathClick", "[Correct Answer]",
            // puzzle 3, the badge, the tally
            "Level=[1],Sublevel=[1]", "[Correct Answer]", "Playing audio file: h_QUIL_BadgeSfx_6",
            "Load animation: TallyScreen", "Playing audio file: KVNAVS0130", "Playing audio file: SFX_Fanfare",
            "Playing audio file: KVNA0670", "Playing audio file: KVNAVS0095", "Playing audio file: KVNAVS0100",
            "Playing audio file: KVNAVS0101",
            // the prompt, the second visit, Home and the picker
            "Playing audio file: h_QUIL_PromptSfx_6", "Playing audio file: h_QUIL_MenuSelectSfx_6", "Name=A3",
            "Level=[1],Sublevel=[1]", "Playing audio file: h_QUIL_HomeSfx_6", "Load animation: M2_Background",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        // The lesson twice (the first visit and the replay), never on the second visit;
        // three hint sounds; three answers; the tally once.
        EXPECT_EQ(PathRunCount(r.output, "Playing audio file: KVNAVS0089"), 2u);
        EXPECT_EQ(PathRunCount(r.output, "Playing audio file: h_QUIL_HintButtonSfx_6"), 3u);
        // Each press (the tablet's on its drawn Hint button) clicks before the hint.
        EXPECT_EQ(PathRunCount(r.output, "Playing audio file: h_QUIL_DefaultClickSfx_6\n"
                                         "Playing audio file: h_QUIL_HintButtonSfx_6"),
                  3u);
        EXPECT_EQ(PathRunCount(r.output, "[Correct Answer]"), 3u);
        EXPECT_EQ(PathRunCount(r.output, "Playing audio file: KVNAVS0130"), 1u);
        EXPECT_EQ(PathRunCount(r.output, "Name=A3"), 2u);

        // The save: the lesson shown, the bests kept, no request, level and sublevel
        // still 1, badge 9.
        std::vector<uint8_t> const save = testsupport::ReadBytes(testsupport::FindSave(root));
        ASSERT_EQ(save.size(), 1888u) << r.output;
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA3ShowHowToPlay), 0u);
        uint32_t const bestTime = static_cast<uint32_t>(testsupport::ReadField(save, GameSaveData::kA3BestTime));
        EXPECT_GT(bestTime, 20u);
        EXPECT_LT(bestTime, 120u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA3BestScore), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA3LevelRequest), 0u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kActivityLevel, 2), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kActivitySublevel, 2), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 9), 1u);

        // The usage log: both visits started and ended, the first with the tally's
        // score; the three hints with the activity's id; no answers, no level change.
        std::ifstream logFile(root + "/UsageLog.jsonl");
        std::string const log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        EXPECT_EQ(PathRunCount(log, "\"record\":\"ActivityStart\""), 2u) << log;
        EXPECT_NE(log.find("\"record\":\"ActivityExit\""), std::string::npos) << log;
        size_t const exit = log.find("\"record\":\"ActivityExit\"");
        EXPECT_NE(log.find("\"value\":1,", exit), std::string::npos) << log;
        EXPECT_EQ(PathRunCount(log, "\"record\":\"HintRequest\""), 3u) << log;
        EXPECT_EQ(PathRunCount(log, "\"id\":105"), 3u) << log;
        for (char const* none : {"CorrectAnswer", "WrongAnswer", "LevelUp", "LevelDown"})
            EXPECT_EQ(log.find(none), std::string::npos) << none << "\n" << log;

        // Pictures: the HUD bar (the picker has none) and the path; pit 0 empty, then
        // bridged; the cubs stopped before the gap; the tally's panel.
        int const dx = handheld ? 80 : 0, dy = handheld ? 16 : 0;
        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        testsupport::Screenshot const start = shot(1540), distress = shot(1563), bridged = shot(1740),
                                      tally = shot(4110), picker = shot(4730);
        ASSERT_FALSE(start.Empty() || distress.Empty() || bridged.Empty() || tally.Empty() || picker.Empty());
        int const barY = (handheld ? 222 : 238) - dy;
        EXPECT_NE(start.Rgb(240 - dx, barY), picker.Rgb(240 - dx, barY));
        EXPECT_EQ(start.Rgb(260 - dx, 120 - dy), 0x946B39u); // the path between nodes 7 and 8
        EXPECT_NE(start.Rgb(120 - dx, 120 - dy), bridged.Rgb(120 - dx, 120 - dy));
        EXPECT_EQ(bridged.Rgb(120 - dx, 120 - dy), 0xCEA55Au); // the plank in pit 0
        EXPECT_NE(distress.Rgb(80 - dx, 118 - dy), start.Rgb(80 - dx, 118 - dy));
        EXPECT_EQ(tally.Rgb(180 - dx, 100 - dy), testsupport::FillRgb("TallyScreen"));
    }
}

} // namespace
