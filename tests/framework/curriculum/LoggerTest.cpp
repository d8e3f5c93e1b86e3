// The usage logger: which record each event writes, with which values, in which order.
#include "framework/curriculum/Logger.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/framework/curriculum/UsageLogRecords.h"
#include "tests/support/DeviceFixture.h"

namespace {

using hvfw::Logger;

// Every test has player 1 signed in and one logger made, which the teardown destroys.
class LoggerTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetPlayer(1);
        Logger::Create();
        m_pLog = Logger::sm_pInstance;
    }
    void TearDown() override
    {
        Logger::Destroy();
        DeviceTest::TearDown();
    }

    // The usage log file's lines, untimed.
    std::vector<std::string> FileLines() const
    {
        std::vector<std::string> lines;
        // The file holds one JSON record per line, and Untimed drops each line's time so whole
        // lines can be compared.
        std::stringstream in(ReadFile(Root() + "/UsageLog.jsonl"));
        std::string line;
        while (std::getline(in, line))
            lines.push_back(Untimed(line));
        return lines;
    }
    // The one record the last call wrote, untimed; "" when the count is not one more.
    std::string Written(size_t before) const
    {
        std::vector<std::string> const all = device::LogRecords();
        // A call that wrote nothing, or more than one record, yields "" and fails the comparison.
        return all.size() == before + 1 ? Untimed(all.back()) : "";
    }

    Logger* m_pLog = nullptr;
};

TEST_F(LoggerTest, EveryEventReachesTheUsageLogFileInOrder)
{
    // The empty extra is still written, as "extra":"".
    char partNumber[] = "PN-1", version[] = "1.0.2", activity[] = "Archery", detail[] = "Zone 2", extra[] = "";
    // Product id 7 and flag 1 appear in TitleStart, while the null third field gives that record
    // no key.
    hvfw::EnterData title{7, 1, nullptr, partNumber, version};
    hvfw::EnterData act{0, 0, activity, detail, extra};
    // Reason 2 becomes exitCode 1 for an activity (see the table in the next test), and -40 is
    // written as its value.
    hvfw::LeaveData actLeave{2, -40};
    hvfw::LeaveData titleLeave{0, 0};

    m_pLog->LogEnter("Title", title);
    m_pLog->LogEnter("Activity", act);
    m_pLog->LogAnswer(11, "2+2", "4", true);
    m_pLog->LogAnswer(12, "3+3", "5", false);
    m_pLog->LogHint(13, "count on");
    m_pLog->LogTutorialStart("aiming");
    // 0x12345 is written as id 9029, which equals its low 16 bits (0x2345).
    m_pLog->LogBadge(0x12345);
    // Level 3 with sublevel 0 is written as "3", and with sublevel 2 as "3.2".
    m_pLog->LogLevelUp(3, 0);
    m_pLog->LogLevelDown(3, 2);
    // Pause, resume, power status, debug and error add no line to this file: the eleven expected
    // lines skip them.
    m_pLog->LogPause();
    m_pLog->LogResume();
    m_pLog->LogPowerStatus("low");
    m_pLog->LogDebug(hvfw::DebugData());
    m_pLog->LogError(hvfw::ErrorData());
    m_pLog->LogLeave("Activity", actLeave);
    m_pLog->LogLeave("Title", titleLeave);

    std::vector<std::string> const want = {
        R"({"record":"TitleStart","productId":7,"partNumber":"PN-1","packageVersion":"1.0.2","flag":1})",
        R"({"record":"ActivityStart","activity":"Archery","detail":"Zone 2","extra":""})",
        R"({"record":"CorrectAnswer","id":11,"question":"2+2","answer":"4"})",
        R"({"record":"WrongAnswer","id":12,"question":"3+3","answer":"5"})",
        R"({"record":"HintRequest","id":13,"text":"count on"})",
        R"({"record":"TutorialStart","text":"aiming"})",
        R"({"record":"AchievementEarned","id":9029})",
        R"({"record":"LevelUp","level":"3"})",
        R"({"record":"LevelDown","level":"3.2"})",
        R"({"record":"ActivityExit","value":-40,"exitCode":1})",
        R"({"record":"TitleExit","exitCode":1})",
    };
    EXPECT_EQ(FileLines(), want);
    // The two leaves took off both scopes the two enters put on.
    EXPECT_TRUE(m_pLog->GetScopes().empty());
}

