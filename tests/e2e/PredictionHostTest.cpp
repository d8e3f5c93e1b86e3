// End-to-end: zone 1 of the adventure under the manual clock on both models; a tap on the
// mouse hole slides the prediction panel in, the question and the answers are spoken in
// order, a wrong tap and then the right one are judged with their feedback, the panel
// slides out, the mouse hole plays its answer animation, and the usage log and the save
// hold the question's records and its answer.
#include <gtest/gtest.h>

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

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

std::string ReadWhole(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PredictionHostTest : public TitleRunTest {
protected:
    PredictionHostTest() : TitleRunTest("prediction-e2e") {}
};

TEST_F(PredictionHostTest, TheMouseHoleAsksItsQuestionInZoneOneOnBothModels)
{
    int const kFrames = 3260;
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const input = HostScript(std::string("prediction-zone1-") + model + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --model " + model +
            " --clock manual --frames " + std::to_string(kFrames) + " --input " + input + " --screenshots " + shots +
            " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;

        // The hole's touch, the question, the answers in the panel's order (Flower,
        // Mouse, Butterfly in this run), the wrong answer's feedback, the question again
        // without the flower, the right answer's feedback.
        std::vector<std::string> lines;
        for (char const* clip :
             {"SFX_TouchPositive", "KVNAVS0029", "KVNAVS0030", "KVNAVS0032", "KVNAVS0031", "KVNAVS0033",
              "h_QUIL_WrongAnswerSfx_6", "KVNAVS0032", "KVNAVS0033b", "KVNAVS0029", "KVNAVS0030", "KVNAVS0031",
              "KVNAVS0033", "h_QUIL_CorrectAnswerSfx_6", "KVNAVS0034", "KVNAVS0035"})
            lines.push_back(std::string("Playing audio file: ") + clip);
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << i << " " << lines[i] << "\n" << r.output;
        EXPECT_EQ(r.output.find("stays closed"), std::string::npos) << r.output;

        // The panel: below the middle while it rises, open with its three pictures, one
        // picture gone after the wrong tap, and gone again at the end, when the hole shows
        // its answer.
        auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
        testsupport::Screenshot const before = shot(2740), rising = shot(2762), open = shot(2840), wrong = shot(2930),
                                      after = shot(3200);
        ASSERT_FALSE(before.Empty());
        ASSERT_FALSE(after.Empty());
        EXPECT_EQ(testsupport::FillCount(before, "PredictionHUD"), 0);
        EXPECT_GT(testsupport::FillCount(before, "PredictionAssets"), 200) << "the mouse hole is in view";
        EXPECT_GT(testsupport::FillCount(open, "PredictionHUD"), testsupport::FillCount(rising, "PredictionHUD"));
        EXPECT_GT(testsupport::FillCount(open, "PredictionsZone1"), 0);
        EXPECT_LT(testsupport::FillCount(wrong, "PredictionsZone1"), testsupport::FillCount(open, "PredictionsZone1"));
        EXPECT_EQ(testsupport::FillCount(after, "PredictionHUD"), 0);
        EXPECT_EQ(testsupport::FillCount(after, "PredictionsZone1"), 0);
        EXPECT_GT(testsupport::FillCount(after, "PredictionAssets"), 200);

        // The usage log: the activity's start, the wrong and the right answer of question
        // 8, the activity's end with exit code 1.
        std::string const log = ReadWhole(fs::path(root) / "UsageLog.jsonl");
        std::vector<size_t> const records = testsupport::FindInOrder(
            log, {R"("record":"ActivityStart")", R"("activity":"1","detail":"","extra":"1.1")",
                  R"("record":"WrongAnswer")", R"("id":8)", R"("record":"CorrectAnswer")", R"("id":8)",
                  R"("record":"ActivityExit")", R"("value":0,"exitCode":1)"});
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_NE(records[i], std::string::npos) << i << "\n" << log;

        // The save written at exit has the mouse hole answered: zone 1, slot 0.
        std::vector<uint8_t> const save = testsupport::ReadBytes(testsupport::FindSave(root));
        ASSERT_EQ(save.size(), 1888u) << r.output;
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kPredictionCorrect, 0), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kPredictionCorrect, 1), 0u);
    }
}

} // namespace
