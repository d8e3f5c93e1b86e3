// End-to-end: the end of zone 3 on the tablet, under the manual clock. A first run from a
// fresh save writes the save; the test opens zone 3 in it with quests 9 and 10 complete and
// the witch's third wish under way, the three nests taken, the heroine in the witch's area.
// The second run (--cheats) gives the witch a nest, watches the final scene, goes to the
// zone's last area and taps its exit: the leaving scene ends the quest and the zone and the
// closing ride starts. The test then writes what the ride's return writes, and a third run
// goes through the zone picker to zone 4's tapestry. The runs before it start from quest 9's
// end (the kit and the first two wishes) and from the second wish (the three nests).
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

namespace fs = std::filesystem;
using game::GameSaveData;

namespace {

class ZoneThreeEndHostTest : public TitleRunTest {
protected:
    ZoneThreeEndHostTest() : TitleRunTest("zone3-end-e2e") {}
};

// Quest 11's word where each run leaves it and the next starts: the kit run ends with the
// second wish granted, the nests' run with the three nests taken.
const uint64_t kSecondWishGranted = 0x3CA00F3F;
const uint64_t kNestsTaken = 0x3CAFCF3F;

} // namespace

TEST_F(ZoneThreeEndHostTest, TheThirdWishTheLeavingSceneAndZoneFoursTapestry)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    // Quest 11 as the nests' run leaves it: the kit given and the dialogue heard (0, 1), the
    // geodes and the first wish (2-5), the red berries and the second wish (8-11), the tree
    // nest shot and taken (14-16), the ground and grass nests (17-19), the "Rock" question
    // asked (21), rock 0 cracked (23), the red bunches' second flags (26-28) and blue bunch
    // 0 shaken again (29).
    uint64_t const thirdWish = kNestsTaken;
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Zone 3 open and current, its tapestry seen; in the witch's area
        testsupport::PutZoneCurrent(f, 2, 1, true);
        testsupport::PutField(f, GameSaveData::kQuestComplete, 9, 1);    // feed the mother complete
        testsupport::PutField(f, GameSaveData::kQuestComplete, 10, 1);   // the sewing kit complete
        testsupport::PutField(f, GameSaveData::kQuestInProgress, 11, 1); // the witch's wishes in progress
        testsupport::PutField(f, GameSaveData::kQuestConditions, 10, 0x3FFF);
        testsupport::PutField(f, GameSaveData::kQuestConditions, 11, thirdWish);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone3-end-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 3000 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 3, area 2",  "Item BirdsNest dropped on",      "Playing audio file: SFX_QuestItemUse",
        "Playing audio file: KVWI0049",    "Playing audio file: KVHR0135",   "Playing audio file: KVWI0050",
        "Playing audio file: KVHR0137",    "Playing audio file: KVWI0051",   "Playing audio file: KVNA0248e",
        "Playing audio file: KVHR0138",    "AdventureScene: area 8",         "Playing audio file: SFX_Wolves",
        "Playing audio file: KVHR0140",    "Playing audio file: SFX_MumQuick", "Playing audio file: MUS_MiniGame_Riding"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The sewing kit in the corner while the witch thanks her; afterwards the witch is gone.
    testsupport::Screenshot const kit = testsupport::ReadScreenshot(shots + "/frame-001400.png");
    testsupport::Screenshot const after = testsupport::ReadScreenshot(shots + "/frame-001850.png");
    ASSERT_FALSE(kit.Empty());
    ASSERT_FALSE(after.Empty());
    EXPECT_TRUE(testsupport::RegionDiffers(kit, after, 50, 44, 94, 94)) << "the sewing kit shown";
    EXPECT_TRUE(testsupport::RegionDiffers(kit, after, 410, 80, 455, 130)) << "the witch gone";

    std::vector<uint8_t> save = testsupport::ReadBytes(savePath);
    ASSERT_EQ(save.size(), 1888u);
    uint64_t word = testsupport::ReadField(save, GameSaveData::kQuestConditions, 11);
    EXPECT_EQ(word, thirdWish | 0x100000 | 0x400000) << "the third wish granted, the witch gone";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 10), 1u) << "the sewing kit complete";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 11), 1u) << "the witch's wishes complete";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 11), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneComplete, 2), 1u) << "zone 3 complete";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 2), 0xE0u) << "no target shot in this run";

    // What the won ride's return writes, then on to zone 4.
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        testsupport::PutField(f, GameSaveData::kZoneComplete, 2, 0);
        testsupport::PutField(f, GameSaveData::kZoneUnlocked, 3, 1);
        testsupport::PutField(f, GameSaveData::kCurrentZone, 3);
        testsupport::PutField(f, GameSaveData::kZoneAreaIndex, 3, 0);
        testsupport::PutField(f, GameSaveData::kPlaceAtSpawn, 3, 1);
        for (int q = 12; q < 16; ++q) {
            testsupport::PutField(f, GameSaveData::kQuestConditions, static_cast<uint32_t>(q), 0);
            testsupport::PutQuest(f, q, false, false);
        }
    }
    std::string const next = HostScript("zone3-next-tablet.txt");
    testsupport::HostRun n = testsupport::RunHost(host + " --frames 1200 --input " + next);
    ASSERT_EQ(n.status, 0) << n.output;
    EXPECT_NE(n.output.find("TapestryScene 42"), std::string::npos) << n.output;
}

