/*
 * Exercises SaveField, which places a typed array of elements at an offset and stride inside a raw
 * save record. It covers little-endian reads and writes, rejected element indexes, repair rules
 * that coerce loaded values, resets with initial values or seeds, and a check of a whole field
 * layout. Each test builds fields with Of<T> and runs them against a local byte buffer, so results
 * are compared byte by byte. Tests that count device debug lines clear them first, because
 * rejected accesses and repairs report there.
 */
#include "framework/curriculum/SaveField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "device/Device.h"

using hvfw::SaveField;

namespace {

TEST(SaveFieldTest, ElementsAreLittleEndianStrideApartAndSignedOnesSignExtend)
{
    uint8_t record[32] = {};
    // Three uint32 elements start at byte 4, eight bytes apart. Element 2 therefore lands at 4 +
    // 2*8 = 20, and End is where the last element stops: 20 + 4 = 24, not 4 + 3*8.
    SaveField const words = SaveField::Of<uint32_t>("Words", 4, 3, 8);
    words.Write(record, 0, 0x11223344);
    words.Write(record, 2, 0xA1B2C3D4);
    uint8_t const first[] = {0x44, 0x33, 0x22, 0x11};
    uint8_t const third[] = {0xD4, 0xC3, 0xB2, 0xA1};
    EXPECT_EQ(std::memcmp(record + 4, first, 4), 0);
    EXPECT_EQ(std::memcmp(record + 20, third, 4), 0);
    EXPECT_EQ(words.Read(record, 2), 0xA1B2C3D4);
    EXPECT_EQ(words.End(), 24u);

    SaveField const signedWord = SaveField::Of<int32_t>("Signed", 4);
    // The same four bytes read as int32 give the first word back unchanged, because 0x11223344 is
    // positive.
    EXPECT_EQ(signedWord.Read(record), 0x11223344);
    // Writing -1 sets bytes 4..7 to 0xFF. The signed field reads them back as -1, while an
    // unsigned field over the same bytes reads 0xFFFFFFFF, so only the field type decides sign
    // extension.
    signedWord.Write(record, 0, -1);
    EXPECT_EQ(signedWord.Read(record), -1);
    EXPECT_EQ(SaveField::Of<uint32_t>("Unsigned", 4).Read(record), 0xFFFFFFFF);

    // An eight-byte field at 24 fills the last bytes of the 32-byte record. The value passes
    // through int64_t, yet the low byte still lands at 24 and the top bit at 31.
    SaveField const wide = SaveField::Of<uint64_t>("Wide", 24);
    wide.Write(record, 0, static_cast<int64_t>(0x8000000000000001ull));
    EXPECT_EQ(static_cast<uint64_t>(wide.Read(record)), 0x8000000000000001ull);
    EXPECT_EQ(record[24], 0x01);
    EXPECT_EQ(record[31], 0x80);
}

TEST(SaveFieldTest, AnIndexPastTheFieldReadsZeroAndWritesNothing)
{
    device::ClearDebugLines();
    std::vector<uint8_t> record(16, 0x5A);
    std::vector<uint8_t> const before = record;
    // Four one-byte elements at offsets 2..5, so index 4 is the first past the end.
    SaveField const bytes = SaveField::Of<uint8_t>("Bytes", 2, 4);
    EXPECT_EQ(bytes.Read(record.data(), 4), 0);
    bytes.Write(record.data(), 4, 1);
    // An index of 0xFFFFFFFF must not wrap back into range, even though offset arithmetic on it
    // could.
    bytes.Write(record.data(), 0xFFFFFFFFu, 1);
    EXPECT_EQ(record, before);
    // Each of the three rejected accesses leaves one debug line, and the buffer keeps its 0x5A
    // bytes.
    EXPECT_EQ(device::DebugLines().size(), 3u);
}

TEST(SaveFieldTest, RulesSayWhatALoadedValueMayBeAndWhatItBecomes)
{
    struct Case {
        SaveField field;
        int64_t value;
        int64_t loadsAs;
    } const cases[] = {
        {SaveField::Of<uint8_t>("Any", 0), 200, 200},
        {SaveField::Of<uint8_t>("Flag", 0).Flag(), 0, 0},
        {SaveField::Of<uint8_t>("Flag", 0).Flag(), 1, 1},
        {SaveField::Of<uint8_t>("Flag", 0).Flag(), 0x80, 1},
        {SaveField::Of<uint8_t>("Zero", 0).Zero(), 3, 0},
        {SaveField::Of<int32_t>("Range", 0).Range(-1, 3, 0), -1, -1},
        {SaveField::Of<int32_t>("Range", 0).Range(-1, 3, 0), 3, 3},
        {SaveField::Of<int32_t>("Range", 0).Range(-1, 3, 0), 4, 0},
        {SaveField::Of<int32_t>("Range", 0).Range(-1, 3, 0), -2, 0},
        {SaveField::Of<uint32_t>("Range", 0).Range(0, 36, 36), 0xFFFFFFFF, 36},
        {SaveField::Of<uint32_t>("Mask", 0).Mask(0xFFFFF), 0xFFF00F0F, 0x00F0F},
        {SaveField::Of<uint32_t>("OneOf", 0).OneOf(7, 9), 9, 9},
        {SaveField::Of<uint32_t>("OneOf", 0).OneOf(7, 9), 8, 7},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.field.GetName()) + " " + std::to_string(c.value));
        uint8_t record[4] = {};
        // Each case writes the raw value into a four-byte record, repairs it, then reads it back.
        // For example, Range(-1, 3, 0) turns 4 into the replacement 0, and the unsigned Range(0,
        // 36, 36) sees 0xFFFFFFFF as 4294967295 and loads 36. Mask keeps only 0xFFFFF bits, so
        // 0xFFF00F0F becomes 0x00F0F, and OneOf replaces 8 with 7.
        c.field.Write(record, 0, c.value);
        uint32_t const changed = c.field.Repair(record);
        // Repair returns how many elements it changed, which is 1 exactly when the loaded value
        // differs from the written one.
        EXPECT_EQ(changed, c.value == c.loadsAs ? 0u : 1u);
        EXPECT_EQ(c.field.Read(record), c.loadsAs);
    }
}

