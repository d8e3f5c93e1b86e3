/*
 * These tests cover the game's save record and its two files: the main file, and a backup copy
 * that takes the previous main contents when a write changes something. The pinned layout, the
 * bytes at fixed file offsets and a new game's initial values are checked first. Later tests cover
 * activity levels derived from the player's grade, which file a load takes, repair of out-of-range
 * values, a partial reset, and running with no player or no data folder. Each test lays files with
 * Put before calling Fresh, which loads a new save object and can report whether a file was read.
 * Results are then compared through RecordBytes, Contents and Record.
 */
#include "tests/game/save/SaveGameFixture.h"

#include <dirent.h>
#include <cstdio>
#include <set>

#include "engine/core/PathRegistry.h"

namespace {

using game::GameSaveGame;

// Lines of the debug output that contain part.
size_t DebugLinesWith(std::string const& part)
{
    // Each matching line counts once, even if part appears in it several times, because the
    // found-or-not bool is added as 0 or 1.
    size_t n = 0;
    for (std::string const& line : device::DebugLines())
        n += line.find(part) != std::string::npos;
    return n;
}

// Every file name below folder, recursively.
void ListFiles(std::string const& folder, std::vector<std::string>& out)
{
    // A missing or unreadable folder adds nothing. Plain files end the recursion this way, since
    // opendir fails on them. Only bare names are collected, not paths, so a name used in two
    // folders is listed twice.
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (dirent* e = readdir(dir)) {
        std::string const name = e->d_name;
        if (name == "." || name == "..")
            continue;
        out.push_back(name);
        ListFiles(folder + "/" + name, out);
    }
    closedir(dir);
}

// The layout is the file format: any change to a field's name, place or shape changes
// this digest, and must be on purpose.
TEST_F(GameSaveTest, TheLayoutIsPinned)
{
    // The digest folds every value in four bytes, low byte first: each byte is xored in and the
    // result is multiplied by 16777619. Any change to a name's characters, an offset, a size, a
    // count or a stride therefore changes the final value.
    uint32_t digest = 2166136261u;
    auto mix = [&digest](uint32_t v) {
        for (int b = 0; b < 4; ++b, v >>= 8)
            digest = (digest ^ (v & 0xFF)) * 16777619u;
    };
    // The set catches two fields sharing a name, because insert returns false for the second one.
    std::set<std::string> names;
    for (SaveField const& f : AllFields()) {
        EXPECT_TRUE(names.insert(f.GetName()).second) << "two fields named " << f.GetName();
        for (char const* c = f.GetName(); *c != '\0'; ++c)
            mix(static_cast<uint8_t>(*c));
        mix(f.GetOffset());
        // Size and signedness are mixed as one value. A signed 4-byte field gives 0x104 and an
        // unsigned one gives 4, so flipping only the signedness still moves the digest.
        mix(f.GetSize() | (f.IsSigned() ? 0x100 : 0));
        mix(f.GetCount());
        mix(f.GetStride());
    }
    // The failure message prints the actual digest in hex, so a deliberate layout change can
    // update the expected value.
    EXPECT_EQ(digest, 0xf9b786e8u) << std::hex << digest;

    // The record is 1888 bytes, and the framework part is 316 bytes. The first game field starts
    // exactly where the framework part ends, and the last framework field ends exactly at 316,
    // leaving no gap between the two parts.
    EXPECT_EQ(sizeof(Data), 1888u);
    EXPECT_EQ(FrameworkData::kSize, 316u);
    EXPECT_EQ(Data::kFields[0].GetOffset(), FrameworkData::kSize);
    EXPECT_EQ(FrameworkData::kFields[FrameworkData::kFieldCount - 1].End(), FrameworkData::kSize);
}

// The file format written out by hand: a sample of fields, each set through its name and
// found at its own offset in the file, little-endian, as the format lays it down; and the
// same bytes placed by hand in a file read back through the names. The offsets here are
// typed from the format, not taken from the field table, so a field that moves fails.
TEST_F(GameSaveTest, SampleFieldsLieAtTheirFileOffsets)
{
    // A sample holds the field, the element index, the value set through the name, the expected
    // file offset and the expected bytes. For example, kA1BestTime set to 0x01020304 must appear
    // at offset 320 as 04 03 02 01, and kHeroineZ at -0x10000 must appear as 00 00 FF FF in two's
    // complement.
    struct Sample {
        SaveField field;
        uint32_t index;
        int64_t value;
        uint32_t offset;
        std::vector<uint8_t> bytes;
    } const samples[] = {
        {Data::kA1ShowHowToPlay, 0, 0, 316, {0x00}},
        {Data::kA1BestTime, 0, 0x01020304, 320, {0x04, 0x03, 0x02, 0x01}},
        {Data::kA2MostBullseyes, 0, 0x0A0B, 340, {0x0B, 0x0A, 0x00, 0x00}},
        {Data::kA3LevelRequest, 0, -1, 356, {0xFF, 0xFF, 0xFF, 0xFF}},
        {Data::kA4RequestedObject, 0, 35, 372, {0x23, 0x00, 0x00, 0x00}},
        {Data::kA4Completed, 5, 1, 417, {0x01}},
        {Data::kA4CompletedAtLevel2, 35, 1, 591, {0x01}},
        {Data::kJournalSparklePending, 0, 1, 594, {0x01}},
        {Data::kZoneAreaIndex, 4, 7, 612, {0x07, 0x00, 0x00, 0x00}},
        {Data::kHeroineY, 2, 0x00058000, 644, {0x00, 0x80, 0x05, 0x00}},
        {Data::kHeroineZ, 4, -0x10000, 672, {0x00, 0x00, 0xFF, 0xFF}},
        {Data::kCurrentZone, 0, 3, 676, {0x03, 0x00, 0x00, 0x00}},
        {Data::kRuneStones, 4, 0x000A5A5A, 696, {0x5A, 0x5A, 0x0A, 0x00}},
        {Data::kStoryNotBegun, 0, 0, 700, {0x00}},
        {Data::kBowUnlocked, 0, 1, 702, {0x01}},
        {Data::kZoneUnlocked, 3, 1, 706, {0x01}},
        {Data::kTargetsHit, 4, 0xFF, 712, {0xFF}},
        {Data::kExtraArrows, 0, 1, 714, {0x01}},
        {Data::kMenuSkin, 0, 0xB37C5E25, 716, {0x25, 0x5E, 0x7C, 0xB3}}, // "WhispModSkin"
        {Data::kTripletMap, 0, 1, 721, {0x01}},
        {Data::kFactNotFound, 7, 0, 836, {0x00}},
        {Data::kFactLastClip, 7, 5, 840, {0x05, 0x00, 0x00, 0x00}},
        {Data::kFactSeed, 39, 0x11223344, 1360, {0x44, 0x33, 0x22, 0x11}},
        {Data::kDiagramDone, 43, 1, 1407, {0x01}},
        {Data::kQuestConditions, 19, static_cast<int64_t>(0x8000000000000001ull), 1560,
         {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {Data::kQuestInProgress, 0, 1, 1568, {0x01}},
        {Data::kQuestComplete, 19, 1, 1607, {0x01}},
        {Data::kListPosition, 7, 9, 1664, {0x09, 0x00, 0x00, 0x00}},
        {Data::kListSeed, 7, 0x55667788, 1668, {0x88, 0x77, 0x66, 0x55}},
        {Data::kGuardsBarrelBroken, 9, 1, 1681, {0x01}},
        {Data::kPredictionCorrect, 59, 1, 1741, {0x01}},
        {Data::kHintPresses, 0, 15, 1744, {0x0F, 0x00, 0x00, 0x00}},
        {Data::kZoneVisitedAfterStory, 0, 1, 1752, {0x01}},
        {Data::kAchievementReported, 7, 1, 1764, {0x01}},
        {Data::kNewJournalContent, 0, 1, 1765, {0x01}},
        {Data::kLaunchGame, 0, 3, 1772, {0x03, 0x00, 0x00, 0x00}},
        {Data::kLaunchResult, 0, 1, 1784, {0x01}},
        {Data::kSensorLastY, 4, -0x10000, 1824, {0x00, 0x00, 0xFF, 0xFF}},
        {Data::kSensorPrevX, 0, 0x00030000, 1828, {0x00, 0x00, 0x03, 0x00}},
        {Data::kTapestrySeen, 5, 1, 1873, {0x01}},
        {Data::kPlaceAtSpawn, 0, 1, 1874, {0x01}},
        {Data::kClosingRideLaunched, 0, 1, 1879, {0x01}},
        {Data::kZoneComplete, 4, 1, 1884, {0x01}},
    };

    // Written through the names, found at the offsets.
    Fresh();
    // All samples are set first and then written with a single WriteAllData, so the file holds
    // every sample at once.
    for (Sample const& s : samples)
        Record().Set(s.field, s.index, s.value);
    ASSERT_TRUE(Save().WriteAllData());
    std::string const file = Contents(MainPath());
    // The file is exactly the full record, with no header or trailer around it.
    ASSERT_EQ(file.size(), 1888u);
    EXPECT_EQ(file.substr(0, 4), std::string("\x50\x41\x52\x00", 4)) << "the identifier";
    for (Sample const& s : samples) {
        SCOPED_TRACE(std::string(s.field.GetName()) + "[" + std::to_string(s.index) + "] at " +
                     std::to_string(s.offset));
        EXPECT_EQ(file.substr(s.offset, s.bytes.size()), std::string(s.bytes.begin(), s.bytes.end()));
    }

    // Placed by hand in a new game's file, read through the names.
    std::remove(MainPath().c_str());
    // Both files are removed so the next Fresh starts a new game, whose bytes form the base that
    // the samples are placed into.
    std::remove(BakPath().c_str());
    Fresh();
    std::string placed = RecordBytes();
    // This guard checks that a new game's bytes at offset 1560 differ from the written sample
    // there, so reading the placed value back cannot pass by coincidence.
    ASSERT_NE(placed.substr(1560, 8), file.substr(1560, 8)) << "a new game's record to start from";
    for (Sample const& s : samples)
        placed.replace(s.offset, s.bytes.size(), std::string(s.bytes.begin(), s.bytes.end()));
    Put(MainPath(), placed);
    bool read = false;
    // The read flag confirms that the hand-placed file was the one taken.
    Fresh(&read);
    ASSERT_TRUE(read);
    for (Sample const& s : samples) {
        SCOPED_TRACE(std::string(s.field.GetName()) + "[" + std::to_string(s.index) + "] at " +
                     std::to_string(s.offset));
        EXPECT_EQ(Record().Get(s.field, s.index), s.value);
    }
    // Loading changed no byte of the placed file, so none of the sample values was treated as out
    // of range and repaired.
    EXPECT_EQ(RecordBytes(), placed);
}

TEST_F(GameSaveTest, ANewGameHoldsExactlyTheInitialValues)
{
    // The flag starts true, so the check below shows that Fresh itself reported that no file was
    // read.
    bool read = true;
    Fresh(&read);
    EXPECT_FALSE(read);
    EXPECT_EQ(Save().GetSource(), GameSaveGame::kNewGame);

    struct Value {
        SaveField field;
        std::vector<int64_t> elements;  // one value for every element, or each element's
    } const nonZero[] = {
        {FrameworkData::kIdent, {0x00524150}},
        {FrameworkData::kGrade, {3}},
        {FrameworkData::kActivityLevel, {2}},
        {FrameworkData::kActivitySublevel, {1}},
        {FrameworkData::kFirstActivation, {1}},
        {Data::kA1ShowHowToPlay, {1}},
        {Data::kA1BestTime, {1000000}},
        {Data::kA2ShowHowToPlay, {1}},
        {Data::kA3ShowHowToPlay, {1}},
        {Data::kA3BestTime, {1000000}},
        {Data::kA4ShowHowToPlay, {1}},
        {Data::kA4RequestedObject, {36}},
        {Data::kStoryNotBegun, {1}},
        {Data::kZoneUnlocked, {1, 0, 0, 0, 0}},
        {Data::kTargetsHit, {0xFE, 0xE0, 0xE0, 0xE0, 0xE0}},
        {Data::kMenuSkin, {0x7C86CEE3}},
        {Data::kFactNotFound, {1}},
        {Data::kFactLastClip, {-1}},
    };
    SaveField const seeds[] = {FrameworkData::kRandomExhaustSeed, Data::kFactSeed, Data::kListSeed};

    // The expected image starts as all zero bytes of the record's size, so every field not listed
    // in nonZero must load as zero.
    std::string expected(Data::kSize, '\0');
    uint8_t* image = reinterpret_cast<uint8_t*>(&expected[0]);
    for (Value const& v : nonZero) {
        for (uint32_t i = 0; i < v.field.GetCount(); ++i)
            v.field.Write(image, i, v.elements.size() == 1 ? v.elements[0] : v.elements.at(i));
    }
    // Seed values cannot be known in advance, so each loaded seed is copied into the expected
    // image after its range check. The byte comparison then checks everything around the seeds.
    for (SaveField const& seed : seeds) {
        for (uint32_t i = 0; i < seed.GetCount(); ++i) {
            // A calendar time: every record and list gets one.
            EXPECT_GT(Record().Get(seed, i), 1500000000) << seed.GetName() << "[" << i << "]";
            seed.Write(image, i, Record().Get(seed, i));
        }
    }
    EXPECT_EQ(RecordBytes(), expected);
    EXPECT_TRUE(Save().IsNewGame());
}

TEST_F(GameSaveTest, TheProfileGradeGivesEveryActivityItsLevel)
{
    struct Case {
        int32_t player;
        int grade;
        int level;
    } const cases[] = {{1, 0, 1}, {1, 1, 2}, {1, 8, 2}, {1, 9, 1}, {1, 255, 1}, {3, 4, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + " grade " + std::to_string(c.grade));
        device::SetPlayer(c.player);
        device::SetGrade(c.player, c.grade);
        device::ClearDebugLines();
        Fresh();
        for (int a = 0; a < 8; ++a) {
            EXPECT_EQ(Save().GetData_ActivityLevel(a), c.level);
            EXPECT_EQ(Save().GetData_ActivitySublevel(a), 1);
        }
        std::string const line = "Setting the activity level to " + std::to_string(c.level) + " from the player's grade";
        // One line is expected per activity, eight in all.
        EXPECT_EQ(DebugLinesWith(line), 8u);
    }
}

TEST_F(GameSaveTest, ASavedGradeThatStillHoldsKeepsTheLevelsAndANewOneResetsThem)
{
    // With the device grade left as it is, loading the saved record keeps every byte and logs no
    // level change.
    std::string const saved = DistinctRecord();
    Put(MainPath(), saved);
    device::ClearDebugLines();
    Fresh();
    EXPECT_EQ(RecordBytes(), saved);
    EXPECT_EQ(DebugLinesWith("Setting the activity level"), 0u);

    // A new grade of 6 for player 1 resets every activity: level 2, sublevel 1, round and both
    // counters 0, and the tutorial marked unplayed.
    device::SetGrade(1, 6);
    Fresh();
    EXPECT_EQ(Save().GetData_Grade(), 6);
    for (int a = 0; a < 8; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(Save().GetData_ActivityLevel(a), 2);
        EXPECT_EQ(Save().GetData_ActivitySublevel(a), 1);
        EXPECT_EQ(Save().GetData_ActivityRound(a), 0);
        EXPECT_EQ(Save().GetData_ActivityCa(a), 0);
        EXPECT_EQ(Save().GetData_ActivityWa(a), 0);
        EXPECT_FALSE(Save().GetData_ActivityPlayedTutorial(a));
    }
    // Nothing else moved.
    EXPECT_EQ(Record().Get(Data::kHintPresses), Data::kHintPresses.Read(reinterpret_cast<uint8_t const*>(saved.data())));
}

TEST_F(GameSaveTest, WritesAndReadsBackEveryByte)
{
    std::string const first = DistinctRecord();
    Put(MainPath(), first);
    bool read = false;
    Fresh(&read);
    ASSERT_TRUE(read);
    // The distinct record laid as the main file is taken from the main file, byte for byte.
    EXPECT_EQ(Save().GetSource(), GameSaveGame::kMainFile);
    EXPECT_EQ(RecordBytes(), first);

    // Nothing changed: the file is left as it is.
    EXPECT_TRUE(Save().WriteAllData());
    // A write with nothing changed still succeeds but creates no backup; Contents reports a
    // missing file as "<missing>".
    EXPECT_EQ(Contents(BakPath()), "<missing>");

    // The scene manager's and the quests' setters reach the file.
    Save().SetData_SceneUnlocked(17, true);
    Save().SetData_SceneCompleted(17, true);
    Save().SetData_ModCount(4);
    Save().UnlockAdventureLog(true);
    Save().UnlockBowAndArrow(true);
    Record().SetQuest(19, game::QuestData(true, false));
    Record().Set(Data::kQuestConditions, 19, static_cast<int64_t>(0xFEDCBA9876543210ull));
    // Once the setters have changed the record, the write moves the previous main contents into
    // the backup and puts the new record in the main file.
    ASSERT_TRUE(Save().WriteAllData());
    std::string const second = RecordBytes();
    EXPECT_EQ(Contents(MainPath()), second);
    EXPECT_EQ(Contents(BakPath()), first);
    EXPECT_EQ(second.substr(0, 4), std::string("PAR\0", 4));

    Fresh();
    EXPECT_EQ(RecordBytes(), second);
    EXPECT_TRUE(Save().GetData_SceneUnlocked(17));
    EXPECT_TRUE(Save().GetData_SceneCompleted(17));
    EXPECT_EQ(Save().GetData_ModCount(), 4u);
    // UnlockAdventureLog shows up in the record as the kJournalUnlocked flag.
    EXPECT_TRUE(Record().IsSet(Data::kJournalUnlocked));
    EXPECT_TRUE(Record().IsSet(Data::kBowUnlocked));
    EXPECT_EQ(Record().GetQuest(19).inProgress, 1);
    EXPECT_EQ(Record().GetQuest(19).complete, 0);
    EXPECT_EQ(static_cast<uint64_t>(Record().Get(Data::kQuestConditions, 19)), 0xFEDCBA9876543210ull);
}

// Which file a load takes, by what lies on disk. A good record is the distinct one;
// "other" is a good record with another play time, so the two can be told apart.
TEST_F(GameSaveTest, ALoadTakesAWholeIdentifiedFileOrStartsANewGame)
{
    // The other record differs from the good one only in play time, so the source can be told
    // apart by the bytes alone. The wrong-identifier record changes only byte 3.
    std::string const good = DistinctRecord();
    std::string other = good;
    FrameworkData::kPlayTime.Write(reinterpret_cast<uint8_t*>(&other[0]), 0, 4242);
    std::string wrongIdent = good;
    wrongIdent[3] = 1;

    enum Lay { kMissing, kGood, kOther, kShort, kLong, kWrongIdent, kFolder };
    // The path is removed first so each layout starts from nothing. kFolder puts a directory with
    // an entry inside where the file should be.
    auto lay = [&](std::string const& path, Lay how) {
        remove(path.c_str());
        switch (how) {
        case kMissing: break;
        case kGood: Put(path, good); break;
        case kOther: Put(path, other); break;
        case kShort: Put(path, good.substr(0, Data::kSize - 1)); break;
        case kLong: Put(path, good + "x"); break;
        case kWrongIdent: Put(path, wrongIdent); break;
        case kFolder: MakeFolder(path.substr(Root().size() + 1) + "/inside"); break;
        }
    };
    struct Case {
        char const* name;
        Lay main;
        Lay bak;
        GameSaveGame::Source source;
    } const cases[] = {
        {"both good", kGood, kOther, GameSaveGame::kMainFile},
        {"main only", kGood, kMissing, GameSaveGame::kMainFile},
        {"main short", kShort, kOther, GameSaveGame::kBackupFile},
        {"main long", kLong, kOther, GameSaveGame::kBackupFile},
        {"main wrong identifier", kWrongIdent, kOther, GameSaveGame::kBackupFile},
        {"main missing", kMissing, kOther, GameSaveGame::kBackupFile},
        {"main a folder", kFolder, kOther, GameSaveGame::kBackupFile},
        {"main good, copy wrong", kGood, kWrongIdent, GameSaveGame::kMainFile},
        {"both wrong identifier", kWrongIdent, kWrongIdent, GameSaveGame::kNewGame},
        {"short and long", kShort, kLong, GameSaveGame::kNewGame},
        {"nothing", kMissing, kMissing, GameSaveGame::kNewGame},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // RemoveTree is needed because a folder left by the previous case still has an entry
        // inside, which a plain remove cannot delete.
        RemoveTree(MainPath());
        lay(MainPath(), c.main);
        lay(BakPath(), c.bak);
        // These snapshots are taken before the load so the checks at the end can show that loading
        // wrote nothing.
        std::string const mainBefore = Contents(MainPath());
        std::string const bakBefore = Contents(BakPath());
        bool read = false;
        Fresh(&read);
        EXPECT_EQ(Save().GetSource(), c.source);
        // The read flag is true exactly when one of the two files was taken.
        EXPECT_EQ(read, c.source != GameSaveGame::kNewGame);
        if (c.source == GameSaveGame::kMainFile) {
            EXPECT_EQ(RecordBytes(), good);
        } else if (c.source == GameSaveGame::kBackupFile) {
            EXPECT_EQ(RecordBytes(), other);
        } else {
            EXPECT_TRUE(Save().IsNewGame());
        }
        // Loading writes nothing.
        EXPECT_EQ(Contents(MainPath()), mainBefore);
        EXPECT_EQ(Contents(BakPath()), bakBefore);
    }
}

TEST_F(GameSaveTest, AFileThatWasNotTakenNeverReplacesTheCopy)
{
    std::string const good = DistinctRecord();
    // Changing only the first byte spoils the identifier, so the main file is rejected and the
    // backup is loaded.
    std::string wrongIdent = good;
    wrongIdent[0] = 'X';
    Put(MainPath(), wrongIdent);
    Put(BakPath(), good);
    Fresh();
    ASSERT_EQ(Save().GetSource(), GameSaveGame::kBackupFile);

    Save().SetData_PlayTime(1);
    ASSERT_TRUE(Save().WriteAllData());
    std::string const first = RecordBytes();
    EXPECT_EQ(Contents(MainPath()), first);
    // The first write puts the new record in the main file, but the rejected main contents are not
    // moved into the backup, which still holds the good record.
    EXPECT_EQ(Contents(BakPath()), good);

    // From now on the main file is good and rotates into the copy as usual.
    Save().SetData_PlayTime(2);
    ASSERT_TRUE(Save().WriteAllData());
    EXPECT_EQ(Contents(MainPath()), RecordBytes());
    EXPECT_EQ(Contents(BakPath()), first);

    // The same with nothing usable: a new game, and the copy is left for a person to rescue.
    std::string const damagedCopy = good.substr(0, 100);
    Put(MainPath(), wrongIdent);
    Put(BakPath(), damagedCopy);
    Fresh();
    ASSERT_EQ(Save().GetSource(), GameSaveGame::kNewGame);
    ASSERT_TRUE(Save().WriteAllData());
    EXPECT_EQ(Contents(MainPath()), RecordBytes());
    EXPECT_EQ(Contents(BakPath()), damagedCopy);
}

// Each rule-breaking value of a file, and what the game gets instead.
TEST_F(GameSaveTest, OutOfRangeValuesLoadAsTheirSafeDefaults)
{
    // Each case writes one stored value into a single element and gives the value it must load as.
    // For example, kA4RequestedObject stored as 37 loads as 36, and kRuneStones[4] stored as
    // 0xFFFFFFFF loads as 0xFFFFF.
    struct Case {
        SaveField field;
        uint32_t index;
        int64_t stored;
        int64_t loadsAs;
    } const cases[] = {
        {FrameworkData::kActivityLevel, 0, 0, 1},
        {FrameworkData::kActivityLevel, 7, 41, 1},
        {FrameworkData::kActivitySublevel, 3, 0, 1},
        {FrameworkData::kBadge, 34, 0x80, 1},
        {FrameworkData::kFirstActivation, 0, 2, 1},
        {Data::kCurrentZone, 0, 5, 0},
        {Data::kCurrentZone, 0, 0xFFFFFFFF, 0},
        {Data::kA3LevelRequest, 0, 4, 0},
        {Data::kA3LevelRequest, 0, -2, 0},
        {Data::kA4RequestedObject, 0, 37, 36},
        {Data::kRuneStones, 4, 0xFFFFFFFF, 0xFFFFF},
        {Data::kMenuSkin, 0, 1, 0x7C86CEE3},
        {Data::kFactReserved, 39, 9, 0},
        {Data::kLaunchGame, 0, 4, 0},
        {Data::kLaunchObject, 0, 0x80000000, 36},
        {Data::kQuestComplete, 19, 0xFF, 1},
        {Data::kZoneComplete, 4, 3, 1},
    };
    std::string const good = DistinctRecord();
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.field.GetName()) + "[" + std::to_string(c.index) + "] = " + std::to_string(c.stored));
        std::string bytes = good;
        c.field.Write(reinterpret_cast<uint8_t*>(&bytes[0]), c.index, c.stored);
        Put(MainPath(), bytes);
        device::ClearDebugLines();
        Fresh();
        EXPECT_EQ(Record().Get(c.field, c.index), c.loadsAs);
        // Each repair logs exactly one debug line naming the field.
        EXPECT_EQ(DebugLinesWith(c.field.GetName()), 1u);
        // Only that value changed.
        c.field.Write(reinterpret_cast<uint8_t*>(&bytes[0]), c.index, c.loadsAs);
        EXPECT_EQ(RecordBytes(), bytes);
    }
}

