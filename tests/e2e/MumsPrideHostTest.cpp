// End-to-end: a fresh save through the story button and zone 1's tapestry into the
// bedroom, in the real host under the manual clock on both models: the bedroom story's
// opening in order, the stylus picture pressing while the heroine walks to it, the
// Hint button pointed out (the tablet's own button, the handheld's picture at the
// screen's centre), then the whole story (the crown found and given, the bed, the mouse,
// the pop-up) and the wardrobes: one opened by three taps, closed by one, opened again,
// kept in the save; on the handheld the room left and entered again shows it still open. On the tablet the run goes on through the back hall (the bow found
// and mended, the archery left at once and counted as won, the key shot down, the back
// door opened) into the yard, where the guards' quest begins. A second test plays the
// guards' quest from its opening to zone 2's tapestry on a save patched to that point.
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

// Quests 1 to 3 {in progress, complete} as the tablet's first run leaves them: the first
// two complete, quest 3 begun.
unsigned const kFirstRunProgress[3][2] = {{0, 1}, {0, 1}, {1, 0}};

std::string MumsRunFile(std::string const& root, std::string const& name)
{
    for (fs::directory_entry const& e : fs::recursive_directory_iterator(root)) {
        if (e.path().filename() == name) {
            std::ifstream in(e.path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return std::string();
}

// The tablet's run past the opening: the bedroom story to its pop-up, the back hall's
// quest to its pop-up, quest 3's opening in the yard; the save at exit.
template <class Frame>
void ZoneOneStoryChecks(std::string const& output, Frame const& frame, std::string const& save)
{
    std::vector<std::string> lines;
    for (char const* clip :
         {// the crown taken, the satchel's lesson
          "SFX_Placement", "KVHRVS0037", "KVNAVS0064", "KVNAVS0065", "KVNAVS0066",
          // given to the mother bear, the satchel's buttons demonstrated
          "SFX_QuestItemUse", "KVHRVS0038", "KVNAVS0067", "SFX_BearGrowl", "KVHRVS0039", "SFX_BearGrowl",
          // the bed, the journal, the mouse out
          "SFX_Placement", "KVNA0893", "KVHRVS0039b", "KVNAVS0070a", "SFX_MouseSqueak", "KVNAVS0069",
          // the mouse tapped away, the quest's end and pop-up
          "SFX_MouseSqueak", "KVNAVS0070b", "KVNAVS0071", "KVNAVS0072", "KVHRVS0042", "SFX_BearContent",
          "KVHRVS0043", "KVNAVS0072b", "KVNA0894b",
          // quest 2 starts in the back room; the wardrobes' lesson; the bow
          "SFX_DoorOpens", "SFX_DoorRattle", "KVHRVS0052", "KVNAVS0074", "KVNAVS0062", "SFX_WardrobeOpen",
          "KVHRVS0053", "KVHRVS0054",
          // dropped on the workbench and mended
          "SFX_QuestItemUse", "KVHRVS0058", "SFX_FixingBow", "KVHRVS0059", "KVNAVS0078",
          // the target shot, the archery left at once and counted as won: her bow
          "SFX_ArrowHit", "MUS_MiniGame_Archery", "KVHRVS0060", "KVNA0900b",
          // the hall's sensor box, the key shot down and taken
          "KVHRVS0044", "SFX_KeyHit", "SFX_KeyClatter", "KVHRVS0062", "KVHRVS0064",
          // the key on the back door: open, the pop-up; quest 3's opening in the yard
          "SFX_QuestItemUse", "SFX_DoorOpens", "KVNAVS0080c", "KVHRVS0066", "KVNAVS0081", "KVNAVS0082",
          "KVNAVS0083", "KVNAVS0084"})
        lines.push_back(std::string("Playing audio file: ") + clip);
    std::vector<size_t> const at = testsupport::FindInOrder(output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << i << " " << lines[i] << "\n" << output;

    // The crown given: it sits on the mother bear, right of the middle.
    testsupport::Fill const worn = testsupport::FillOf(frame(2850), "InventoryItems");
    EXPECT_GT(worn.n, 200);
    EXPECT_GT(worn.meanX, 300) << "the crown sits on the mother bear";
    // The pop-up, then the bedroom again with the mouse gone.
    EXPECT_GT(testsupport::FillOf(frame(4090), "QuestComplete").n, 1000);
    EXPECT_EQ(testsupport::FillOf(frame(4250), "QuestComplete").n, 0);
    // The back door's pop-up, then the yard.
    EXPECT_GT(testsupport::FillOf(frame(9550), "QuestComplete").n, 1000);
    EXPECT_EQ(testsupport::FillOf(frame(9650), "QuestComplete").n, 0);
    size_t const yard = output.find("AdventureScene: area 5,");
    ASSERT_NE(yard, std::string::npos);
    ASSERT_NE(at.back(), std::string::npos);
    EXPECT_GT(at.back(), yard) << "quest 3's opening plays in the yard";

    // The save: quest 1 complete with every bit (0x3E), quest 0's bit 0 and wardrobes 1
    // and 2 open; quest 2 complete with every bit the run reaches (all but the key tried
    // before the archery and the workbench tapped: 0xFFD); quest 3 begun (bit 0) and in
    // progress; the journal unlocked; the mouse's fact found; the bow unlocked; zone 1's
    // shooting-target byte full.
    // Bits 8 to 15 of quests 0, 1 and 3 are left out.
    auto word = [&save](uint32_t quest) { return testsupport::ReadField(save, GameSaveData::kQuestConditions, quest); };
    uint64_t const notBits8To15 = ~uint64_t(0xFF00);
    EXPECT_EQ(word(0) & notBits8To15, 0x0Du);
    EXPECT_EQ(word(1) & notBits8To15, 0x3Eu);
    EXPECT_EQ(word(2), 0xFFDu);
    EXPECT_EQ(word(3) & notBits8To15, 0x01u);
    for (uint32_t q = 1; q <= 3; ++q) {
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, q), kFirstRunProgress[q - 1][0]) << q;
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, q), kFirstRunProgress[q - 1][1]) << q;
    }
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kJournalUnlocked), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactNotFound, 2), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kBowUnlocked), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 0), 0xFFu);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 25), 1u) << "the target's badge";
}

