/*
 * Tests the SaveGame template through TinySave, whose record holds the framework data plus four
 * bytes of its own, with no file behind it. The fixture sets player 1 with grade 3 on the device,
 * and each test then drives reset, read, validate and write, or the per-activity, badge, scene and
 * seed accessors. Results are checked through getters and through raw record bytes. In these
 * tests, index 8, 35, 45 and 1 are past the end of the activity, badge, scene and seed arrays
 * respectively.
 */
#include "framework/curriculum/SaveGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/DeviceFixture.h"

namespace {

typedef hvfw::SaveGameData<8, 35, 45, 1> Data;

// The smallest title save: the framework part and four bytes of its own, no file.
struct TinyRecord {
    Data framework;
    uint8_t own[4];
};

class TinySave : public hvfw::SaveGame<8, 35, 45, 1> {
public:
    // The base class works through m_pData, m_pRecord and m_uRecordSize. These must point at this
    // object's record before any base method runs, and the whole record is zeroed first.
    explicit TinySave(bool noPlayer = false)
    {
        std::memset(&m_record, 0, sizeof m_record);
        m_pData = &m_record.framework;
        m_pRecord = reinterpret_cast<uint8_t*>(&m_record);
        m_uRecordSize = sizeof m_record;
        m_bNoPlayer = noPlayer;
    }

    // A fixed identifier; the test that changes it in the record shows that validation compares
    // against it.
    uint32_t GetSaveGameDataIdent() const override { return 0x54534554; }
    void InitializeData(Data* record, bool full, bool noPlayer) const override
    {
        // A full reset also zeroes the title's own four bytes, because the size used covers the
        // whole TinyRecord and not just the framework part.
        if (full)
            std::memset(record, 0, sizeof(TinyRecord));
        SaveGame::InitializeData(record, full, noPlayer);
    }

    // A raw copy of the whole record, so tests can assert that an operation changed no byte.
    std::vector<uint8_t> Bytes() const
    {
        uint8_t const* p = reinterpret_cast<uint8_t const*>(&m_record);
        return std::vector<uint8_t>(p, p + sizeof m_record);
    }
    Data& Framework() { return m_record.framework; }

private:
    TinyRecord m_record;
};

class SaveGameTemplateTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Player 1 reports grade 3, so new records start at grade 3 unless a test changes the
        // profile.
        device::SetPlayer(1);
        device::SetGrade(1, 3);
    }
};

TEST_F(SaveGameTemplateTest, WithoutAFileAReadStartsANewGameAndSaysSo)
{
    TinySave save;
    save.SetData_PlayTime(77);
    // With no file the read fails and falls back to a new game. The play time of 77 set just
    // before is gone, which shows the record was reset.
    EXPECT_FALSE(save.ReadAllData());
    EXPECT_EQ(save.GetSource(), TinySave::kNewGame);
    EXPECT_TRUE(save.ValidateData());
    EXPECT_EQ(save.GetData_PlayTime(), 0u);
    EXPECT_TRUE(save.GetData_FirstActivation());
    EXPECT_EQ(save.GetData_Grade(), 3);
    // Nowhere to write to.
    EXPECT_FALSE(save.WriteAllData());

    // Without a player, reading, validating and writing all report success even though there is no
    // file.
    TinySave nobody(true);
    EXPECT_TRUE(nobody.ReadAllData());
    EXPECT_TRUE(nobody.ValidateData());
    EXPECT_TRUE(nobody.WriteAllData());
}

TEST_F(SaveGameTemplateTest, ARecordWithAnotherIdentifierIsNeverWritten)
{
    TinySave save(true);
    save.ResetData();
    save.Framework().Set(Data::kIdent, 0x12345678);
    // Once the identifier no longer matches, validation fails, so the record is not written.
    EXPECT_FALSE(save.ValidateData());
}

TEST_F(SaveGameTemplateTest, LevelsFollowTheProfileGradeOnlyWhenItChanges)
{
    struct Case {
        int grade;
        bool noPlayer;
        uint8_t level;
    } const cases[] = {{0, false, 2}, {3, false, 5}, {8, false, 10}, {9, false, 1},
                       {255, false, 1}, {3, true, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + (c.noPlayer ? ", no player" : ""));
        device::SetGrade(1, c.grade);
        TinySave save(c.noPlayer);
        save.ResetData();
        for (int a = 0; a < 8; ++a) {
            EXPECT_EQ(save.GetData_ActivityLevel(a), c.level);
            EXPECT_EQ(save.GetData_ActivitySublevel(a), 1);
        }
    }

    device::SetGrade(1, 3);
    TinySave save;
    save.ResetData();
    save.SetData_ActivityLevel(2, 7);
    save.SetData_ActivitySublevel(2, 3);
    save.SetData_ActivityRound(2, 4);
    save.SetData_ActivityCa(2, 5);
    save.SetData_ActivityWa(2, 6);
    save.SetData_ActivityPlayedTutorial(2, true);
    // The profile grade is still 3, the same as the stored one, so the level reset keeps every
    // activity's progress.
    save.ResetLevelData();
    EXPECT_EQ(save.GetData_ActivityLevel(2), 7);
    EXPECT_EQ(save.GetData_ActivityWa(2), 6);
    EXPECT_TRUE(save.GetData_ActivityPlayedTutorial(2));

    device::SetGrade(1, 4);
    // Grade 4 differs from the stored 3, so the stored grade updates and activity 2 restarts at 4
    // + 2 = 6. Its sublevel, round, Ca, Wa and tutorial flag are cleared.
    save.ResetLevelData();
    EXPECT_EQ(save.GetData_Grade(), 4);
    EXPECT_EQ(save.GetData_ActivityLevel(2), 6);
    EXPECT_EQ(save.GetData_ActivitySublevel(2), 1);
    EXPECT_EQ(save.GetData_ActivityRound(2), 0);
    EXPECT_EQ(save.GetData_ActivityCa(2), 0);
    EXPECT_EQ(save.GetData_ActivityWa(2), 0);
    EXPECT_FALSE(save.GetData_ActivityPlayedTutorial(2));
}