// Every element of every field with a rule, broken at once: all are put right, every
// flag byte as set.
TEST_F(GameSaveTest, EveryRuleIsEnforcedOnEveryElement)
{
    std::string bytes = DistinctRecord();
    uint8_t* image = reinterpret_cast<uint8_t*>(&bytes[0]);
    for (SaveField const& f : AllFields()) {
        for (uint32_t i = 0; i < f.GetCount(); ++i) {
            // Each rule gets a value it forbids: flags get 2 + i % 200, zero fields get 1, ranges
            // get their high bound plus 1, masks get the complement of low, and one-of fields get
            // low ^ high ^ 1.
            switch (f.GetRule()) {
            case SaveField::kAny: break;
            case SaveField::kFlag: f.Write(image, i, 2 + i % 200); break;
            case SaveField::kZero: f.Write(image, i, 1); break;
            case SaveField::kRange: f.Write(image, i, f.GetHigh() + 1); break;
            case SaveField::kMask: f.Write(image, i, ~f.GetLow()); break;
            case SaveField::kOneOf: f.Write(image, i, f.GetLow() ^ f.GetHigh() ^ 1); break;
            }
        }
    }
    Put(MainPath(), bytes);
    Fresh();
    for (SaveField const& f : AllFields()) {
        for (uint32_t i = 0; i < f.GetCount(); ++i) {
            int64_t const v = Record().Get(f, i);
            // After the load, every element satisfies its rule. Every flag reads exactly 1, so any
            // nonzero flag byte loads as set.
            EXPECT_TRUE(f.Allows(v)) << f.GetName() << "[" << i << "] = " << v;
            if (f.GetRule() == SaveField::kFlag) {
                EXPECT_EQ(v, 1) << f.GetName() << "[" << i << "]";
            }
        }
    }
}