class MumsPrideHostTest : public TitleRunTest {
protected:
    MumsPrideHostTest() : TitleRunTest("mums-pride-e2e") {}
};

} // namespace

TEST_F(MumsPrideHostTest, TheBedroomOpeningAndTheWardrobesOnBothModels)
{
    for (char const* model : {"tablet", "handheld"}) {
        SCOPED_TRACE(model);
        bool const tablet = std::string(model) == "tablet";
        std::string const input = HostScript(tablet ? "zone1-story-tablet.txt" : "mums-pride-handheld.txt");
        int const frames = tablet ? 10210 : 5700;
        // The tablet's run first switches a developer setting on, which takes 150 frames.
        int const shift = tablet ? 150 : 0;
        std::string const shots = (m_dir / (std::string("shots-") + model)).string();
        std::string const root = (m_dir / (std::string("root-") + model)).string();
        testsupport::HostRun const r = testsupport::RunHost(
            HostProgram() + " --title " + m_title + " --model " + model +
            " --cheats --clock manual --frames " + std::to_string(frames) + " --input " + input + " --screenshots " + shots + " --data " + root);
        ASSERT_EQ(r.status, 0) << r.output;

        std::vector<std::string> lines;
        for (char const* clip : {"MUS_Castle_Zone1", "KVHRVS0033b", "SFX_BearDistressed", "KVNAVS0061", "KVNAVS0062",
                                 "SFX_MumNoise1", "KVHRVS0034", "SFX_MumNoise2", "KVHRVS0035", "KVNAVS0067b"})
            lines.push_back(std::string("Playing audio file: ") + clip);
        std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(at[i], std::string::npos) << i << " " << lines[i] << "\n" << r.output;

        // The stylus picture shows while she walks, and is gone at the end; on the
        // handheld the Hint button's picture stands at the screen's centre for a while.
        char const* stylus = tablet ? "Stylus_Mox" : "Stylus";
        int stylusShots = 0, hintShots = 0;
        for (int frame = 1500 + shift; frame <= 1880 + shift; frame += 20) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
            testsupport::Screenshot const shot = testsupport::ReadScreenshot(shots + name);
            ASSERT_GT(shot.width, 0) << name;
            stylusShots += testsupport::FillOf(shot, stylus).n > 200 ? 1 : 0;
            testsupport::Fill const hint = testsupport::FillOf(shot, "TarvexHintButton");
            if (hint.n > 200) {
                ++hintShots;
                EXPECT_NEAR(hint.meanX, shot.width / 2, 4) << name;
            }
        }
        EXPECT_GE(stylusShots, 2);
        EXPECT_EQ(testsupport::FillOf(testsupport::ReadScreenshot(shots + (tablet ? "/frame-002030.png" : "/frame-001880.png")),
                             stylus)
                      .n,
                  0);

        // The wardrobes: three taps open wardrobe 1 (two multi-tap sounds, then the
        // touch, the door and her line on the empty shelf), one closes it, three open it.
        std::vector<std::string> wardrobe;
        for (char const* clip : {"SFX_Multitap", "SFX_Multitap", "SFX_TouchPositive", "SFX_WardrobeOpen", "KVHRVS0029",
                                 "SFX_WardrobeClose", "SFX_Multitap", "SFX_Multitap", "SFX_TouchPositive",
                                 "SFX_WardrobeOpen", "KVHRVS0029"})
            wardrobe.push_back(std::string("Playing audio file: ") + clip);
        size_t const area = r.output.find("AdventureScene: area 4,");
        ASSERT_NE(area, std::string::npos) << r.output;
        std::vector<size_t> const w = testsupport::FindInOrder(r.output.substr(area), wardrobe);
        for (size_t i = 0; i < wardrobe.size(); ++i)
            EXPECT_NE(w[i], std::string::npos) << i << " " << wardrobe[i] << "\n" << r.output.substr(area);
        auto frame = [&](int n) { return testsupport::ReadFrame(shots, n); };
        testsupport::Screenshot const opened = frame(tablet ? 5740 : 4840);
        testsupport::Screenshot const closed = frame(tablet ? 5860 : 4960);
        testsupport::Screenshot const again = frame(tablet ? 5980 : 5080);
        ASSERT_FALSE(opened.Empty() || closed.Empty() || again.Empty());
        int const top = tablet ? 35 : 10;
        EXPECT_GT(testsupport::DiffCount(opened, closed, 110, top, 165, top + 90), 20) << "closing changes its picture";
        EXPECT_LT(testsupport::DiffCount(opened, again, 110, top, 165, top + 90), 10) << "opened again looks opened";
        if (tablet)
            EXPECT_EQ(hintShots, 0);
        else
            EXPECT_GE(hintShots, 3) << "two seconds of a shot every 20 frames";

        std::string const save = MumsRunFile(root, "SaveGame.bin");
        ASSERT_GE(save.size(), 1576u);
        if (tablet) {
            ZoneOneStoryChecks(r.output, frame, save);
            continue;
        }
        // Out to the back room and in again: the wardrobe is drawn open, as it was left.
        ASSERT_NE(w.back(), std::string::npos);
        size_t const left = r.output.find("AdventureScene: area 3,", area + w.back());
        ASSERT_NE(left, std::string::npos) << "out to the back room after it was opened";
        EXPECT_NE(r.output.find("AdventureScene: area 4,", left), std::string::npos) << r.output.substr(left);
        testsupport::Screenshot const reentered = frame(5660);
        ASSERT_FALSE(reentered.Empty());
        EXPECT_LT(testsupport::DiffCount(opened, reentered, 110, top, 165, top + 90), 10) << "entered again, it shows open";
        EXPECT_GT(testsupport::DiffCount(closed, reentered, 110, top, 165, top + 90), 20);

        // The bedroom story to its end, with its pop-up.
        std::vector<std::string> story;
        for (char const* clip : {"SFX_Placement", "KVHRVS0037", "KVNAVS0066", "SFX_QuestItemUse", "KVHRVS0038",
                                 "KVHRVS0039", "KVNA0893", "KVNAVS0069", "KVNAVS0070b", "KVNAVS0072b", "KVNA0894b"})
            story.push_back(std::string("Playing audio file: ") + clip);
        std::vector<size_t> const s = testsupport::FindInOrder(r.output, story);
        for (size_t i = 0; i < story.size(); ++i)
            EXPECT_NE(s[i], std::string::npos) << i << " " << story[i] << "\n" << r.output;
        EXPECT_GT(testsupport::FillOf(frame(3940), "QuestComplete").n, 1000);
        EXPECT_EQ(testsupport::FillOf(frame(4100), "QuestComplete").n, 0);
        // The save: the bedroom story complete with every bit; quest 0's bit 0 and wardrobe
        // 1 open (its bit, 0x2 shifted by 1); quest 2 begun in the back room on the way.
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 1), 0u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 1), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 2), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 0), 0x05u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 1), 0x3Eu);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 2) & 0xFF, 0x08u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kJournalUnlocked), 1u);
        EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kFactNotFound, 2), 0u);
    }
}

