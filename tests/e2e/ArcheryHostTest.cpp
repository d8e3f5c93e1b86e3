// End-to-end: from a fresh save the activities button and the archery button lead
// through the intro to the archery scene; its how-to-play (aim up and down, a hint
// during the pull gate, the level pull, the practice shot, the rising charm), a round of
// ten arrows (ring hits, a bullseye, misses low and high, wisps and the charm) with two
// short hints, the closing picture and the tally, the play-again
// prompt's "Yes", a second round without the how-to-play, then Home and "Yes" back to
// the picker. The real host plays the walk in tests/host on both models under the
// manual clock.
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

namespace {

using game::GameSaveData;
// The colour of a screenshot's pixel as one number; -1 when it cannot be read.
int64_t ArcheryPixel(std::string const& path, int x, int y)
{
    testsupport::Screenshot const shot = testsupport::ReadScreenshot(path);
    if (shot.Empty() || x >= shot.width || y >= shot.height)
        return -1;
    uint8_t const* p = shot.At(x, y);
    return p[0] * 65536 + p[1] * 256 + p[2];
}

size_t ArcheryCount(std::string const& output, std::string const& line)
{
    size_t n = 0;
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1))
        ++n;
    return n;
}

class ArcheryHostTest : public TitleRunTest {
protected:
    ArcheryHostTest() : TitleRunTest("archery-e2e") {}
};

TEST_F(ArcheryHostTest, TheHowToPlayARoundTheTallyAndASecondVisitOnBothModels)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const handheld = std::string(model) == "handheld";
        std::string const input = HostScript(std::string("archery-") + model + ".txt");
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(HostProgram() + " --title " +
                                                      m_title + " --model " + model +
                                                      " --clock manual --frames 7850 --input " + input +
                                                      " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
        EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

        std::vector<std::string> const lines = {
            "Load animation: A2_Intro",
            "Load animation: A2_Arrow",
            "Playing audio file: KVNAVS0089",
            "Aimed up",
            "Playing audio file: KVNAVS0095",
            "Playing audio file: KVNAVS0110b",
            "Playing audio file: KVNAVS0093",
            "Playing audio file: KVNAVS0113",
            "A2Scene::SendCharm() Charm sent",
            "Playing audio file: KVNAVS0115",
            "Playing audio file: KVNAVS0098",
            "Playing audio file: KVNAVS0116",
            "Playing audio file: KVNAVS0117",
            "Playing audio file: KVNAVS0116",
            "Arrows left: 0",
            "Playing audio file: KVHRVS0118",
            "Playing audio file: KVNAVS0099",
            "Playing audio file: SFX_ArchFanfare",
            "Load animation: M5_Background",
            "Load animation: A2_Arrow",
            "Name=A2",
            "Arrows left: 9",
            "Load animation: M2_Background",
        };
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
        // Ten arrows answered, some hit: ring lines, no second how-to-play, one fact clip a visit.
        EXPECT_EQ(ArcheryCount(r.output, "Arrows left: "), 11u);
        EXPECT_GE(ArcheryCount(r.output, "A2Target::GetHitRing()"), 3u);
        // The last arrow of the round is a bullseye with its line; a late arrow takes the charm.
        std::vector<std::string> const bullseye = {"GetHitRing() BULLSEYE!", "Playing audio file: SFX_Bullseye",
                                                   "Arrows left: 0", "Playing audio file: KVHRVS0003"};
        for (size_t found : testsupport::FindInOrder(r.output, bullseye))
            EXPECT_NE(found, std::string::npos) << r.output;
        EXPECT_EQ(ArcheryCount(r.output, "Playing audio file: SFX_FlyingCharm"), 1u);
        EXPECT_GE(ArcheryCount(r.output, "Playing audio file: SFX_CharmCollect"), 1u);
        EXPECT_EQ(ArcheryCount(r.output, "Playing audio file: KVNAVS0089"), 1u);
        EXPECT_EQ(ArcheryCount(r.output, "Playing audio file: KVNA10"), 2u);
        // Three hints (the tablet's from its drawn Hint button), the two of play short.
        EXPECT_EQ(ArcheryCount(r.output, "Playing audio file: h_QUIL_HintButtonSfx_6"), 3u);
        EXPECT_EQ(ArcheryCount(r.output, "Playing audio file: h_QUIL_HintButtonSfx_6\n"
                                         "Playing audio file: KVNAVS0116"),
                  2u);

        // The usage log: two visits started at level 1.1 and ended, the first with the
        // tally's score; the two hints with the activity's id; no answers, no level change.
        std::ifstream logFile(root + "/UsageLog.jsonl");
        std::string const log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        EXPECT_EQ(ArcheryCount(log, "\"record\":\"ActivityStart\""), 2u) << log;
        EXPECT_EQ(ArcheryCount(log, "\"activity\":\"3\",\"detail\":\"\",\"extra\":\"1.1\""), 2u) << log;
        EXPECT_EQ(ArcheryCount(log, "\"record\":\"HintRequest\",\"time\""), 2u) << log;
        EXPECT_EQ(ArcheryCount(log, "\"id\":104"), 2u) << log;
        for (char const* none : {"CorrectAnswer", "WrongAnswer", "LevelUp", "LevelDown"})
            EXPECT_EQ(log.find(none), std::string::npos) << none << "\n" << log;
        size_t const exit = log.find("\"record\":\"ActivityExit\"");
        ASSERT_NE(exit, std::string::npos) << log;

        // The save: no second how-to-play, the round's bests, levels unchanged, badge 6.
        std::vector<uint8_t> const save = testsupport::ReadBytes(testsupport::FindSave(root));
        ASSERT_EQ(save.size(), 1888u) << r.output;
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA2ShowHowToPlay), 0u);
        uint32_t const best = static_cast<uint32_t>(testsupport::ReadField(save, GameSaveData::kA2BestScore));
        EXPECT_GT(best, 0u);
        EXPECT_NE(log.find("\"value\":" + std::to_string(best) + ",", exit), std::string::npos)
            << "the first visit's exit carries the tally's score\n" << log;
        EXPECT_GE(testsupport::ReadField(save, GameSaveData::kA2MostHits), 2u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kA2MostBullseyes), 1u);
        for (uint32_t k = 0; k < 8; ++k) {
            EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kActivityLevel, k), 1u)
                << "level of activity " << k;
            EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kActivitySublevel, k), 1u)
                << "sublevel of activity " << k;
        }
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 6), 1u) << "badge 6";

        // The drawn bow with its force meter, then the tally board over the closing picture.
        int const dx = handheld ? 80 : 0, dy = handheld ? 16 : 0;
        std::string const drawn = shots + "/frame-002509.png";
        std::string const tally = shots + "/frame-006250.png";
        EXPECT_NE(ArcheryPixel(drawn, 240 - dx, 136 - dy), ArcheryPixel(tally, 240 - dx, 136 - dy));
        EXPECT_NE(ArcheryPixel(tally, 240 - dx, 136 - dy), -1);
        // The closing picture is a stage, not one flat box: its heroine and target stand
        // clear of the board.
        testsupport::Screenshot const closing = testsupport::ReadScreenshot(tally);
        EXPECT_LT(testsupport::FlatShare(closing), 0.5);
        EXPECT_GT(testsupport::FillCount(closing, "A2_TamsraCloak"), 500);
        EXPECT_GT(testsupport::FillCount(closing, "A2_Target"), 500);
    }
}

} // namespace
