// The diagram-object table and its reader.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "src/common/activity/minigames/a4/PTTObjects.h"
#include "tests/game/a4/A4TableRows.h"
#include "tests/support/DeviceFixture.h"

namespace {

using game::PTTDataTable;
using game::PTTObjectData;
using game::PTTObjects::PTTObject;

// A plain cast with no range check, so numbers outside the table, such as 1000, reach GetData
// unchanged.
PTTObject A4TableObject(uint32_t o)
{
    return static_cast<PTTObject>(o);
}

TEST(A4TableTest, EveryRowOfBothLevelsHoldsItsNameClipsAndLoggingId)
{
    uint32_t count = 0;
    A4ExpectedRow const* rows = A4ExpectedRows(count);
    ASSERT_EQ(count, 72u);
    for (uint32_t i = 0; i < count; ++i) {
        A4ExpectedRow const& row = rows[i];
        // The locale is passed as en-us so every row gets the plain record, never a British
        // replacement.
        PTTObjectData const* d = PTTDataTable::GetData(row.level, A4TableObject(row.object), "en-us");
        ASSERT_NE(d, nullptr) << row.level << "/" << row.object;
        SCOPED_TRACE(std::to_string(row.level) + "/" + std::to_string(row.object));
        EXPECT_STREQ(d->name, row.name);
        EXPECT_STREQ(d->factVo, row.fact);
        EXPECT_STREQ(d->nameVo, row.nameClip);
        for (int k = 0; k < 5; ++k)
            EXPECT_STREQ(d->tailVo[k], row.tails[k]) << k;
        EXPECT_EQ(d->loggingId, row.loggingId);
        // The bytes behind every terminator are zero.
        char const* fields[] = {d->name, d->factVo, d->nameVo};
        // sizeof gives the fields' array widths, so each field is a fixed-size char array, and
        // every byte after the string up to that width must be zero.
        size_t const widths[] = {sizeof d->name, sizeof d->factVo, sizeof d->nameVo};
        for (int f = 0; f < 3; ++f)
            for (size_t b = std::strlen(fields[f]); b < widths[f]; ++b)
                EXPECT_EQ(fields[f][b], '\0');
        // Entry 4 is empty everywhere; the level-1 record names the object at both levels.
        EXPECT_EQ(d->tailVo[4][0], '\0');
        // PPT_L1 is indexed by object number, and the level-2 names must match it.
        EXPECT_STREQ(d->name, game::PPT_L1[row.object].name);
    }
    EXPECT_STREQ(game::PPT_L1[26].nameVo, "");
    EXPECT_STREQ(game::PPT_L2[26].nameVo, "");
}

TEST(A4TableTest, OnlyTheExactBritishLocaleReplacesItsThreeRecords)
{
    struct Row {
        char const* locale;
        uint32_t level, object;
        PTTObjectData const* expected;
    };
    // Only the exact lowercase en-gb swaps in a record, and only for the flower at level 1 and the
    // ladybug at both levels. Upper case, a trailing space or an empty string fall back to the
    // plain record, and so does en-gb for the flower at level 2.
    Row const rows[] = {
        {"en-gb", 1, 0, &game::UK_Flower1},   {"en-gb", 1, 31, &game::UK_LadyBug1},
        {"en-gb", 2, 31, &game::UK_LadyBug2}, {"en-gb", 2, 0, &game::PPT_L2[0]},
        {"en-gb", 1, 30, &game::PPT_L1[30]},  {"EN-GB", 1, 0, &game::PPT_L1[0]},
        {"EN-GB", 2, 31, &game::PPT_L2[31]},  {"en-us", 1, 31, &game::PPT_L1[31]},
        {"en-gb ", 1, 0, &game::PPT_L1[0]},   {"", 2, 31, &game::PPT_L2[31]},
    };
    for (Row const& r : rows)
        EXPECT_EQ(PTTDataTable::GetData(r.level, A4TableObject(r.object), r.locale), r.expected)
            << r.locale << " " << r.level << "/" << r.object;
    // What the replacements change.
    EXPECT_STREQ(game::UK_Flower1.tailVo[2], "KVNA0534");
    EXPECT_STREQ(game::UK_LadyBug1.factVo, "KVNAVS0186");
    EXPECT_STREQ(game::UK_LadyBug2.tailVo[3], "KVNAVS0176");
    EXPECT_EQ(game::UK_LadyBug2.loggingId, 88u);
}

TEST(A4TableTest, RecordsOutsideTheTableAreNull)
{
    struct Row {
        // The level is unsigned long so that 0xFFFFFFFF fits.
        unsigned long level;
        uint32_t object;
    } const rows[] = {{0, 0}, {3, 0}, {1, 36}, {2, 36}, {1, 1000}, {0xFFFFFFFFul, 5}};
    // Levels 0 and 3, object 36 and object 1000 all give null, even with en-gb.
    for (Row const& r : rows)
        EXPECT_EQ(PTTDataTable::GetData(r.level, A4TableObject(r.object), "en-gb"), nullptr) << r.level << "/" << r.object;
}

class A4TableLocaleTest : public DeviceTest {};

TEST_F(A4TableLocaleTest, TheDevicesLocaleIsReadAtEveryCall)
{
    device::SetLocale("en-gb");
    // Without a locale argument, GetData reads the device locale on each call, so switching the
    // locale between calls switches the record.
    EXPECT_EQ(PTTDataTable::GetData(1, game::PTTObjects::eFlower), &game::UK_Flower1);
    device::SetLocale("en-us");
    EXPECT_EQ(PTTDataTable::GetData(1, game::PTTObjects::eFlower), &game::PPT_L1[0]);
    device::SetLocale("en-gb");
    EXPECT_EQ(PTTDataTable::GetData(2, game::PTTObjects::eLadybug), &game::UK_LadyBug2);
}

} // namespace
