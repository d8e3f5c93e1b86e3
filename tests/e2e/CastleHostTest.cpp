// End-to-end: the castle's first story on the tablet, under the manual clock. A first run
// from a fresh save writes the save; the test opens zone 5 in it (story begun, zone 5
// unlocked and current, its tapestry seen, the heroine starting by the moat); the second
// run (a developer device, activities completing themselves) goes there through the main
// menu and the zone picker: the worried mother bear, the moat gate refused, the bush hiding
// her, the first crossing, a barrel broken, a target shot, the triplets' door rattling, the
// dog's dance, the meat and the dog eating, the dog's diagram and the key, the door
// unlocked, the hint asking for a knock, a short knock, the knock, the room behind with
// the quest-complete pop-up, the wardrobe with its rune stone, the chair. A second test
// plays the story's end: the freed tapestry-room door, the tapestry room, the sewing kit on
// the tapestry, badge 30 and the outro. Three more play the stories between, each from the
// save the one before leaves: the trophy room's story whole; the last story to the
// bookshelf's opening; from there to the tapestry room.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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

class CastleHostTest : public TitleRunTest {
protected:
    CastleHostTest() : TitleRunTest("castle-e2e") {}
};

// A fresh save opened on the castle: the story begun, zones 1 to 5 open with their
// tapestries seen, zone 5 current; then the given fields.
void WriteCastleSave(std::string const& host, std::string const& root, fs::path* savePath,
                     std::vector<testsupport::FieldValue> const& more)
{
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFreshSave(host + " --frames 760", root, savePath));
    std::fstream f(*savePath, std::ios::binary | std::ios::in | std::ios::out);
    testsupport::PutField(f, GameSaveData::kStoryNotBegun, 0);
    for (uint32_t z = 0; z < GameSaveData::kZones; ++z) {
        testsupport::PutField(f, GameSaveData::kZoneUnlocked, z, 1);
        testsupport::PutField(f, GameSaveData::kTapestrySeen, z, 1);
    }
    testsupport::PutField(f, GameSaveData::kCurrentZone, 4);
    testsupport::PutFields(f, more);
}

} // namespace

TEST_F(CastleHostTest, TheBearHidesTheDogGivesTheKeyAndTheKnockOpensTheTripletsDoor)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    // Starting in zone 5's area 5.
    ASSERT_NO_FATAL_FAILURE(WriteCastleSave(host, root, &savePath, {{GameSaveData::kZoneAreaIndex, 4, 4}}));
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("castle-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 5960 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 5, area 5", "Playing audio file: KVHR0220", "Playing audio file: SFX_MumConcern",
        "Playing audio file: KVHR0221", "Playing audio file: KVHR0223", "Playing audio file: KVHR0298",
        "Playing audio file: SFX_MumBush", "Playing audio file: KVHR0226", "Playing audio file: KVHR0229",
        "Playing audio file: KVHR0230", "Playing audio file: SFX_BarrelBreaks", "Playing audio file: SFX_ArrowHit",
        // The hall: the triplets' door locked; the dog's room: its dance.
        "AdventureScene: area 2", "Playing audio file: SFX_DoorRattle", "Playing audio file: KVHR0237",
        "AdventureScene: area 6", "Playing audio file: SFX_DogBark", "Playing audio file: KVHR0235",
        // The meat taken, given; the dog eats.
        "AdventureScene: area 2", "Playing audio file: SFX_Placement", "AdventureScene: area 6",
        "Item Dinner_Meat dropped on", "Playing audio file: SFX_DogsBreakfastLoop", "Playing audio file: KVHR0240",
        // The diagram, left at once and won: the key.
        "Playing audio file: MUS_MiniGame_PinTheTail", "AdventureScene: zone 5, area 6",
        "Playing audio file: KVHR0241",
        // The door unlocked, the hint, a short knock, the knock, the door open.
        "AdventureScene: area 2", "Item TripletsKey dropped on", "Playing audio file: SFX_KeyClicks",
        "Playing audio file: KVNA0503", "Playing audio file: SFX_Multitap", "Playing audio file: KVNAVS0002",
        "Playing audio file: SFX_DoorKnock", "Playing audio file: SFX_DoorKnock", "Playing audio file: SFX_DoorKnock",
        "Playing audio file: SFX_DoorKnock", "Playing audio file: KVHR0246", "Playing audio file: SFX_DoorOpens",
        "Playing audio file: KVHR0247",
        // The room behind: the story's pop-up; the wardrobe, its stone; the chair.
        "AdventureScene: area 1", "Playing audio file: KVNA0503b", "Playing audio file: SFX_DresserOpen",
        "Playing audio file: SFX_Collected", "Playing audio file: SFX_DresserClose", "AdventureScene: area 2",
        "Playing audio file: SFX_Placement"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    // One tap is one knock: the short knock counts a single tap before its line.
    size_t const secondTap = r.output.find("Playing audio file: SFX_Multitap", at[31] + 1);
    EXPECT_GT(secondTap, at[32]) << "the short knock's one tap counted twice";
    for (char const* shot : {"frame-002280.png", "frame-003580.png", "frame-004620.png", "frame-005400.png",
                             "frame-005560.png", "frame-005880.png"})
        EXPECT_TRUE(fs::exists(fs::path(shots) / shot)) << shot;

    // Quest 17 complete with every bit but the pending diagram's (cleared on its return);
    // quest 16: barrel b1 broken, the wardrobe opened (and closed again), the chair taken.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 17), 0xFBFu);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 16), 0x282u);
    // The target byte of zone 5 holds target 2's bit beside the three it starts with.
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kTargetsHit, 4) & 0xE4, 0xE4u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 17), 1u);
}