// From the kit run's end (the second wish granted), the heroine in the nests' area: the
// nest on the ground (its fact), the tree's nest shot down and taken (its fact), the nest in
// the tall grass after its question, her line on the third; then the three nests in the
// satchel at the witch's. It ends where the first test starts from.
TEST_F(ZoneThreeEndHostTest, TheThreeNestsFromTheSecondWish)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Zone 3 open and current, its tapestry seen; in the nests' area
        testsupport::PutZoneCurrent(f, 2, 2, true);
        testsupport::PutQuestsComplete(f, 8);
        testsupport::PutField(f, GameSaveData::kQuestConditions, 9, 0x3FDF);  // the mother fed
        testsupport::PutQuest(f, 9, false, true);                             // and her quest complete
        testsupport::PutField(f, GameSaveData::kQuestConditions, 10, 0x376F); // the sewing kit's quest
        testsupport::PutField(f, GameSaveData::kQuestComplete, 10, 1);        // complete
        testsupport::PutField(f, GameSaveData::kQuestConditions, 11, kSecondWishGranted);
        testsupport::PutField(f, GameSaveData::kQuestInProgress, 11, 1); // the witch's wishes in progress
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone3-nests-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 4800 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);
    EXPECT_EQ(r.output.find("Couldn't find sequence"), std::string::npos) << "the art lacks a sequence";

    // A fact's line is one of its four, picked at random: these are this run's.
    std::vector<std::string> const lines = {
        "AdventureScene: zone 3, area 3",
        // The ground's nest: its fact, the nest into the satchel.
        "Playing audio file: KVNA0271", "Playing audio file: SFX_Placement",
        // The tree's: the bow line as it falls, then its fact and the nest.
        "Playing audio file: KVHRVS0101", "Playing audio file: KVNA0282", "Playing audio file: SFX_Placement",
        // The grass's: the question answered right, its answer, the nest, her line.
        "AdventureScene: area 6", "Playing audio file: KVNA0213", "Playing audio file: h_QUIL_CorrectAnswerSfx_6",
        "Playing audio file: KVNA0336", "Playing audio file: SFX_Placement", "Playing audio file: KVHR0134",
        "AdventureScene: area 2"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    size_t allThree = 0;
    for (size_t p = r.output.find("KVHR0134"); p != std::string::npos; p = r.output.find("KVHR0134", p + 1))
        ++allThree;
    EXPECT_EQ(allThree, 1u) << "her all-three line once";

    // The satchel's first three slots: the ground's nest alone, then all three at the witch's;
    // the tree's nest falling; the grass nest's question over the area.
    testsupport::Screenshot const before = testsupport::ReadFrame(shots, 1150);
    testsupport::Screenshot const ground = testsupport::ReadFrame(shots, 1700);
    testsupport::Screenshot const underTree = testsupport::ReadFrame(shots, 1860);
    testsupport::Screenshot const falling = testsupport::ReadFrame(shots, 1990);
    testsupport::Screenshot const grass = testsupport::ReadFrame(shots, 3300);
    testsupport::Screenshot const question = testsupport::ReadFrame(shots, 3500);
    testsupport::Screenshot const witch = testsupport::ReadFrame(shots, 4750);
    for (testsupport::Screenshot const* s : {&before, &ground, &underTree, &falling, &grass, &question, &witch})
        ASSERT_FALSE(s->Empty());
    int const slots[3] = {140, 200, 260};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        long const nestFill = testsupport::FillOf(witch, "InventoryItems", slots[k], 190, slots[k] + 40, 235).n;
        EXPECT_GT(nestFill, 0) << "a nest in slot " << k << " at the witch's";
        EXPECT_EQ(testsupport::FillOf(ground, "InventoryItems", slots[k], 190, slots[k] + 40, 235).n > 0, k == 0);
    }
    EXPECT_TRUE(testsupport::RegionDiffers(underTree, falling, 288, 0, 335, 58)) << "the tree's nest falls";
    EXPECT_TRUE(testsupport::RegionDiffers(grass, question, 60, 80, 420, 200)) << "the grass nest's question";

    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    ASSERT_EQ(save.size(), 1888u);
    // The tree's nest shot (15) and taken (16, with 14), the ground's (17), the grass's (18, 19).
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 11), kNestsTaken);
    EXPECT_EQ(kNestsTaken, kSecondWishGranted | 0xFC000);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 11), 1u) << "the witch's wishes in progress";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 2), 0xE0u) << "the nest's shot is no target's";
}