namespace {

} // namespace

// The rest of zone 1 from quest 3's opening, on a save the test writes (quests 1 and 2
// complete as the tablet's first run leaves them, quest 3 begun, the heroine in the yard):
// the guards seen, the kitchen and the recipe, the triplets' path puzzle, the store room's
// pantry with its question and the meat, the garlic shot down and its diagram, a barrel's
// carrot, the cauldron with the rub lesson and the stew, the table, the bell, the mother
// bear's crown, the fade and zone 2's tapestry.
TEST_F(MumsPrideHostTest, TheGuardsQuestFromItsOpeningToZoneTwosTapestry)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, &savePath));
    {
        std::fstream f(savePath, std::ios::binary | std::ios::in | std::ios::out);
        testsupport::PutField(f, GameSaveData::kStoryNotBegun, 0); // the story begun
        testsupport::PutField(f, GameSaveData::kJournalUnlocked, 1);
        testsupport::PutField(f, GameSaveData::kBowUnlocked, 1);
        testsupport::PutField(f, GameSaveData::kTargetsHit, 0, 0xFF);         // zone 1's targets hit
        testsupport::PutField(f, GameSaveData::FrameworkData::kBadge, 25, 1); // the target's badge
        testsupport::PutField(f, GameSaveData::kZoneAreaIndex, 0, 4);         // zone 1's yard
        testsupport::PutField(f, GameSaveData::kPlaceAtSpawn, 0, 1);          // at its spawn point
        // Quests 1 and 2 complete with the first run's bits; quest 3 in progress, its
        // opening still to play.
        uint64_t const words[] = {0x0D, 0x3E, 0xFFD, 0};
        for (uint32_t q = 0; q < 4; ++q)
            testsupport::PutField(f, GameSaveData::kQuestConditions, q, words[q]);
        for (int q = 1; q <= 3; ++q)
            testsupport::PutQuest(f, q, kFirstRunProgress[q - 1][0] != 0, kFirstRunProgress[q - 1][1] != 0);
    }
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("zone1-guards-tablet.txt");
    testsupport::HostRun const r =
        testsupport::RunHost(host + " --cheats --frames 9450 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 1, area 5",
        // The opening; the guards seen from the box on the right, badge 24.
        "Playing audio file: KVHRVS0066", "Playing audio file: KVNAVS0084", "Playing audio file: h_QUIL_BadgeSfx_6",
        "Playing audio file: KVNAVS0085b", "Playing audio file: KVHRVS0067",
        // The dining hall's first entry; the kitchen's box; the recipe read.
        "AdventureScene: area 7", "Playing audio file: KVHRVS0070", "AdventureScene: area 8",
        "Playing audio file: KVHRVS0073", "Playing audio file: KVHRVS0078", "Playing audio file: KVNA0905",
        // The triplets agree and go; their path puzzle, won: the way opens.
        "Playing audio file: KVHRVS0074", "Playing audio file: SFX_TripletsAgreeable",
        "Playing audio file: KVHRVS0080", "Playing audio file: MUS_MiniGame_Triplets",
        "AdventureScene: zone 1, area 8", "Playing audio file: SFX_Unlock", "Playing audio file: KVNA0905b",
        // The store room; the pantry opened and its question, the meat taken.
        "AdventureScene: area 9", "Playing audio file: KVHRVS0081", "Playing audio file: SFX_WardrobeOpen",
        "Load animation: PredictionHUD", "Playing audio file: h_QUIL_CorrectAnswerSfx_6",
        "Playing audio file: SFX_Placement",
        // The garlic shot down, taken, its diagram won.
        "Playing audio file: SFX_ArrowHit", "Playing audio file: SFX_Placement",
        "Playing audio file: MUS_MiniGame_PinTheTail", "AdventureScene: zone 1, area 9",
        // A barrel broken (its sound on both sequencers), the carrot taken.
        "Playing audio file: SFX_BarrelBreaks", "Playing audio file: SFX_BarrelBreaks",
        "Playing audio file: SFX_Placement",
        // The kitchen: three ingredients in the cauldron, the rub lesson, the stew.
        "AdventureScene: area 8", "Playing audio file: SFX_QuestItemUse", "Playing audio file: SFX_QuestItemUse",
        "Playing audio file: SFX_QuestItemUse", "Playing audio file: KVNAVS0087", "Playing audio file: KVNAVS0062",
        "Playing audio file: SFX_StirringLoop", "Playing audio file: KVHRVS0092",
        // The stew on the table; the bell: the guards run and eat; the pop-up.
        "AdventureScene: area 7", "Playing audio file: SFX_QuestItemUse", "Playing audio file: KVHRVS0093",
        "Playing audio file: KVNAVS0088", "Playing audio file: SFX_DinnerBell", "Playing audio file: SFX_GuardsRun",
        "Playing audio file: SFX_GuardsEatLoop", "Playing audio file: KVHRVS0095", "Playing audio file: KVNA0912b",
        // The mother bear: her answers, the crown off; zone 2's tapestry.
        "AdventureScene: area 1", "Playing audio file: KVHRVS0097", "Playing audio file: SFX_MumAgrees",
        "Playing audio file: KVHRVS0098", "Playing audio file: SFX_MumReluctant", "TapestryScene 40",
    };
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << i << " " << lines[i] << "\n" << r.output;

    auto frame = [&](int n) { return testsupport::ReadFrame(shots, n); };
    // The guards at the table, eating; the bell rung.
    testsupport::Screenshot const eating = frame(8575);
    ASSERT_FALSE(eating.Empty());
    EXPECT_GT(testsupport::FillOf(eating, "Triplets").n, 2000) << "the dining hall's table, bell and guards";
    // The mother bear before and as she takes her crown off; then the tapestry.
    testsupport::Screenshot const before = frame(9200), crownOff = frame(9290), tapestry = frame(9400);
    ASSERT_FALSE(before.Empty() || crownOff.Empty() || tapestry.Empty());
    testsupport::Fill const bear = testsupport::FillOf(before, "MumBear");
    EXPECT_GT(bear.n, 2000);
    EXPECT_GT(testsupport::FillOf(crownOff, "MumBear").n, 2000);
    EXPECT_GT(testsupport::DiffCount(before, crownOff, bear.meanX - 40, 112, bear.meanX + 40, 208), 20) << "her sequence changes";
    EXPECT_EQ(testsupport::FillOf(tapestry, "MumBear").n, 0);

    // The save: quest 3 complete with every bit the run reaches (all but the triplets
    // asked before the recipe and the garlic's pending diagram: 0x7FFDFF); the barrel
    // broken; zone 2 open and current; badges 24 and 25; the bow; zone 1's targets.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    ASSERT_EQ(save.size(), 1888u);
    uint64_t word = testsupport::ReadField(save, GameSaveData::kQuestConditions, 3);
    EXPECT_EQ(word, 0x7FFDFFu);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 3), 0u) << "quest 3 no longer in progress";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 3), 1u) << "quest 3 complete";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kGuardsBarrelBroken, 0), 1u) << "barrel 0 broken";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kZoneUnlocked, 1), 1u) << "zone 2 unlocked";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kCurrentZone), 1u) << "zone 2 current";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 24), 1u) << "badge 24";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::FrameworkData::kBadge, 25), 1u) << "badge 25";
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kBowUnlocked), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 0), 0xFFu);
}
