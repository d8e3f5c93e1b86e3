// End-to-end: the sandbox's word page under the real host, on both models, driven by
// tests/host/extras-words.txt under the manual clock with the six-word list of
// tests/host/extras-words-list.txt for player 1: a word is mastered with two correct
// answers, and after the run the device's list and the answer file say so.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "device/Device.h"
#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace {

std::string WholeFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t WordU32(std::string const& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

class ExtrasWordsHostTest : public TitleRunTest {
protected:
    ExtrasWordsHostTest() : TitleRunTest("words-e2e") {}
};

TEST_F(ExtrasWordsHostTest, AWordIsMasteredAndBothFilesKeepItOnBothModels)
{
    std::vector<std::string> const names = {"cat", "dog", "owl", "bee", "fox", "ant"};
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(
            testsupport::BuiltProgramCommand("apphost") + " --title " + m_title + " --module " +
            testsupport::BuiltPath("tests/ExtrasSandboxApp.so") + " --model " + model +
            " --clock manual --player 1 --frames 100 --input " + SOURCE_DIR + "/tests/host/extras-words.txt --word-list " +
            SOURCE_DIR + "/tests/host/extras-words-list.txt --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("SandboxWords: list \"Spring words\", 6 words, completion 2: state 0 (ready), reset 1"),
                  std::string::npos)
            << r.output;

        // The first word asked is mastered by the two answers; the second gets one.
        std::regex const asks("SandboxWords: asks \"([a-z]+)\" \\(word ([0-9]+), 0 correct\\)");
        std::vector<std::pair<std::string, uint32_t>> asked;
        for (std::sregex_iterator it(r.output.begin(), r.output.end(), asks), end; it != end; ++it)
            asked.emplace_back((*it)[1], static_cast<uint32_t>(std::stoul((*it)[2])));
        ASSERT_EQ(asked.size(), 2u) << r.output;
        std::string const first = asked[0].first;
        EXPECT_EQ(names[asked[0].second], first);
        EXPECT_NE(asked[1].second, asked[0].second);
        std::vector<size_t> const at = testsupport::FindInOrder(
            r.output, {"\"" + first + "\" spelled correctly, 1 of 2", "\"" + first + "\" spelled correctly, 2 of 2",
                       "\"" + first + "\" mastered", "\"" + asked[1].first + "\" spelled correctly, 1 of 2"});
        for (size_t p : at)
            EXPECT_NE(p, std::string::npos) << r.output;

        // The device's list has the word mastered, and nothing else changed.
        device::WordList list;
        ASSERT_TRUE(device::ParseWordList(WholeFile(root + "/Players/1/WordList.txt"), list));
        ASSERT_EQ(list.words.size(), 6u);
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(list.words[i].status, i == asked[0].second || names[i] == "dog" || names[i] == "fox" ? 1u : 0u)
                << names[i];

        // The answer file: 128 bytes a word, the counts and statuses of the run.
        std::string answers;
        for (auto const& e : std::filesystem::recursive_directory_iterator(root + "/Players/1"))
            if (e.path().filename() == "CYOData.bin")
                answers = WholeFile(e.path().string());
        ASSERT_EQ(answers.size(), 768u);
        EXPECT_EQ(WordU32(answers, 128 * asked[0].second + 120), 2u);
        EXPECT_EQ(WordU32(answers, 128 * asked[0].second + 124), 1u);
        EXPECT_EQ(WordU32(answers, 128 * asked[1].second + 120), 1u);
        EXPECT_EQ(std::string(answers.data() + 128 * asked[0].second, first.size()), first);

        // The page is on the screen: the green "correct" and orange "next" buttons.
        testsupport::Screenshot const shot = testsupport::ReadScreenshot(shots + "/frame-000048.png");
        ASSERT_FALSE(shot.Empty());
        EXPECT_EQ(shot.Rgb(30, 190), 0x289646u);
        EXPECT_EQ(shot.Rgb(170, 190), 0xD2781Eu);
    }
}

} // namespace