TEST_F(SaveGameTemplateTest, AProfileReportingTheResetsGradeMarkerStillGetsPlayableLevels)
{
    // Grade 99 lies outside 0..8, so every activity falls back to level 1 like the other
    // out-of-range grades.
    device::SetGrade(1, 99);
    TinySave save;
    save.ResetData();
    for (int a = 0; a < 8; ++a) {
        EXPECT_EQ(save.GetData_ActivityLevel(a), 1);
        EXPECT_EQ(save.GetData_ActivitySublevel(a), 1);
    }
}

TEST_F(SaveGameTemplateTest, EarnedBadgesStayEarnedAndTheUnlockCountWraps)
{
    TinySave save(true);
    save.ResetData();
    save.SetData_Badge(4, true);
    // Clearing an earned badge has no effect; only a badge never earned reads false.
    save.SetData_Badge(4, false);
    EXPECT_TRUE(save.GetData_Badge(4));
    save.SetData_Badge(5, false);
    EXPECT_FALSE(save.GetData_Badge(5));

    save.SetData_UnlockedCount(255);
    // The unlock count is a byte, so incrementing from 255 wraps to 0.
    save.SetData_IncUnlockedCount();
    EXPECT_EQ(save.GetData_UnlockedCount(), 0);
}

TEST_F(SaveGameTemplateTest, AFullResetDrawsANewSeedAndAPartialOneKeepsSeedAndPadding)
{
    TinySave save(true);
    save.ResetData();
    save.SetData_RandomExhaustSeed(0, 12345);
    save.SetData_PlayTime(600);
    save.SetData_Badge(1, true);
    uint8_t* bytes = save.Framework().Bytes();
    // Offsets within the framework bytes that this test treats as padding, marked with 0xAB to see
    // what each reset overwrites.
    uint32_t const padding[] = {21, 293, 294, 295, 307};
    for (uint32_t at : padding)
        bytes[at] = 0xAB;

    // A partial reset for no player: play time and badges are cleared, while seed 0 and the marked
    // padding bytes survive.
    save.InitializeData(&save.Framework(), false, true);
    EXPECT_EQ(save.GetData_RandomExhaustSeed(0), 12345u);
    EXPECT_EQ(save.GetData_PlayTime(), 0u);
    EXPECT_FALSE(save.GetData_Badge(1));
    for (uint32_t at : padding)
        EXPECT_EQ(bytes[at], 0xAB) << at;

    // A full reset draws a new seed and zeroes the padding.
    save.ResetData();
    EXPECT_NE(save.GetData_RandomExhaustSeed(0), 12345u);
    for (uint32_t at : padding)
        EXPECT_EQ(bytes[at], 0) << at;
}

TEST_F(SaveGameTemplateTest, IsNewGameComparesWithAFreshRecordAndLeavesTheRecordAlone)
{
    TinySave save(true);
    save.ResetData();
    EXPECT_TRUE(save.IsNewGame());
    // Scene 44 is the last valid scene index; any difference from a fresh record makes the game no
    // longer new.
    save.SetData_SceneCount(44, 2);
    std::vector<uint8_t> const before = save.Bytes();
    EXPECT_FALSE(save.IsNewGame());
    // The comparison must not reset or otherwise touch the live record.
    EXPECT_EQ(save.Bytes(), before);
}

TEST_F(SaveGameTemplateTest, IndexesOutsideTheirArraysTouchNothing)
{
    TinySave save(true);
    save.ResetData();
    std::vector<uint8_t> const before = save.Bytes();
    device::ClearDebugLines();
    save.SetData_ActivityLevel(8, 3);
    save.SetData_ActivityLevel(-1, 3);
    save.SetData_SceneCount(45, 9);
    save.SetData_Badge(35, true);
    save.SetData_RandomExhaustSeed(1, 5);
    // None of the out-of-range setters wrote a byte, including the negative activity index.
    EXPECT_EQ(save.Bytes(), before);
    EXPECT_FALSE(save.GetData_SceneCompleted(-3));
    EXPECT_EQ(device::DebugLines().size(), 7u);
}

} // namespace
