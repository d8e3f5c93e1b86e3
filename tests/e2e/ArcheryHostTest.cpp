// End-to-end: from a fresh save the activities button and the archery button lead
// through the intro to the archery scene; its how-to-play (aim up and down, a hint
// during the pull gate, the level pull, the practice shot, the rising charm), a round of
// ten arrows with two short hints, the closing picture and the tally, the play-again
// prompt's "Yes", a second round without the how-to-play, then Home and "Yes" back to
// the picker. The real host plays the walk in tests/host on both models under the
// manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/TitleRunTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/HostRun.h"
#include "tests/support/Screenshot.h"

namespace {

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
        std::string const input = std::string(SOURCE_DIR) + "/tests/host/archery-" + model + ".txt";
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun r = testsupport::RunHost(testsupport::BuiltProgramCommand("apphost") + " --title " +
                                                      m_title + " --model " + model +
                                                      " --clock manual --frames 7600 --input " + input +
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
        EXPECT_GE(ArcheryCount(r.output, "A2Target::GetHitRing()"), 2u);
        EXPECT_EQ(ArcheryCount(r.output, "Playing audio file: KVNAVS0089"), 1u);
        EXPECT_EQ(ArcheryCount(r.output, "Playing audio file: KVNA10"), 2u);

        // The drawn bow with its force meter, then the tally board over the closing picture.
        int const dx = handheld ? 80 : 0, dy = handheld ? 16 : 0;
        std::string const drawn = shots + "/frame-002509.png";
        std::string const tally = shots + "/frame-006000.png";
        EXPECT_NE(ArcheryPixel(drawn, 240 - dx, 136 - dy), ArcheryPixel(tally, 240 - dx, 136 - dy));
        EXPECT_NE(ArcheryPixel(tally, 240 - dx, 136 - dy), -1);
    }
}

} // namespace
