// The idioms every quest shares: bit families, numbered names, a shot target's byte.
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/shell/GameBadge.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

// FamilyMask shifts base by index in 32 bits and widens the result as a signed value. For example,
// 0x800 is bit 11; shifted by 20 it lands on bit 31, so the mask becomes 0xFFFFFFFF80000000. An
// index below 0 or not below count is refused, and so is index 40 even with count 64.
TEST(QuestFamilyMaskTest, ShiftsIn32BitsAndWidensWithTheSign)
{
    struct Row {
        uint32_t base;
        int index;
        int count;
        bool formed;
        unsigned long long mask;
    };
    Row const rows[] = {
        {1, 0, 32, true, 0x1ULL},
        {1, 19, 32, true, 0x80000ULL},
        {1, 27, 32, true, 0x8000000ULL},
        {1, 30, 32, true, 0x40000000ULL},
        // The member on bit 31 covers bits 31 to 63 together.
        {1, 31, 32, true, 0xFFFFFFFF80000000ULL},
        {0x800, 20, 21, true, 0xFFFFFFFF80000000ULL},
        {0x10, 3, 20, true, 0x80ULL},
        // Outside the family: no mask (a mask of 0 would test true for anything).
        {1, -1, 32, false, 0x1234ULL},
        {1, 32, 32, false, 0x1234ULL},
        {0x800, 3, 3, false, 0x1234ULL},
        {1, 40, 64, false, 0x1234ULL},
    };
    for (Row const& row : rows) {
        // The mask is preset to a sentinel so that each refused row can show the mask was left
        // unwritten.
        unsigned long long mask = 0x1234ULL;
        EXPECT_EQ(game::FamilyMask(row.base, row.index, row.count, "test family", mask), row.formed)
            << row.base << " << " << row.index;
        EXPECT_EQ(mask, row.mask) << row.base << " << " << row.index;
    }
}

TEST(QuestNumberedNameTest, StemAndDecimalIndex)
{
    // The index is appended in plain decimal, with no padding or separator.
    EXPECT_EQ(game::NumberedName("Wardrobe", 3), "Wardrobe3");
    EXPECT_EQ(game::NumberedName("Torch", 25), "Torch25");
    // This hashes the same joined text: "Stone0" and 2 give the hash of "Stone02".
    EXPECT_EQ(game::NumberedHash("Stone0", 2), hv::HashString("Stone02"));
}

class QuestTargetTest : public QuestTest {};

TEST_F(QuestTargetTest, HitsGoIntoTheZoneByteAndTheLastOneEarnsTheBadge)
{
    // Zone 2's byte starts at 0xE0, meaning bits 5 to 7 are already hit.
    EnterQuestZone([](game::GameSaveData& save) { save.Set(game::GameSaveData::kTargetsHit, 2, 0xE0); });
    game::GameBadge::eGameBadge const badge =
        static_cast<game::GameBadge::eGameBadge>(game::GameBadge::eBadgeZoneTargets + 2);
    ASSERT_FALSE(game::GameBadge::IsEarned(badge));
    // Bit 1 is hit twice and still returns true. The byte becomes 0xE0 | 0x0F = 0xEF.
    for (int bit : {0, 1, 1, 2, 3})
        EXPECT_TRUE(game::RecordTargetHit(2, bit));
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 2), 0xEF);
    EXPECT_FALSE(game::GameBadge::IsEarned(badge));
    // Bit 4 fills the byte to 0xFF, which earns zone 2's badge and not zone 1's.
    EXPECT_TRUE(game::RecordTargetHit(2, 4));
    EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, 2), 0xFF);
    EXPECT_TRUE(game::GameBadge::IsEarned(badge));
    EXPECT_FALSE(game::GameBadge::IsEarned(static_cast<game::GameBadge::eGameBadge>(game::GameBadge::eBadgeZoneTargets + 1)));
}

TEST_F(QuestTargetTest, BitsAndZonesOutsideTheByteRecordNothing)
{
    EnterQuestZone();
    // Snapshots all five zones' bytes so that a stray write to any zone shows up.
    int64_t before[5];
    for (uint32_t z = 0; z < 5; ++z)
        before[z] = Save().Get(game::GameSaveData::kTargetsHit, z);
    struct Row {
        int zone;
        int bit;
    };
    // Bits 8, 32 and -1 fall outside a byte, and zones 5 and -1 fall outside 0 to 4.
    for (Row const& row : {Row{1, 8}, Row{1, 32}, Row{1, -1}, Row{5, 0}, Row{-1, 0}})
        EXPECT_FALSE(game::RecordTargetHit(row.zone, row.bit)) << row.zone << "/" << row.bit;
    for (uint32_t z = 0; z < 5; ++z)
        EXPECT_EQ(Save().Get(game::GameSaveData::kTargetsHit, z), before[z]) << z;
}

TEST_F(QuestTargetTest, QuestsOfAnIdAreTakenOnlyAsTheirOwnClass)
{
    UseLogQuest(5);
    EnterQuestZone();
    // QuestAs returns a quest only when the id exists and the object is a LogQuest. Id 6 has no
    // constructor, 99 is past the table, and a null manager gives null.
    EXPECT_NE(game::QuestAs<LogQuest>(&Manager(), 5), nullptr);
    EXPECT_EQ(game::QuestAs<LogQuest>(&Manager(), 6), nullptr);
    EXPECT_EQ(game::QuestAs<LogQuest>(&Manager(), 99), nullptr);
    EXPECT_EQ(game::QuestAs<LogQuest>(nullptr, 5), nullptr);
}

} // namespace
} // namespace questtest