TEST_F(GameSaveTest, APartialResetKeepsExactlyWhatItShould)
{
    std::string const saved = DistinctRecord();
    Put(MainPath(), saved);
    Fresh();
    // The reset runs on the loaded record in place, with both options false. Only the fields named
    // in kept must survive it.
    Save().InitializeData(&Record().framework, false, false);

    uint8_t const* before = reinterpret_cast<uint8_t const*>(saved.data());
    std::set<std::string> const kept = {"RandomExhaustSeed", "GoMomGo", "DiagramDone", "QuestInProgress",
                                        "QuestComplete", "SensorLastX", "SensorLastY", "SensorPrevX", "SensorPrevY"};
    // named marks every byte that some field element covers. The bytes left unmarked are padding.
    std::vector<bool> named(Data::kSize, false);
    for (SaveField const& f : AllFields()) {
        for (uint32_t i = 0; i < f.GetCount(); ++i) {
            for (uint32_t b = 0; b < f.GetSize(); ++b)
                named[f.ElementOffset(i) + b] = true;
            if (kept.count(f.GetName()) != 0) {
                EXPECT_EQ(Record().Get(f, i), f.Read(before, i)) << f.GetName() << "[" << i << "]";
            }
        }
    }
    // Everything reset took its initial value.
    EXPECT_EQ(Record().Get(Data::kCurrentZone), 0);
    EXPECT_EQ(Record().Get(Data::kFactLastClip, 12), -1);
    EXPECT_EQ(Record().Get(Data::kQuestConditions, 3), 0);
    EXPECT_EQ(Record().Get(Data::kA4RequestedObject), 36);
    EXPECT_EQ(Save().GetData_PlayTime(), 0u);
    for (uint32_t at = 0; at < Data::kSize; ++at) {
        if (!named[at]) {
            // Every byte that no field covers must read 0x5A after the reset.
            EXPECT_EQ(Record().Bytes()[at], 0x5A) << "padding byte " << at;
        }
    }
}

