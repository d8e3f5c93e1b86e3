// What the device keeps for observers stays bounded in a long run: the newest records,
// in order, and a count of all of them.
#include <string>
#include <vector>

#include "CLogFile.h"
#include "Vesk/CAudioNexo.h"
#include "Vesk/CDebugNexo.h"
#include "device/DeviceAudio.h"
#include "tests/support/DeviceFixture.h"

namespace {

// The kept limit is taken from the device's default instead of being fixed, so the counts below
// follow that default; SetKeptRecords changes it and Reset brings it back, as the last test
// checks.
class KeptRecordsTest : public DeviceTest {};

const size_t kKept = device::kDefaultKeptRecords;

TEST_F(KeptRecordsTest, DebugLinesAndLogRecordsKeepTheNewestAndCountAll)
{
    device::SetDebugEcho(false);
    Tarvex::Vesk::CDebugNexo debug;
    const size_t written = kKept + 905;
    for (size_t i = 0; i < written; ++i)
        debug.DebugOut(1, ("line " + std::to_string(i) + "\n").c_str());
    std::vector<std::string> lines = device::DebugLines();
    ASSERT_EQ(lines.size(), kKept);
    EXPECT_EQ(lines.front(), "line 905\n");
    EXPECT_EQ(lines.back(), "line " + std::to_string(written - 1) + "\n");
    // The count goes on past what is kept: it equals every line written, not kKept.
    EXPECT_EQ(device::DebugLineCount(), written);
    // Clearing empties the kept lines and also sets the count back to zero.
    device::ClearDebugLines();
    EXPECT_TRUE(device::DebugLines().empty());
    EXPECT_EQ(device::DebugLineCount(), 0u);

    std::string fourth;
    // This appends three more records than are kept, so records 0 to 2 fall away and the one
    // appended at i == 3 leads the kept list.
    for (uint32_t i = 0; i < kKept + 3; ++i) {
        CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(static_cast<int>(i)));
        // The fourth record's text is taken from the device right after it is appended, so the
        // test compares with what the logger wrote instead of building the JSON itself.
        if (i == 3)
            fourth = device::LogRecords().back();
    }
    std::vector<std::string> records = device::LogRecords();
    ASSERT_EQ(records.size(), kKept);
    EXPECT_EQ(device::LogRecordCount(), kKept + 3);
    EXPECT_EQ(records.front(), fourth);
}

TEST_F(KeptRecordsTest, AudioRecordsKeepTheNewestInOrder)
{
    device::ResetAudio();
    Tarvex::Vesk::CAudioNexo audio;
    std::vector<int16_t> pcm(160, 1000);
    const Tarvex::Vesk::tAudioHeader header{0, 0, 16000, static_cast<uint32_t>(pcm.size() * 2)};
    // kKept / 2 + 10 sounds leave kKept + 20 records when kKept is even, so the 20 records of the
    // first ten sounds fall away and the kept list starts with the start record of ids[10].
    std::vector<Tarvex::Vesk::tAudioID> ids;
    // Each sound leaves a start and a stop record.
    for (size_t i = 0; i < kKept / 2 + 10; ++i) {
        ids.push_back(audio.StartAudio(header, pcm.data(), nullptr, 100, 100, 0));
        audio.StopAudio(ids.back());
    }
    std::vector<device::AudioRecord> records = device::AudioRecords();
    ASSERT_EQ(records.size(), kKept);
    EXPECT_EQ(records.front().kind, device::AudioRecord::Kind::Start);
    EXPECT_EQ(records.front().id, ids[10]);
    EXPECT_EQ(records.back().kind, device::AudioRecord::Kind::Stop);
    EXPECT_EQ(records.back().id, ids.back());
    // A sound's start and stop records share its id, so neighbours may be equal; the order checked
    // is less-or-equal.
    for (size_t i = 1; i < records.size(); ++i)
        ASSERT_LE(records[i - 1].id, records[i].id) << "in order at " << i;
    device::ResetAudio();
}

// A host that reads little keeps little; the counts go on, and a reset keeps the default again.
TEST_F(KeptRecordsTest, TheHostChoosesHowManyAreKept)
{
    device::SetDebugEcho(false);
    Tarvex::Vesk::CDebugNexo debug;
    for (int i = 0; i < 10; ++i)
        debug.DebugOut(1, ("early " + std::to_string(i) + "\n").c_str());
    // Shrinking the limit after ten lines trims the lines already kept to the newest three at
    // once.
    device::SetKeptRecords(3);
    EXPECT_EQ(device::DebugLines(), (std::vector<std::string>{"early 7\n", "early 8\n", "early 9\n"}));
    debug.DebugOut(1, "late\n");
    EXPECT_EQ(device::DebugLines(), (std::vector<std::string>{"early 8\n", "early 9\n", "late\n"}));
    // Ten early lines plus one late line: the count is of every line, not of the three kept.
    EXPECT_EQ(device::DebugLineCount(), 11u);

    device::ResetAudio();
    // A limit of zero keeps nothing, for audio and debug lines alike, while the debug count still
    // rises to 12.
    device::SetKeptRecords(0);
    Tarvex::Vesk::CAudioNexo audio;
    std::vector<int16_t> pcm(160, 1000);
    const Tarvex::Vesk::tAudioHeader header{0, 0, 16000, static_cast<uint32_t>(pcm.size() * 2)};
    audio.StopAudio(audio.StartAudio(header, pcm.data(), nullptr, 100, 100, 0));
    EXPECT_TRUE(device::AudioRecords().empty());
    debug.DebugOut(1, "unkept\n");
    EXPECT_TRUE(device::DebugLines().empty());
    EXPECT_EQ(device::DebugLineCount(), 12u);

    // Reset brings back the default limit, so the five lines and the one sound's two records are
    // kept again.
    device::Reset();
    device::SetDebugEcho(false);
    for (size_t i = 0; i < 5; ++i)
        debug.DebugOut(1, "kept again\n");
    EXPECT_EQ(device::DebugLines().size(), 5u);
    audio.StopAudio(audio.StartAudio(header, pcm.data(), nullptr, 100, 100, 0));
    EXPECT_EQ(device::AudioRecords().size(), 2u);
    device::ResetAudio();
}

} // namespace