TEST(SaveFieldTest, RepairFixesEveryBadElementAndSaysSoOnce)
{
    device::ClearDebugLines();
    // Elements 2 (value 2) and 4 (value 0xFF) are neither 0 nor 1, so the flag rule turns both
    // into 1 and reports a count of 2.
    uint8_t record[6] = {0, 1, 2, 0, 0xFF, 1};
    SaveField const flags = SaveField::Of<uint8_t>("Flags", 0, 6).Flag();
    EXPECT_EQ(flags.Repair(record), 2u);
    uint8_t const expected[6] = {0, 1, 1, 0, 1, 1};
    EXPECT_EQ(std::memcmp(record, expected, 6), 0);
    // Two bad elements still produce a single debug line, and that line names the field.
    ASSERT_EQ(device::DebugLines().size(), 1u);
    EXPECT_NE(device::DebugLines()[0].find("Flags"), std::string::npos) << device::DebugLines()[0];
}

TEST(SaveFieldTest, ResetWritesTheFirstAndTheRestAndFreshSeeds)
{
    uint8_t record[12];
    std::memset(record, 0xAA, sizeof record);
    // Init(1, 0) writes 1 to the first element and 0 to the other three, replacing the 0xAA fill.
    SaveField::Of<uint8_t>("Zones", 0, 4).Init(1, 0).Reset(record);
    // InitSeed takes precedence over Init(5) for these two uint32 elements at bytes 4..11.
    SaveField::Of<uint32_t>("Seeds", 4, 2).Init(5).InitSeed().Reset(record);
    uint8_t const zones[] = {1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(record, zones, 4), 0);
    // The reset fields above were temporaries, so a plain field over the same bytes reads the
    // seeds back.
    SaveField const seeds = SaveField::Of<uint32_t>("Seeds", 4, 2);
    // The seed is the calendar time: far from the init value and the old bytes.
    EXPECT_GT(seeds.Read(record, 0), 1000000000);
    EXPECT_GT(seeds.Read(record, 1), 1000000000);
}

TEST(SaveFieldTest, LayoutSoundnessCatchesOverlapsDisorderMisalignmentAndOverrun)
{
    // The two interleaved fields use offsets 4, 8, 12 and 5, 9, 13, so they never share a byte. B
    // occupies 16..17 and ends exactly at the limit 18.
    SaveField const sound[] = {SaveField::Of<uint8_t>("A", 0), SaveField::Of<uint8_t>("Interleaved0", 4, 3, 4),
                               SaveField::Of<uint8_t>("Interleaved1", 5, 3, 4), SaveField::Of<uint16_t>("B", 16)};
    // A covers bytes 0..3, and B at 3 falls inside it.
    SaveField const overlap[] = {SaveField::Of<uint32_t>("A", 0), SaveField::Of<uint8_t>("B", 3)};
    // A's elements sit at 0, 4 and 8, so B at 4 collides with the second one.
    SaveField const strideClash[] = {SaveField::Of<uint8_t>("A", 0, 3, 4), SaveField::Of<uint8_t>("B", 4)};
    // Fields must appear in ascending offset order; B at 2 follows A at 4.
    SaveField const disorder[] = {SaveField::Of<uint8_t>("A", 4), SaveField::Of<uint8_t>("B", 2)};
    // A uint32 at offset 2 is not on a four-byte boundary.
    SaveField const misaligned[] = {SaveField::Of<uint32_t>("A", 2)};
    // Two uint16 elements at 16 reach byte 20, past the limit of 18.
    SaveField const overrun[] = {SaveField::Of<uint16_t>("A", 16, 2)};
    SaveField const beforeBegin[] = {SaveField::Of<uint8_t>("A", 1)};
    // The arguments are the field array, its count, the first allowed offset and the limit.
    EXPECT_TRUE(SaveField::IsSoundLayout(sound, 4, 0, 18));
    EXPECT_FALSE(SaveField::IsSoundLayout(overlap, 2, 0, 18));
    EXPECT_FALSE(SaveField::IsSoundLayout(strideClash, 2, 0, 18));
    EXPECT_FALSE(SaveField::IsSoundLayout(disorder, 2, 0, 18));
    EXPECT_FALSE(SaveField::IsSoundLayout(misaligned, 1, 0, 18));
    EXPECT_FALSE(SaveField::IsSoundLayout(overrun, 1, 0, 18));
    // With a first allowed offset of 2, a field at 1 starts too early.
    EXPECT_FALSE(SaveField::IsSoundLayout(beforeBegin, 1, 2, 18));
}

} // namespace