TEST_F(CastleHostTest, TheSewingKitOnTheTapestryEndsTheStoryAndTheOutroPlays)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    // As the tapestry key's run leaves it, but for the tapestry room: in the trophy room
    // (area index 6) with the door freed by the archery, the room not yet entered and the
    // sewing kit not yet taken.
    ASSERT_NO_FATAL_FAILURE(WriteCastleSave(host, root, &savePath,
                                            {{GameSaveData::kZoneAreaIndex, 4, 6},
                                             {GameSaveData::kQuestConditions, 16, 0x782},
                                             {GameSaveData::kQuestConditions, 17, 0xFBF},
                                             {GameSaveData::kQuestConditions, 18, 0xFF},
                                             {GameSaveData::kQuestConditions, 19, 0x0D9FFFC3},
                                             {GameSaveData::kQuestComplete, 17, 1},
                                             {GameSaveData::kQuestComplete, 18, 1},
                                             {GameSaveData::kQuestInProgress, 19, 1}}));
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("castle-end-tablet.txt");
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 2300 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 5, area 7",      "AdventureScene: area 8",          "Playing audio file: KVNA0971c",   "Playing audio file: KVHR0292",
        "Item SewingKit dropped on",           "Playing audio file: SFX_QuestItemUse",
        "Playing audio file: SFX_BearFight",   "Playing audio file: KVHR0293",    "TapestryScene 44"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;

    // The story's pop-up on entering the tapestry room.
    EXPECT_GT(testsupport::FillOf(testsupport::ReadFrame(shots, 1380), "QuestComplete").n, 1000);
    // The badge's notice over the last scene; then the outro, a picture of its own.
    testsupport::Screenshot const badge = testsupport::ReadFrame(shots, 1900);
    testsupport::Screenshot const outro = testsupport::ReadFrame(shots, 2290);
    ASSERT_FALSE(badge.Empty() || outro.Empty());
    EXPECT_GT(testsupport::FillOf(badge, "RewardPopUp").n, 1000);
    EXPECT_EQ(testsupport::FillOf(outro, "RewardPopUp").n, 0);
    // The adventure left for the outro: its zone's picture is gone and the tapestry fills
    // the view (the heroine it shows is the one woven into the tapestry).
    EXPECT_EQ(testsupport::FillOf(outro, "Adv_Zone_5").n, 0) << "the adventure left for the outro";
    EXPECT_GT(testsupport::FillOf(outro, "NIS_Zone_5_Outro").n, outro.width * outro.height / 6);
    EXPECT_GT(testsupport::DiffCount(badge, outro, 0, 0, badge.width, badge.height), badge.width * badge.height / 2);

    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    auto field = [&save](hvfw::SaveField const& f, uint32_t index) { return testsupport::ReadField(save, f, index); };
    // Quests 18 and 19 complete, badge 30 earned, zone 5's complete byte cleared by the
    // routing to the outro.
    EXPECT_EQ(field(GameSaveData::kQuestComplete, 18), 1u);
    EXPECT_EQ(field(GameSaveData::kQuestInProgress, 19), 0u);
    EXPECT_EQ(field(GameSaveData::kQuestComplete, 19), 1u);
    EXPECT_EQ(field(GameSaveData::FrameworkData::kBadge, 30), 1u);
    EXPECT_EQ(field(GameSaveData::kZoneComplete, 4), 0u);
}


