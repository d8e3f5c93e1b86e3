// End-to-end: zone 3's first quest on the tablet, under the manual clock, from a save the
// test writes: a first, empty run makes the save; the test marks zones 1 and 2 done (their
// quests complete, the story begun) and opens zone 3 as the current zone, nothing of it
// started. The second run (--cheats, diagrams won at once) goes through the zone picker and
// the tapestry into the mother bear's opening and her question, the salmon's diagram, the
// vines, the pond and the stick, the frog and its diagram, the frog on the stick and its
// question, the stick on the vines, the rub, the fishing, the fish given and the end; then
// the bush's bird, the tree's crow, and back in the salmon's area the target shot.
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

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

class FeedMumHostTest : public TitleRunTest {
protected:
    FeedMumHostTest() : TitleRunTest("feed-mum-e2e") {}
};

} // namespace

TEST_F(FeedMumHostTest, TheMothersQuestionThroughTheFishingToTheQuestsEnd)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Zone 3 open and current, its tapestry still to come; in its first area
        testsupport::PutZoneCurrent(f, 2, 0, false);
        // Zones 1 and 2: quests 0 to 7 complete, none in progress.
        testsupport::PutQuestsComplete(f, 8);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone3-feed-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 14200 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "TapestryScene 41",
        "AdventureScene: zone 3, area 1",
        // The opening: her lines between the mother's sounds, then the question.
        "Playing audio file: KVHR0076",
        "Playing audio file: SFX_MumSad",
        "Playing audio file: KVHR0077",
        "Playing audio file: SFX_MumHungry",
        "Playing audio file: SFX_MumTumGrowl",
        "Playing audio file: KVHR0078",
        "Playing audio file: SFX_MumProtest",
        "Playing audio file: KVHR0079",
        "Playing audio file: KVNA0342",
        "Playing audio file: KVNA0344",
        "Playing audio file: KVHR0080",
        // The salmon's diagram, won.
        "AdventureScene: area 6",
        "Load animation: A4_Salmon",
        "AdventureScene: zone 3, area 6",
        "Playing audio file: KVHR0082",
        // The vines noticed; the pond's box and the stick.
        "AdventureScene: area 3",
        "Playing audio file: KVHR0085",
        "AdventureScene: area 2",
        "Playing audio file: KVHR0088",
        "Playing audio file: KVHR0088b",
        // The frog taken and its diagram, won.
        "AdventureScene: area 7",
        "Playing audio file: SFX_Placement",
        "Playing audio file: MUS_MiniGame_PinTheTail",
        "AdventureScene: zone 3, area 7",
        "Playing audio file: KVHR0092",
        // The frog on the stick, the tadpoles' question answered right.
        "AdventureScene: area 2",
        "Dropped item: Frog",
        "Playing audio file: SFX_QuestItemUse",
        "Playing audio file: h_QUIL_CorrectAnswerSfx_6",
        // The stick picked up, dropped on the vines; the rub brings them down; taken.
        "Playing audio file: SFX_Placement",
        "AdventureScene: area 3",
        "Dropped item: Stick",
        "Playing audio file: KVNA0345",
        "Playing audio file: SFX_BushRustling",
        "Playing audio file: KVHR0097",
        // The fishing.
        "AdventureScene: area 6",
        "Dropped item: Vines",
        "Playing audio file: SFX_StreamSplash",
        // The fish given: the end sequence, the quest's pop-up.
        "AdventureScene: area 1",
        "Dropped item: Fish",
        "Playing audio file: SFX_MumEats",
        "Playing audio file: KVHR0102",
        "Playing audio file: SFX_MumYeah",
        "Playing audio file: KVHR0103",
        "Playing audio file: SFX_MumSplit",
        "Playing audio file: KVNA0936c",
        // The bush's bird and the tree's crow.
        "Playing audio file: SFX_BirdFliesTree",
        "Playing audio file: SFX_BirdFliesBush",
        // The target: her arrow released and landing, then her bow line (one of three).
        "AdventureScene: area 6",
        "Playing audio file: SFX_ArrowReleased",
        "Playing audio file: SFX_ArrowHit",
        "Playing audio file: KVHRVS0",
    };
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The questions' panels: the mother's over the first area, the tadpoles' over the pond.
    auto shot = [&](int frame) { return testsupport::ReadFrame(shots, frame); };
    testsupport::Screenshot const question = shot(2300), vines = shot(5150), frog = shot(7850);
    testsupport::Screenshot const tadpoles = shot(8790), answered = shot(8920);
    testsupport::Screenshot const end = shot(12720), beforeRub = shot(13130), bird = shot(13240);
    for (testsupport::Screenshot const* s : {&question, &vines, &frog, &tadpoles, &answered, &end, &beforeRub, &bird})
        ASSERT_FALSE(s->Empty());
    EXPECT_TRUE(testsupport::RegionDiffers(question, frog, 60, 90, 420, 190)) << "the question's panel shown";
    EXPECT_TRUE(testsupport::RegionDiffers(tadpoles, answered, 60, 90, 420, 190)) << "the tadpoles' panel shown";
    EXPECT_TRUE(testsupport::RegionDiffers(beforeRub, bird, 335, 100, 380, 150)) << "the bush's bird";

    // The shot: the target high at the right edge before; her shooting pose left of it,
    // then the arrow's landing; afterwards she stands again and the target is as it was
    // (nothing of this zone takes a target down).
    testsupport::Screenshot const aiming = shot(14050), pose = shot(14120), hit = shot(14130), after = shot(14180);
    for (testsupport::Screenshot const* s : {&aiming, &pose, &hit, &after})
        ASSERT_FALSE(s->Empty());
    int const targetBox[4] = {420, 50, 480, 140};
    auto targetFill = [&](testsupport::Screenshot const& s) {
        return testsupport::FillOf(s, "Quest1_Zone3", targetBox[0], targetBox[1], targetBox[2], targetBox[3]);
    };
    EXPECT_GT(targetFill(aiming).n, 1000) << "the target in view";
    EXPECT_EQ(testsupport::FillCount(aiming, "TamsraShoot"), 0);
    testsupport::Fill const posed = testsupport::FillOf(pose, "TamsraShoot");
    EXPECT_GT(posed.n, 1000) << "her shooting pose";
    EXPECT_LT(posed.meanX, targetBox[0] - 60) << "she shoots from the left";
    // The arrow's landing comes from the same pose file at her feet, drawn at full size
    // over her scaled-down pose: more of that colour.
    EXPECT_GT(testsupport::FillOf(hit, "TamsraShoot").n, posed.n + 1000) << "the arrow's landing";
    EXPECT_EQ(testsupport::FillCount(after, "TamsraShoot"), 0) << "the pose over";
    // (The view follows her a few pixels down to her stand point: the target's picture is
    // compared, not its place.)
    EXPECT_EQ(targetFill(after).n, targetFill(aiming).n) << "the target still there, whole";

    // The save: quest 9's word (bits 0 to 12: every step up to the fish; the two diagram
    // bits cleared, bit 13 set by nothing), quest 9 complete and quest 10 started.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    ASSERT_EQ(save.size(), 1888u);
    uint64_t word = testsupport::ReadField(save, GameSaveData::kQuestConditions, 9);
    EXPECT_EQ(word, 0x1FDFu);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 9), 0u) << "quest 9 no longer in progress";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 9), 1u) << "quest 9 complete";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 10), 1u) << "quest 10 in progress";
    // Zone 3's target byte: the one target's bit 0 over the unused top three; the zone's
    // target badge (27) waits for all five.
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 2), 0xE1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 27), 0u) << "badge 27 not yet";
}
