// End-to-end: labelled diagrams from a save whose requested row holds three objects and
// whose story finished two diagrams (the test writes it over a first short run): the
// activities button, the labelled diagrams, their intro and the diagram picker; the
// garlic with the first visit's demonstration, a wrong drop and the right ones; back at
// the picker the chicken, flawless and without the demonstration; B to the activity
// picker. The real host plays the walk in tests/host on both models under the manual
// clock.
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

size_t DiagramRunCount(std::string const& text, std::string const& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string DiagramRunRead(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DiagramsHostTest : public TitleRunTest {
protected:
    DiagramsHostTest() : TitleRunTest("diagrams-e2e") {}

    // A first short run makes the player's save; the test's fields go into it. Answers
    // the save's path (empty when it failed).
    template <class Patch>
    std::string MakeSave(char const* model, std::string const& root, Patch patch)
    {
        std::string const idle = (m_dir / "idle.txt").string();
        std::ofstream(idle) << "# nothing\n";
        testsupport::HostRun first = testsupport::RunHost(HostCommand(model, root) + " --frames 300 --input " + idle);
        EXPECT_EQ(first.status, 0) << first.output;
        std::string const savePath = testsupport::FindSave(root).string();
        std::string save = savePath.empty() ? std::string() : DiagramRunRead(savePath);
        EXPECT_EQ(save.size(), 1888u);
        if (save.size() != 1888u)
            return std::string();
        patch(save);
        std::ofstream(savePath, std::ios::binary | std::ios::trunc) << save;
        return savePath;
    }
};

TEST_F(DiagramsHostTest, TheDemonstrationAWrongDropTheRightOnesThenAFlawlessSecondDiagram)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const handheld = std::string(model) == "handheld";
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const host = HostCommand(model, root);
        std::string const savePath = MakeSave(model, root, [](std::string& save) {
            // The garlic and the chicken diagrams, done in the story.
            testsupport::SetField(save, GameSaveData::kDiagramDone, 0, 1);
            testsupport::SetField(save, GameSaveData::kDiagramDone, 2, 1);
            for (uint32_t object : {6, 20, 27})
                testsupport::SetField(save, GameSaveData::kA4Requested, object, 1);
        });
        ASSERT_FALSE(savePath.empty());

        std::string const input = HostScript(std::string("diagrams-") + model + ".txt");
        testsupport::HostRun r =
            testsupport::RunHost(host + " --frames 2700 --input " + input + " --screenshots " + shots);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);
        EXPECT_EQ(r.output.find("cannot be created"), std::string::npos) << r.output;

        std::vector<std::string> const lines = {
            // the way in: the intro, the picker, the garlic
            "Playing audio file: KVNA0014", "Playing audio file: KVNA0032b", "Load animation: A4_Garlic", "Name=A4",
            "Playing audio file: MUS_MiniGame_PinTheTail",
            // the demonstration, the child's drop, the introduction
            "Playing audio file: KVNAVS0089", "Playing audio file: KVNAVS0135", "Playing audio file: KVNAVS0136",
            "Playing audio file: KVNAVS0137", "Playing audio file: h_QUIL_CorrectAnswerSfx_6",
            "Playing audio file: SFX_PinTailSparkle", "Playing audio file: KVNAVS0138", "Playing audio file: KVNAVS0098",
            "Playing audio file: KVNAVS0139", "Playing audio file: KVNAVS0039",
            // the wrong drop, then the three right ones, the badge and the fanfare
            "Level=[1],Sublevel=[1]", "Playing audio file: KVNAVS0147", "[Wrong Answer]",
            "Playing audio file: h_QUIL_WrongAnswerSfx_6", "Playing audio file: h_QUIL_DeadClickSfx_6",
            "[Correct Answer]", "[Correct Answer]", "[Correct Answer]", "Playing audio file: h_QUIL_BadgeSfx_6",
            "Playing audio file: SFX_PTTFanfare", "Playing audio file: KVNA0032b",
            // the chicken: introduced at once, three right drops
            "Load animation: A4_Chicken", "Name=A4", "Playing audio file: KVNAVS0139", "Playing audio file: KVNAVS0140",
            "[Correct Answer]", "[Correct Answer]", "[Correct Answer]", "Playing audio file: SFX_PTTFanfare",
            // B to the activity picker
            "Playing audio file: KVNA0032b", "Playing audio file: h_QUIL_BackSfx_6", "Load animation: M2_Background",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        EXPECT_EQ(DiagramRunCount(r.output, "Playing audio file: KVNAVS0089"), 1u);
        EXPECT_EQ(DiagramRunCount(r.output, "[Wrong Answer]"), 1u);
        EXPECT_EQ(DiagramRunCount(r.output, "[Correct Answer]"), 6u);

        // The save: the demonstration shown, no request left, the two objects completed
        // from the activity, the garlic with a wrong drop, the chicken flawless, badge 8.
        std::string save = DiagramRunRead(savePath);
        ASSERT_EQ(save.size(), 1888u);
        auto field = [&save](hvfw::SaveField const& f, uint32_t index) {
            return testsupport::ReadField(save, f, index);
        };
        EXPECT_EQ(field(GameSaveData::kA4ShowHowToPlay, 0), 0u);
        EXPECT_EQ(field(GameSaveData::kA4RequestedObject, 0), 36u);
        for (uint32_t o = 0; o < 36; ++o) {
            bool const played = o == 6 || o == 21;
            EXPECT_EQ(field(GameSaveData::kA4Completed, o) != 0, played) << o;
            EXPECT_EQ(field(GameSaveData::kA4CompletedInActivity, o) != 0, played) << o;
            EXPECT_EQ(field(GameSaveData::kA4CompletedClean, o) != 0, o == 21) << o;
            EXPECT_EQ(field(GameSaveData::kA4CompletedWithMiss, o) != 0, o == 6) << o;
            EXPECT_EQ(field(GameSaveData::kA4CompletedAtLevel2, o), 0u) << o;
            EXPECT_EQ(field(GameSaveData::kA4Requested, o) != 0, o == 6 || o == 20 || o == 21 || o == 27) << o;
        }
        EXPECT_EQ(field(GameSaveData::FrameworkData::kBadge, 8), 1u);
        EXPECT_EQ(field(GameSaveData::FrameworkData::kBadge, 12), 0u);

        // The usage log: two visits, the answers with each object's logging id.
        std::string const log = DiagramRunRead(root + "/UsageLog.jsonl");
        EXPECT_EQ(DiagramRunCount(log, "\"record\":\"ActivityStart\""), 2u) << log;
        EXPECT_EQ(DiagramRunCount(log, "\"record\":\"ActivityExit\""), 2u) << log;
        EXPECT_NE(log.find("{\"record\":\"WrongAnswer\",\"time\":"), std::string::npos) << log;
        EXPECT_EQ(DiagramRunCount(log, "\"id\":39,"), 4u) << log;
        EXPECT_EQ(DiagramRunCount(log, "\"record\":\"CorrectAnswer\""), 6u) << log;
        EXPECT_EQ(DiagramRunCount(log, "\"id\":52,"), 3u) << log;
        for (char const* none : {"LevelUp", "LevelDown", "HintRequest"})
            EXPECT_EQ(log.find(none), std::string::npos) << none << "\n" << log;

        // Pictures: the garlic's tails on their HUD spots, a tail dragged, the finished
        // chicken with its tails on their places.
        int const dx = handheld ? 80 : 0, dy = handheld ? 16 : 0;
        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        testsupport::Screenshot const hud = shot(1680), dragged = shot(1725), done = shot(2340);
        ASSERT_FALSE(hud.Empty() || dragged.Empty() || done.Empty());
        uint32_t const garlicTails = testsupport::FillRgb("A4_Garlic_Tails");
        uint32_t const chickenTails = testsupport::FillRgb("A4_Chicken_Tails");
        for (int x : {160, 240, 320})
            EXPECT_EQ(hud.Rgb(x + 20 - dx, 236 - dy), garlicTails) << x;
        EXPECT_NE(dragged.Rgb(180 - dx, 236 - dy), garlicTails);
        EXPECT_EQ(dragged.Rgb(260 - dx, 150 - dy), garlicTails);
        for (auto const& p : {std::make_pair(160, 90), std::make_pair(240, 140), std::make_pair(320, 90)})
            EXPECT_EQ(done.Rgb(p.first + 20 - dx, p.second + 6 - dy), chickenTails) << p.first;
        EXPECT_NE(done.Rgb(180 - dx, 236 - dy), chickenTails);
    }
}