TEST_F(CastleHostTest, TheTripletsGameGivesTheLeverTheFlagstoneTheKeyAndTheTrophyDoorOpens)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    // As the first test leaves it: in the hall (area index 1), quest 17 complete with its
    // bits, 18 begun with none; quest 16: barrel b1 broken, the wardrobe opened, the chair
    // taken (it comes back into the satchel).
    ASSERT_NO_FATAL_FAILURE(WriteCastleSave(host, root, &savePath,
                                            {{GameSaveData::kZoneAreaIndex, 4, 1},
                                             {GameSaveData::kQuestConditions, 16, 0x282},
                                             {GameSaveData::kQuestConditions, 17, 0xFBF},
                                             {GameSaveData::kQuestComplete, 17, 1},
                                             {GameSaveData::kQuestInProgress, 18, 1}}));
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("castle-trophy-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 5000 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 5, area 2", "Playing audio file: KVNA0967b",
        // The trophy door tried; the triplets' game launched from their room, won.
        "AdventureScene: area 6", "Playing audio file: SFX_DoorRattle", "Playing audio file: KVHR0233",
        "AdventureScene: area 2", "AdventureScene: area 1", "Playing audio file: KVHR0250",
        "Playing audio file: SFX_TripletsEnthused", "Playing audio file: MUS_MiniGame_Triplets",
        "AdventureScene: zone 5, area 1", "Playing audio file: KVHR0251", "Playing audio file: SFX_TripletsAmused",
        "Playing audio file: KVHR0252",
        // The lever on the flagstone; the key dug out and taken; the bone dug out and taken.
        "AdventureScene: area 2", "AdventureScene: area 6", "Item Lever dropped on",
        "Playing audio file: SFX_QuestItemUse", "Playing audio file: SFX_FlagstoneCrash",
        "Playing audio file: KVNA0504", "Playing audio file: SFX_DiggingLoop", "Playing audio file: SFX_Placement",
        "Playing audio file: KVHR0261", "Playing audio file: SFX_DiggingLoop", "Playing audio file: KVHR0256",
        "Playing audio file: SFX_Placement",
        // The key on the trophy door; the trophy room and the story's pop-up.
        "Item TrophyKey dropped on", "Playing audio file: SFX_QuestItemUse", "Playing audio file: SFX_LockClickDoor",
        "AdventureScene: area 7", "Playing audio file: KVNA0971b"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    // The rubbed-out key is taken without the got-it line: her own line follows the pickup.
    EXPECT_GT(r.output.find("Playing audio file: KVHRVS", at[21]), at[23]) << "a got-it line for the dug-out key";

    // The items lie in the world only between their digging and their taking (the world
    // part of the view: above the satchel's bar, or above the open satchel).
    struct Lying {
        int before, after, bottom;
        char const* what;
    } const lying[] = {{3650, 3990, 240, "the key"}, {4120, 4300, 176, "the bone"}};
    for (Lying const& l : lying) {
        testsupport::Screenshot const dug = testsupport::ReadFrame(shots, l.before);
        testsupport::Screenshot const taken = testsupport::ReadFrame(shots, l.after);
        ASSERT_FALSE(dug.Empty() || taken.Empty()) << l.what;
        EXPECT_GT(testsupport::FillOf(dug, "InventoryItems", 0, 0, 480, l.bottom).n, 200) << l.what << " not lying";
        EXPECT_EQ(testsupport::FillOf(taken, "InventoryItems", 0, 0, 480, l.bottom).n, 0) << l.what << " still lying";
    }
    for (int frame : {1500, 2400, 2900, 3414, 3500, 4434, 4550, 4800})
        EXPECT_FALSE(testsupport::ReadFrame(shots, frame).Empty()) << frame;

    // Quest 18 complete with all eight bits (the game's pending bit stays set once won),
    // no longer in progress; 19 begun; the trophy door tried (quest 16 bit 8).
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 18), 0xFFu);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 18), 0u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 18), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 19), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 19) & 0x1, 0x1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 16) & 0x100, 0x100u);
}