// From quest 9's end: quest 10 whole (the wisps, the witch, the hole's question, archery, the
// clover's diagram, the clover on the hole, the rabbit's diagram and the kit), then quest 11
// as far as its second wish: the kit to the witch, the "Rock" question, a rock cracked and
// refused, the three geodes and the first wish; a blue bunch refused, three red bunches and
// the second wish. It ends where the test above starts from, but for the nests.
TEST_F(ZoneThreeEndHostTest, TheKitQuestAndTheFirstTwoWishesFromTheMothersMeal)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        // Zone 3 open and current, its tapestry seen; in the mother's area, where her
        // quest ends
        testsupport::PutZoneCurrent(f, 2, 0, true);
        testsupport::PutQuestsComplete(f, 8);
        testsupport::PutField(f, GameSaveData::kQuestConditions, 9, 0x3FDF); // the mother fed, no diagram pending
        testsupport::PutQuest(f, 9, false, true);                            // and her quest complete
        testsupport::PutField(f, GameSaveData::kQuestInProgress, 10, 1);     // the sewing kit's just started
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone3-kit-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 12500 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 3, area 1",
        // The wisps appear; in the next area the witch sets the task.
        "Playing audio file: SFX_WispsAppear", "Playing audio file: KVHR0104", "AdventureScene: area 2",
        "Playing audio file: KVWI0034", "Playing audio file: KVHR0077b", "Playing audio file: KVWI0035",
        "Playing audio file: KVHR0107",
        // The hole's question, answered right, and her line.
        "AdventureScene: area 5", "Playing audio file: KVNA0337", "Playing audio file: h_QUIL_CorrectAnswerSfx_6",
        "Playing audio file: KVNA0339", "Playing audio file: KVHR0109",
        // The charms' area: the hover loop, her line, archery, won.
        "Playing audio file: SFX_CreepyHoverLoop", "AdventureScene: area 4", "Playing audio file: KVHR0112",
        "Playing audio file: MUS_MiniGame_Archery", "AdventureScene: zone 3, area 4", "Playing audio file: KVHR0113",
        // The clover's diagram, won; the clover on the hole.
        "AdventureScene: area 1", "Name=A4", "AdventureScene: zone 3, area 1", "AdventureScene: area 5",
        "Item Clover dropped on", "Playing audio file: SFX_RabbitHole", "Playing audio file: KVHR0116",
        // The rabbit's diagram, won: the kit, the quest's end and its pop-up.
        "Name=A4", "AdventureScene: zone 3, area 5", "Playing audio file: KVHR0118", "Playing audio file: KVNA0942b",
        // The kit to the witch and her three wishes.
        "AdventureScene: area 2", "Item SewingKit dropped on", "Playing audio file: KVWI0036",
        "Playing audio file: KVHR0120", "Playing audio file: KVWI0037", "Playing audio file: KVHR0121",
        "Playing audio file: KVWI0038",
        // The stones: the "Rock" question, a rock cracked, three geodes.
        "AdventureScene: area 4", "Playing audio file: KVNA0307", "Playing audio file: h_QUIL_CorrectAnswerSfx_6",
        "Playing audio file: KVNA0309", "Playing audio file: KVNA0346", "Playing audio file: SFX_StoneCracks",
        "Playing audio file: KVHR0124", "Playing audio file: KVHR0125", "Playing audio file: KVHR0125",
        "Playing audio file: KVHR0125",
        // Back at the witch: the rock refused, a geode: the first wish.
        "AdventureScene: area 2", "Item Rock dropped on", "Playing audio file: KVWI0041", "Item Geode dropped on",
        "Playing audio file: KVWI0042", "Playing audio file: KVHR0127",
        // The bushes: a blue one shaken and picked, then the three red ones.
        "AdventureScene: area 5", "Playing audio file: SFX_BushRustling", "Playing audio file: KVHR0129",
        "Playing audio file: SFX_Placement", "Playing audio file: KVHR0130", "Playing audio file: KVHR0130",
        "Playing audio file: KVHR0130",
        // Back at the witch: the blue bunch refused, a red one: the second wish.
        "AdventureScene: area 2", "Item BlueBerries dropped on", "Playing audio file: KVWI0045",
        "Item RedBerries dropped on", "Playing audio file: KVWI0046", "Playing audio file: KVHR0132"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The hole's question over the area; the geodes, then the red bunches, in the open satchel,
    // gone with each wish.
    testsupport::Screenshot const question = testsupport::ReadScreenshot(shots + "/frame-002300.png");
    testsupport::Screenshot const geodes = testsupport::ReadScreenshot(shots + "/frame-009760.png");
    testsupport::Screenshot const wish = testsupport::ReadScreenshot(shots + "/frame-009900.png");
    ASSERT_FALSE(question.Empty());
    ASSERT_FALSE(geodes.Empty());
    ASSERT_FALSE(wish.Empty());
    testsupport::Screenshot const berries = testsupport::ReadScreenshot(shots + "/frame-012200.png");
    testsupport::Screenshot const second = testsupport::ReadScreenshot(shots + "/frame-012400.png");
    ASSERT_FALSE(berries.Empty());
    ASSERT_FALSE(second.Empty());
    EXPECT_TRUE(testsupport::RegionDiffers(question, wish, 60, 90, 420, 190)) << "the hole's question shown";
    EXPECT_TRUE(testsupport::RegionDiffers(geodes, wish, 200, 195, 360, 230)) << "the geodes given";
    EXPECT_TRUE(testsupport::RegionDiffers(berries, second, 200, 195, 360, 230)) << "the red bunches given";

    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    ASSERT_EQ(save.size(), 1888u);
    auto word = [&](uint32_t quest) { return testsupport::ReadField(save, GameSaveData::kQuestConditions, quest); };
    // Every step of the kit's quest, no activity left pending.
    EXPECT_EQ(word(10), 0x376Fu);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 10), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 10), 1u) << "the sewing kit complete";
    // The kit given and the wishes heard, the three geodes, the first wish, the "Rock"
    // question asked, rock 0 cracked (no rock carried after the refusal); the red bunches
    // picked (both flags of each) and the second wish; blue bunch 0 shaken again after the
    // refusal (its second flag only).
    EXPECT_EQ(word(11), kSecondWishGranted);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 11), 1u) << "the witch's wishes in progress";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 2), 0xE0u) << "no target shot in this run";
}
