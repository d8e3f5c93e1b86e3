// The usage log: records become JSON lines that read back to the same values.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "CLogFile.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/JsonLine.h"

namespace {

// A log line's fields by key.
typedef std::map<std::string, content::JsonField> JsonObject;

// Reads one log line into a map by key. It fails when the line is not read as JSON or a key
// appears twice, so a line with a repeated field fails the test instead of one value silently
// winning; obj may hold some fields when it fails.
bool ParseObject(const std::string& s, JsonObject& obj)
{
    std::vector<content::JsonField> fields;
    if (!content::ReadJsonLine(s, fields))
        return false;
    for (const content::JsonField& f : fields) {
        if (!obj.emplace(f.key, f).second)
            return false;
    }
    return true;
}

class DeviceLogFileTest : public DeviceTest {
protected:
    // Reads the kept records anew on each call and parses the one at index. Past the end it
    // returns an empty map, so the caller's [] lookups yield default fields and the expectations
    // fail on values instead of crashing; a line that does not parse is reported with its text.
    JsonObject Record(size_t index)
    {
        std::vector<std::string> lines = device::LogRecords();
        JsonObject obj;
        if (index < lines.size()) {
            EXPECT_TRUE(ParseObject(lines[index], obj)) << lines[index];
        }
        return obj;
    }
};

// Returns a writable pointer into s for record constructors that take char*; s must outlive the
// record built from it.
char* Text(std::string& s) { return &s[0]; }

TEST_F(DeviceLogFileTest, EveryRecordKeepsItsValues)
{
    // The question holds quotes, a newline and a backslash, and the answer holds a tab, so reading
    // back checks every escape; extra is empty to check that an empty text stays a text.
    std::string part = "PN-7", version = "1.0", activity = "A1", detail = "riding", extra = "",
                question = "How many \"legs\"?\nCount them\\all", answer = "six\ttabs", hint = "look",
                tutorial = "intro", up = "3.2", down = "3";
    // The first record's time is expected to be exactly 1500, the amount the clock is moved here.
    device::AdvanceClock(1500);
    CLogFile* log = CLogFile::Instance();
    // 4000000000 is past the largest signed 32-bit value, so it reads back whole only if it is
    // written unsigned.
    EXPECT_TRUE(log->Append(LogData::Ostrel::CTitleStart(4000000000u, Text(part), Text(version), 1)));
    log->Append(LogData::Ostrel::CTitleExit(3));
    log->Append(LogData::Ostrel::CActivityStart(Text(activity), Text(detail), Text(extra)));
    log->Append(LogData::Ostrel::CActivityExit(-42, 5));
    log->Append(LogData::Ostrel::CCorrectAnswer(17, Text(question), Text(answer)));
    log->Append(LogData::Ostrel::CWrongAnswer(18, Text(question), Text(answer)));
    log->Append(LogData::Ostrel::CHintRequest(19, Text(hint)));
    log->Append(LogData::Ostrel::CTutorialStart(Text(tutorial)));
    log->Append(LogData::Ostrel::CAchievementEarned(65535));
    log->Append(LogData::Ostrel::CLevelUp(Text(up)));
    log->Append(LogData::Ostrel::CLevelDown(Text(down)));
    log->Append(LogData::Ostrel::CTutorialStart(nullptr));

    // Twelve appends give twelve kept records in append order, so Record(i) is append number i +
    // 1.
    ASSERT_EQ(device::LogRecords().size(), 12u);
    JsonObject r = Record(0);
    EXPECT_EQ(r["record"].text, "TitleStart");
    EXPECT_EQ(r["time"].number, 1500);
    EXPECT_EQ(r["productId"].number, 4000000000LL);
    EXPECT_EQ(r["partNumber"].text, "PN-7");
    EXPECT_EQ(r["packageVersion"].text, "1.0");
    EXPECT_EQ(r["flag"].number, 1);

    EXPECT_EQ(Record(1)["exitCode"].number, 3);
    r = Record(2);
    EXPECT_EQ(r["activity"].text, "A1");
    EXPECT_EQ(r["detail"].text, "riding");
    EXPECT_TRUE(r["extra"].isText);
    EXPECT_EQ(r["extra"].text, "");
    r = Record(3);
    EXPECT_EQ(r["value"].number, -42);
    EXPECT_EQ(r["exitCode"].number, 5);
    // Records 4 and 5 were given ids 17 and 18, that is, 13 + i.
    for (size_t i : {4u, 5u}) {
        r = Record(i);
        EXPECT_EQ(r["record"].text, i == 4 ? "CorrectAnswer" : "WrongAnswer");
        EXPECT_EQ(r["id"].number, static_cast<long long>(13 + i));
        EXPECT_EQ(r["question"].text, question);
        EXPECT_EQ(r["answer"].text, answer);
    }
    r = Record(6);
    EXPECT_EQ(r["id"].number, 19);
    EXPECT_EQ(r["text"].text, "look");
    EXPECT_EQ(Record(7)["text"].text, "intro");
    EXPECT_EQ(Record(8)["id"].number, 65535);
    EXPECT_EQ(Record(9)["level"].text, "3.2");
    EXPECT_EQ(Record(10)["record"].text, "LevelDown");
    EXPECT_EQ(Record(10)["level"].text, "3");
    EXPECT_EQ(Record(11)["text"].text, "") << "a null text is logged as empty";
}

TEST_F(DeviceLogFileTest, TheFileHoldsTheSameLines)
{
    // The newline and the control bytes 0x01 and 0x1F must be escaped, or the record would be
    // split across lines or fail to read as JSON.
    std::string q = "line1\nline2 \"quoted\" \x01\x1F";
    std::string a = "caf\xC3\xA9 \xFF";   // valid UTF-8, then a stray byte
    CLogFile::Instance()->Append(LogData::Ostrel::CWrongAnswer(1, &q[0], &a[0]));
    CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(1));