TEST_F(CastleHostTest, TheChestTheLibraryAndTheBooksInTheWrongThenTheRightOrderOpenTheBookshelf)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    // As the trophy-room run leaves it: in the trophy room (area index 6), quests 17 and 18
    // complete with their bits, 19 begun; quest 16 also with the trophy door tried.
    ASSERT_NO_FATAL_FAILURE(WriteCastleSave(host, root, &savePath,
                                            {{GameSaveData::kZoneAreaIndex, 4, 6},
                                             {GameSaveData::kQuestConditions, 16, 0x382},
                                             {GameSaveData::kQuestConditions, 17, 0xFBF},
                                             {GameSaveData::kQuestConditions, 18, 0xFF},
                                             {GameSaveData::kQuestConditions, 19, 0x1},
                                             {GameSaveData::kQuestComplete, 17, 1},
                                             {GameSaveData::kQuestComplete, 18, 1},
                                             {GameSaveData::kQuestInProgress, 19, 1}}));
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("castle-library-tablet.txt");
    testsupport::HostRun r = testsupport::RunHost(host + " --frames 6000 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 5, area 7", "Playing audio file: KVHR0267",
        // The red book and its question, answered right.
        "AdventureScene: area 2", "AdventureScene: area 6", "Playing audio file: KVNA0501",
        "Playing audio file: h_QUIL_CorrectAnswerSfx_6", "Playing audio file: KVNA0502",
        // The chair under the shelf; she climbs it and the chest opens.
        "AdventureScene: area 2", "AdventureScene: area 1", "Item Chair dropped on",
        "Playing audio file: SFX_QuestItemUse", "Playing audio file: KVHR0273", "Playing audio file: SFX_LockClicks",
        "Playing audio file: SFX_ChestLock", "Playing audio file: KVHR0275",
        // The library door; the shelf looked at, the cushion lifted.
        "AdventureScene: area 2", "Item LibraryKey dropped on", "Playing audio file: SFX_DoorOpens",
        "AdventureScene: area 3", "Playing audio file: KVHR0277", "Playing audio file: KVHR0279",
        // The wrong order, the right one.
        "Item BookGreen dropped on", "Item BookBlue dropped on", "Item BookRed dropped on",
        "Playing audio file: KVHR0281", "Item BookRed dropped on", "Item BookGreen dropped on",
        "Playing audio file: SFX_SecretClick", "Playing audio file: SFX_BookcaseGrind", "Playing audio file: KVHR0282"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    // The shelf opens only on the right order.
    EXPECT_EQ(r.output.find("Playing audio file: SFX_SecretClick"), at[27]) << "the shelf opened on the wrong order";

    // The slots: all empty before (5050); after the wrong order (5550) only blue stays, in
    // slot 2; on the opening (5800) every slot is emptied and the shelf changes.
    testsupport::Screenshot const before = testsupport::ReadFrame(shots, 5050);
    testsupport::Screenshot const wrong = testsupport::ReadFrame(shots, 5550);
    testsupport::Screenshot const open = testsupport::ReadFrame(shots, 5800);
    ASSERT_FALSE(before.Empty() || wrong.Empty() || open.Empty());
    struct Slot {
        int left;
        bool blueAfterWrongOrder;
    } const slots[] = {{306, false}, {356, true}, {406, false}};
    for (Slot const& s : slots) {
        EXPECT_EQ(testsupport::RegionDiffers(before, wrong, s.left, 114, s.left + 48, 170), s.blueAfterWrongOrder)
            << "slot at " << s.left << " after the wrong order";
        EXPECT_FALSE(testsupport::RegionDiffers(before, open, s.left, 114, s.left + 48, 170))
            << "slot at " << s.left << " not emptied on the opening";
    }
    EXPECT_TRUE(testsupport::RegionDiffers(wrong, open, 356, 24, 404, 88)) << "the shelf did not open";
    for (int frame : {1580, 2360, 3094, 3550, 3954, 4650, 5274, 5720})
        EXPECT_FALSE(testsupport::ReadFrame(shots, frame).Empty()) << frame;

    // Quest 19: the chest key, the chair, the chest, the library key, the green book, the
    // library door, the shelf looked at, the red book, the cushion, the blue book, the shelf
    // open; red, blue and green in slots 1, 2 and 3. Quest 16: the chair placed.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 19), 0x0D80FFC3u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 16) & 0x600, 0x600u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 19), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 19), 0u);
}