TEST_F(LoggerTest, ExitReasonsBecomeTheDevicesExitCodes)
{
    struct Row {
        char const* scope;
        uint32_t reason;
        int code;
    } const rows[] = {
        {"Title", 0, 1},    {"Title", 4, 2},    {"Title", 7, 3},    {"Title", 1, 3},
        {"Activity", 1, 5}, {"Activity", 2, 1}, {"Activity", 3, 2}, {"Activity", 4, 4},
        {"Activity", 0, 3}, {"Activity", 6, 3},
    };
    // The same reason maps by scope: 1 gives 3 for Title but 5 for Activity, and 2 gives 1 for
    // Activity.
    for (Row const& r : rows) {
        // 1234 shows up only in ActivityExit, as its value.
        hvfw::LeaveData leave{r.reason, 1234};
        // The count is taken for each row so that Written checks that this one leave wrote exactly
        // one record.
        size_t const before = device::LogRecords().size();
        m_pLog->LogLeave(r.scope, leave);
        std::string const want = std::string(r.scope) == "Title"
                                     ? "{\"record\":\"TitleExit\",\"exitCode\":" + std::to_string(r.code) + "}"
                                     : "{\"record\":\"ActivityExit\",\"value\":1234,\"exitCode\":" +
                                           std::to_string(r.code) + "}";
        EXPECT_EQ(Written(before), want) << r.scope << " left with reason " << r.reason;
    }
}

TEST_F(LoggerTest, ScopesAreRememberedWhateverTheyAreAndLeftMostRecentFirst)
{
    hvfw::EnterData none{0, 0, nullptr, nullptr, nullptr};
    hvfw::LeaveData leave{0, 0};
    // Title is entered before the count is taken, so whatever its start writes is not counted.
    m_pLog->LogEnter("Title", none);
    size_t const before = device::LogRecords().size();
    m_pLog->LogEnter("Game", none);
    m_pLog->LogEnter("Area", none);
    // Game and Area are kept as scopes, yet they write nothing.
    EXPECT_EQ(device::LogRecords().size(), before);
    EXPECT_EQ(m_pLog->GetScopes(), (std::list<std::string>{"Title", "Game", "Area"}));

    // Leaving names a scope but takes the latest; only "Title" and "Activity" write.
    m_pLog->LogLeave("Game", leave);
    EXPECT_EQ(device::LogRecords().size(), before);
    // This pops Game, yet writes TitleExit, because the record follows the name passed in.
    m_pLog->LogLeave("Title", leave);
    EXPECT_EQ(Written(before), R"({"record":"TitleExit","exitCode":1})");
    EXPECT_EQ(m_pLog->GetScopes(), std::list<std::string>{"Title"});
    m_pLog->LogLeave("Title", leave);
    // The first of these pops Title; the second finds the list empty but still writes, so three
    // exits are written in all.
    m_pLog->LogLeave("Title", leave);
    EXPECT_TRUE(m_pLog->GetScopes().empty());
    EXPECT_EQ(device::LogRecords().size(), before + 3);
}

TEST_F(LoggerTest, WithoutAPlayerOnlyTheStartRecordsAreSkipped)
{
    // With player 3, TitleStart and ActivityStart are left out, while the hint and the exit are
    // still written.
    device::SetPlayer(3);
    char name[] = "Riding";
    hvfw::EnterData title{7, 0, nullptr, nullptr, nullptr};
    hvfw::EnterData act{0, 0, name, nullptr, nullptr};
    hvfw::LeaveData leave{2, 5};
    m_pLog->LogEnter("Title", title);
    m_pLog->LogEnter("Activity", act);
    m_pLog->LogHint(1, "look");
    m_pLog->LogLeave("Activity", leave);
    std::vector<std::string> const want = {
        R"({"record":"HintRequest","id":1,"text":"look"})",
        R"({"record":"ActivityExit","value":5,"exitCode":1})",
    };
    EXPECT_EQ(FileLines(), want);
    // Activity was pushed, even though its start record was skipped, so leaving it leaves Title.
    EXPECT_EQ(m_pLog->GetScopes(), std::list<std::string>{"Title"});
}

} // namespace