    // The file under the fixture's root must hold exactly the kept records, one per line.
    std::ifstream in(Root() + "/UsageLog.jsonl");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_EQ(lines, device::LogRecords()) << "one record per line, nothing split by the newline in a text";
    ASSERT_EQ(lines.size(), 2u);

    JsonObject r;
    ASSERT_TRUE(ParseObject(lines[0], r)) << lines[0];
    EXPECT_EQ(r["question"].text, q);
    EXPECT_EQ(r["answer"].text, "caf\xC3\xA9 \xC3\xBF") << "the stray byte is kept as its character";
}

// A run killed in the middle of a line leaves it torn; the next record must still
// get a line of its own, not be glued onto the broken one.
TEST_F(DeviceLogFileTest, ATornLastLineDoesNotSwallowTheNextRecord)
{
    // No newline ends the torn line, so the log must start a new line before its next record.
    const std::string torn = "{\"record\":\"TitleStart\",\"ti";
    const std::string path = WriteFile("UsageLog.jsonl", "{\"record\":\"TitleExit\"}\n" + torn);
    CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(2));
    CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(3));

    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    // The file has four lines: the whole TitleExit line, the torn one, and the two appended
    // records.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], torn) << "the torn line is kept as it was";
    // The two appended lines equal the kept records, so the newline that closes the torn line is
    // not part of any record.
    const std::vector<std::string> appended(lines.begin() + 2, lines.end());
    EXPECT_EQ(appended, device::LogRecords());
    JsonObject r;
    ASSERT_TRUE(ParseObject(lines[2], r)) << lines[2];
    EXPECT_EQ(r["exitCode"].number, 2);
}

TEST_F(DeviceLogFileTest, ProfileIsSetOnlyForAPlayer)
{
    struct Case {
        int32_t player;
        bool set;
    } cases[] = {{1, true}, {0, true}, {2, true}, {-1, false}, {3, false}};
    for (const Case& c : cases) {
        device::SetPlayer(c.player);
        EXPECT_EQ(CLogFile::Instance()->IsProfileSet(), c.set) << "player " << c.player;
    }
}

TEST_F(DeviceLogFileTest, AnUnwritableRootStillKeepsTheRecord)
{
    WriteFile("blocker", "a file");
    device::SetRoot(Root() + "/blocker/sub");   // a folder under a file cannot be made
    // Append fails because the log's folder cannot be made, yet the record is still kept in
    // memory.
    EXPECT_FALSE(CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(2)));
    EXPECT_EQ(device::LogRecords().size(), 1u);
}