TEST_F(CastleHostTest, TheTripletsGameInTheLibraryGivesTheTapestryKeyAndTheArcheryFreesTheDoor)
{
    std::string const root = (m_dir / "root").string();
    std::string const host = HostCommand("tablet", root);
    fs::path savePath;
    // As the library run leaves it: in the library (area index 2) with the shelf open, the
    // cushion carried; quest 16 with the chair placed.
    ASSERT_NO_FATAL_FAILURE(WriteCastleSave(host, root, &savePath,
                                            {{GameSaveData::kZoneAreaIndex, 4, 2},
                                             {GameSaveData::kQuestConditions, 16, 0x782},
                                             {GameSaveData::kQuestConditions, 17, 0xFBF},
                                             {GameSaveData::kQuestConditions, 18, 0xFF},
                                             {GameSaveData::kQuestConditions, 19, 0x0D80FFC3},
                                             {GameSaveData::kQuestComplete, 17, 1},
                                             {GameSaveData::kQuestComplete, 18, 1},
                                             {GameSaveData::kQuestInProgress, 19, 1}}));
    std::string const shots = (m_dir / "shots").string();
    std::string const input = HostScript("castle-tapestry-key-tablet.txt");
    testsupport::HostRun r =
        testsupport::RunHost(host + " --cheats --frames 5500 --input " + input + " --screenshots " + shots);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> const missing = testsupport::MissingNameLines(r.output);
    EXPECT_TRUE(missing.empty()) << testsupport::JoinLines(missing);

    std::vector<std::string> const lines = {
        "AdventureScene: zone 5, area 3", "AdventureScene: area 2", "AdventureScene: area 1",
        // The triplets' game, won: she is put in the library's far end; the key scene.
        "Playing audio file: KVHR0285", "Playing audio file: SFX_TripletsAgreeable",
        "Playing audio file: MUS_MiniGame_Triplets", "AdventureScene: area 3, heroine at (2224, 420)",
        "Playing audio file: KVHR0286", "Playing audio file: KVHR0287", "Playing audio file: SFX_Placement",
        // Through the hall and the dog's room to the trophy room; the door, the charms, the archery.
        "AdventureScene: area 2", "AdventureScene: area 6", "AdventureScene: area 7", "Item TapestryKey dropped on",
        "Playing audio file: SFX_QuestItemUse", "Playing audio file: SFX_ChestLock",
        "Playing audio file: SFX_CreepyHoverLoop", "Playing audio file: KVHR0289",
        "Playing audio file: MUS_MiniGame_Archery", "AdventureScene: zone 5, area 7", "Playing audio file: KVHR0290",
        // The freed door: the tapestry room and the story's pop-up.
        "AdventureScene: area 8", "Playing audio file: KVNA0971c"};
    std::vector<size_t> const at = testsupport::FindInOrder(r.output, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << r.output;
    // The key scene plays once, though the library is set up twice on the way back.
    EXPECT_EQ(r.output.find("Playing audio file: KVHR0286", at[7] + 1), std::string::npos);
    for (int frame : {1900, 2850, 3270, 4100, 4300, 4450, 5050, 5300})
        EXPECT_FALSE(testsupport::ReadFrame(shots, frame).Empty()) << frame;

    // Quest 19: the path game launched and won, the tapestry key, the archery won and its
    // line spoken, the tapestry room entered; still under way.
    std::vector<uint8_t> const save = testsupport::ReadBytes(savePath);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestConditions, 19), 0x1D9FFFC3u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestInProgress, 19), 1u);
    EXPECT_EQ(testsupport::ReadField(save, GameSaveData::kQuestComplete, 19), 0u);
}