TEST_F(GameSaveTest, WithoutAPlayerNoFileIsEverTouched)
{
    // Player ids 3 and -1 both count as no player. The path registry is rebuilt after each player
    // change, before Fresh. Fresh reports a read and a new game, and the write reports success,
    // yet no file name containing "SaveGame" appears anywhere under the root.
    for (int32_t player : {3, -1}) {
        SCOPED_TRACE(player);
        device::SetPlayer(player);
        hv::PathRegistry::Destroy();
        hv::PathRegistry::Create();
        bool read = false;
        Fresh(&read);
        EXPECT_TRUE(read);
        EXPECT_TRUE(Save().IsNoPlayer());
        EXPECT_TRUE(Save().IsNewGame());
        Save().SetData_PlayTime(30);
        EXPECT_TRUE(Save().WriteAllData());
        std::vector<std::string> files;
        ListFiles(Root(), files);
        for (std::string const& name : files)
            EXPECT_EQ(name.find("SaveGame"), std::string::npos) << name;
    }
}

TEST_F(GameSaveTest, WithoutADataFolderTheGameRunsOnANewRecord)
{
    // With no path registry, the load reads nothing and the data still validates. The write
    // returns false and logs one "no data folder" line.
    hv::PathRegistry::Destroy();
    device::ClearDebugLines();
    bool read = true;
    Fresh(&read);
    EXPECT_FALSE(read);
    EXPECT_TRUE(Save().ValidateData());
    EXPECT_FALSE(Save().WriteAllData());
    EXPECT_EQ(DebugLinesWith("no data folder"), 1u);
}

TEST_F(GameSaveTest, CreateAndDestroyKeepOneSaveGame)
{
    GameSaveGame::Create();
    GameSaveGame* first = GameSaveGame::s_pSaveGame;
    // A second Create keeps the first instance. Destroy sets the pointer to null, and a second
    // Destroy on the null pointer is expected to be harmless.
    GameSaveGame::Create();
    EXPECT_EQ(GameSaveGame::s_pSaveGame, first);
    GameSaveGame::Destroy();
    EXPECT_EQ(GameSaveGame::s_pSaveGame, nullptr);
    GameSaveGame::Destroy();
}

} // namespace