// Only a plain file takes the log: a pipe would swallow every record while each append
// looked fine, and a folder takes none. Either is refused, told once a run however many
// records are lost, and counted once more as the run ends; each record is still kept in
// memory. A missing log is made.
TEST_F(DeviceLogFileTest, OnlyAPlainFileTakesTheLog)
{
    const std::string path = Root() + "/UsageLog.jsonl";
    const std::string refused =
        "device: " + path + ": not a plain file; usage records are lost (counted until the run ends)\n";
    // The folder case runs once with one record and once with 1000, so the loss count is worded in
    // both the singular and the plural, and the refusal is told once either way.
    struct Case {
        const char* what;
        bool (*make)(const std::string& path);
        size_t records;
        const char* counted; // "" when every record was written
    } const cases[] = {
        {"missing", [](const std::string&) { return true; }, 3, ""},
        {"folder, one record", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }, 1,
         "1 usage record lost this run"},
        {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }, 1000,
         "1000 usage records lost this run"},
        {"pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, 1000,
         "1000 usage records lost this run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case made at the log path; the access check passes when nothing
        // was there to remove.
        ASSERT_TRUE(RemoveTree(path) || access(path.c_str(), F_OK) != 0);
        ASSERT_TRUE(c.make(path));
        // Only the missing case expects its appends to be written.
        const bool appended = c.counted[0] == '\0';
        // A reader on the pipe would see what was written into it.
        const bool pipe = std::string(c.what) == "pipe";
        // A FIFO opened read-only waits for a writer unless O_NONBLOCK is given; with it the open
        // returns at once.
        const int reader = pipe ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        ASSERT_EQ(reader >= 0, pipe);
        // These are cleared so the record count and the debug lines hold this case alone.
        device::ClearLogRecords();
        device::ClearDebugLines();

        for (size_t i = 0; i < c.records; ++i)
            EXPECT_EQ(CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(4)), appended);
        EXPECT_EQ(device::LogRecordCount(), c.records) << "kept in memory either way";
        if (appended) {
            std::string lines;
            for (const std::string& record : device::LogRecords())
                lines += record + "\n";
            EXPECT_EQ(ReadFile(path), lines);
            EXPECT_TRUE(device::DebugLines().empty());
        } else {
            // Up to 1000 records are lost, yet there is a single refusal line.
            EXPECT_EQ(device::DebugLines(), std::vector<std::string>{refused});
        }
        // Ending the run adds one line saying how many records were lost.
        device::EndRun();
        if (appended) {
            EXPECT_TRUE(device::DebugLines().empty()) << "nothing lost, nothing told";
        } else {
            EXPECT_EQ(device::DebugLines(),
                      (std::vector<std::string>{refused, "device: " + path + ": " + c.counted + "\n"}));
        }
        device::EndRun();
        EXPECT_EQ(device::DebugLines().size(), appended ? 0u : 2u) << "a run ends once";
        if (pipe) {
            char byte = 0;
            // A non-blocking read of the empty pipe returns 0 with no writer, and -1 while a
            // writer is open with nothing written; a byte read means a record reached the pipe.
            EXPECT_LE(read(reader, &byte, 1), 0) << "a record went into the pipe";
            close(reader);
        }
    }
    // The last case leaves a pipe at the log path; it is removed so no later test meets it.
    ASSERT_TRUE(RemoveTree(path));
}

// A run that starts after a reset (the next test, the next title) is told again.
TEST_F(DeviceLogFileTest, ARefusedLogIsToldAgainInTheNextRun)
{
    // A folder sits at the log path, so every append is refused.
    const std::string path = MakeFolder("UsageLog.jsonl");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Each round starts a run of its own with a reset and sets the root again after it; the
        // refusal is told once in each run.
        device::Reset();
        device::SetRoot(Root());
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(4)));
        EXPECT_EQ(device::DebugLines(),
                  std::vector<std::string>{"device: " + path +
                                           ": not a plain file; usage records are lost (counted until the run ends)\n"});
    }
    // Another root in the same run is another log: its refusal is told too.
    const std::string other = Root() + "/other";
    mkdir(other.c_str(), 0700);
    mkdir((other + "/UsageLog.jsonl").c_str(), 0700);
    // Switching root within a run points at another log, and its refusal gets a line of its own.
    device::SetRoot(other);
    device::ClearDebugLines();
    EXPECT_FALSE(CLogFile::Instance()->Append(LogData::Ostrel::CTitleExit(4)));
    // Ending the run counts both logs: 5 for the first, since records lost before the last reset
    // are no longer counted, and 1 for the other.
    device::EndRun();
    EXPECT_EQ(device::DebugLines(),
              (std::vector<std::string>{
                  "device: " + other + "/UsageLog.jsonl: not a plain file; usage records are lost (counted until the "
                                       "run ends)\n",
                  "device: " + path + ": 5 usage records lost this run\n",
                  "device: " + other + "/UsageLog.jsonl: 1 usage record lost this run\n"}));
}

}  // namespace