TEST_F(DiagramsHostTest, TheFifteenthFlawlessObjectRaisesTheLevelAndTheJournalShowsTheDiagramLevelByLevel)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const handheld = std::string(model) == "handheld";
        std::string const root = (m_dir / (std::string("levels-root-") + model)).string();
        std::string const shots = (m_dir / (std::string("levels-shots-") + model)).string();
        std::string const savePath = MakeSave(model, root, [](std::string& save) {
            testsupport::SetField(save, GameSaveData::kA4ShowHowToPlay, 0, 0);     // the demonstration seen
            testsupport::SetField(save, GameSaveData::kJournalTutorialDone, 0, 1); // the journal's tutorial heard
            // The chicken diagram, done in the story and requested.
            testsupport::SetField(save, GameSaveData::kDiagramDone, 2, 1);
            testsupport::SetField(save, GameSaveData::kA4Requested, 20, 1);
            // Fourteen flawless objects at level 1.
            for (uint32_t o = 0; o < 14; ++o)
                testsupport::SetField(save, GameSaveData::kA4CompletedClean, o, 1);
        });
        ASSERT_FALSE(savePath.empty());

        std::string const input = HostScript(std::string("diagrams-levels-") + model + ".txt");
        std::string const wav = (m_dir / (std::string("levels-") + model + ".wav")).string();
        testsupport::HostRun r = testsupport::RunHost(HostCommand(model, root) + " --frames 3600 --input " + input +
                                                      " --screenshots " + shots + " --audio-out " + wav);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        std::vector<std::string> const lines = {
            // the chicken at level 1, flawless: the badge, the fanfare, the level-up
            "Load animation: A4_Chicken", "Playing audio file: KVNAVS0139", "Level=[1],Sublevel=[1]",
            "[Correct Answer]", "[Correct Answer]", "[Correct Answer]", "Playing audio file: h_QUIL_BadgeSfx_6",
            "Playing audio file: SFX_PTTFanfare", "Playing audio file: h_QUIL_Level_Up_6",
            // the next visit at level 2, left with Home and Yes, Home to the main menu
            "Playing audio file: KVNA0032b", "Load animation: A4_Chicken", "Level=[2],Sublevel=[1]",
            "Playing audio file: h_QUIL_HomeSfx_6", "Load animation: M2_Background",
            "Playing audio file: h_QUIL_HomeSfx_6", "Load animation: M1_Background",
            // the journal, its diagram page, the chicken's window, back twice
            "Playing audio file: KVNA0034b", "Playing audio file: KVNA0032", "Load animation: A4_Chicken",
            "Load animation: A4_Chicken_Tails", "Playing audio file: h_QUIL_BackSfx_6",
            "Playing audio file: h_QUIL_BackSfx_6", "Load animation: M1_Background",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        EXPECT_EQ(DiagramRunCount(r.output, "h_QUIL_Level_Up_6"), 1u);
        EXPECT_EQ(DiagramRunCount(r.output, "[Wrong Answer]"), 0u);
        // The tablet's drawn Hint button before the first tail: the click, the hint's sound
        // and the first spoken hint; the handheld's walk asks for none.
        size_t const hints = handheld ? 0u : 1u;
        EXPECT_EQ(DiagramRunCount(r.output, "Playing audio file: h_QUIL_DefaultClickSfx_6\n"
                                            "Playing audio file: h_QUIL_HintButtonSfx_6"),
                  hints);
        EXPECT_EQ(DiagramRunCount(r.output, "Playing audio file: KVNAVS0189"), hints);
        if (!handheld) {
            std::vector<std::string> const hint = {
                "Level=[1],Sublevel=[1]", "Playing audio file: h_QUIL_HintButtonSfx_6",
                "Playing audio file: KVNAVS0189", "Playing audio file: KVNAVS0190", "[Correct Answer]"};
            for (size_t found : testsupport::FindInOrder(r.output, hint))
                EXPECT_NE(found, std::string::npos) << r.output;
        }

        // The rows cleared by the level change, the chicken played, the level in the log.
        std::string const save = DiagramRunRead(savePath);
        ASSERT_EQ(save.size(), 1888u);
        for (uint32_t o = 0; o < 36; ++o) {
            EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA4CompletedClean, o), 0u) << o;
            EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA4CompletedWithMiss, o), 0u) << o;
            EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA4Completed, o) != 0, o == 21) << o;
        }
        std::string const log = DiagramRunRead(root + "/UsageLog.jsonl");
        EXPECT_EQ(DiagramRunCount(log, "\"record\":\"LevelUp\""), 1u) << log;
        EXPECT_NE(log.find("\"record\":\"LevelUp\",\"time\":"), std::string::npos) << log;
        EXPECT_NE(log.find("\"level\":\"2.1\""), std::string::npos) << log;
        EXPECT_EQ(log.find("LevelDown"), std::string::npos) << log;
        EXPECT_EQ(DiagramRunCount(log, "\"record\":\"HintRequest\""), hints) << log;

        // Pictures: the level-up pop-up over the fading scene, the window at each level
        // (the tails on their places, no HUD slots), the journal page, the main menu.
        int const dx = handheld ? 80 : 0, dy = handheld ? 16 : 0;
        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        testsupport::Screenshot const popUp = shot(1830), window1 = shot(3150), window2 = shot(3250),
                                      page = shot(3350), menu = shot(3550);
        ASSERT_FALSE(popUp.Empty() || window1.Empty() || window2.Empty() || page.Empty() || menu.Empty());
        // The pop-up keeps to the screen's top left on the handheld, and sits lower right on
        // the tablet.
        EXPECT_EQ(handheld ? popUp.Rgb(100, 44) : popUp.Rgb(260, 76), testsupport::FillRgb("LevelUpText"));
        uint32_t const tails = testsupport::FillRgb("A4_Chicken_Tails");
        for (testsupport::Screenshot const* window : {&window1, &window2}) {
            for (auto const& p : {std::make_pair(160, 90), std::make_pair(240, 140), std::make_pair(320, 90)})
                EXPECT_EQ(window->Rgb(p.first + 20 - dx, p.second + 6 - dy), tails) << p.first;
            EXPECT_NE(window->Rgb(180 - dx, 236 - dy), tails) << "no tail left in the HUD";
        }
        EXPECT_EQ(page.Rgb(240 - dx, 180 - dy), testsupport::FillRgb("JournalHUD"));
        EXPECT_EQ(menu.Rgb(240 - dx, 60 - dy), testsupport::FillRgb("M1_Background"));
    }
}

} // namespace
