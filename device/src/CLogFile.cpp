// The usage log: JSON lines in the device root, kept in memory for tests.
#include "CLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "DeviceState.h"
#include "NQM/NQMTypes.h"
#include "PlainFile.h"

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
size_t Utf8Length(const std::string& s, size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Overlong forms, surrogates and values past the last code point are not text.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void AppendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char buf[8];
        switch (c) {
        case '"':
            out += "\\\"";
            ++i;
            continue;
        case '\\':
            out += "\\\\";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        case '\b':
            out += "\\b";
            ++i;
            continue;
        case '\f':
            out += "\\f";
            ++i;
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        size_t len = Utf8Length(text, i);
        if (len == 0) {
            // A byte that is not UTF-8 is kept as the character of the same value,
            // so the line stays valid JSON.
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        out.append(text, i, len);
        i += len;
    }
    out += '"';
}

const char* const kLogFileName = "/UsageLog.jsonl";

// The log opened for appending, created when missing; -1, with why set, for anything
// else. Only a plain file is taken: a pipe would swallow every record while each append
// looked fine, and a folder takes none.
int OpenLog(const std::string& path, std::string& why)
{
    const int flags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open(path.c_str(), O_RDWR | flags, 0644);
    if (fd < 0 && errno == EACCES)
        fd = open(path.c_str(), O_WRONLY | flags, 0644);
    struct stat st;
    if (fd >= 0) {
        // Checked on what was opened, so nothing can be swapped in between.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            return fd;
        close(fd);
        why = "not a plain file";
        return -1;
    }
    const int error = errno;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        why = "not a plain file";
    else
        why = std::string("cannot be opened (") + std::strerror(error) + ")";
    return -1;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

CLogData::CLogData(const char* recordName) : m_pRecordName(recordName)
{
}
CLogData::~CLogData()
{
}

void CLogData::AddNumber(const char* key, int64_t value)
{
    m_fields.push_back(Field{key, false, value, std::string()});
}

void CLogData::AddText(const char* key, const char* text)
{
    m_fields.push_back(Field{key, true, 0, text != nullptr ? std::string(text) : std::string()});
}

std::string CLogData::ToJson(uint32_t timeMs) const
{
    std::string out = "{\"record\":";
    AppendJsonString(out, m_pRecordName);
    out += ",\"time\":" + std::to_string(timeMs);
    for (const Field& f : m_fields) {
        out += ',';
        AppendJsonString(out, f.key);
        out += ':';
        if (f.isText)
            AppendJsonString(out, f.text);
        else
            out += std::to_string(f.number);
    }
    out += '}';
    return out;
}

namespace LogData {
namespace Ostrel {

CTitleStart::CTitleStart(uint32_t productId, char* partNumber, char* packageVersion, unsigned char flag)
    : CLogData("TitleStart")
{
    AddNumber("productId", productId);
    AddText("partNumber", partNumber);
    AddText("packageVersion", packageVersion);
    AddNumber("flag", flag);
}

CTitleExit::CTitleExit(unsigned char exitCode) : CLogData("TitleExit")
{
    AddNumber("exitCode", exitCode);
}

CActivityStart::CActivityStart(char* activity, char* detail, char* extra) : CLogData("ActivityStart")
{
    AddText("activity", activity);
    AddText("detail", detail);
    AddText("extra", extra);
}

CActivityExit::CActivityExit(int32_t value, unsigned char exitCode) : CLogData("ActivityExit")
{
    AddNumber("value", value);
    AddNumber("exitCode", exitCode);
}

CCorrectAnswer::CCorrectAnswer(uint32_t id, char* question, char* answer) : CLogData("CorrectAnswer")
{
    AddNumber("id", id);
    AddText("question", question);
    AddText("answer", answer);
}

CWrongAnswer::CWrongAnswer(uint32_t id, char* question, char* answer) : CLogData("WrongAnswer")
{
    AddNumber("id", id);
    AddText("question", question);
    AddText("answer", answer);
}

CHintRequest::CHintRequest(uint32_t id, char* text) : CLogData("HintRequest")
{
    AddNumber("id", id);
    AddText("text", text);
}

CTutorialStart::CTutorialStart(char* text) : CLogData("TutorialStart")
{
    AddText("text", text);
}

CAchievementEarned::CAchievementEarned(unsigned short id) : CLogData("AchievementEarned")
{
    AddNumber("id", id);
}

CLevelUp::CLevelUp(char* level) : CLogData("LevelUp")
{
    AddText("level", level);
}

CLevelDown::CLevelDown(char* level) : CLogData("LevelDown")
{
    AddText("level", level);
}

} // namespace Ostrel
} // namespace LogData

CLogFile* CLogFile::Instance()
{
    static CLogFile s_instance;
    return &s_instance;
}

bool CLogFile::Append(CLogData const& record)
{
    std::string path;
    std::string why;
    bool tell = false;
    {
        device::DeviceState& s = device::GetState();
        std::lock_guard<std::mutex> lock(s.mutex);
        std::string line = record.ToJson(device::NowMsLocked(s));
        s.logRecords.Add(line);
        line += '\n';
        path = s.root + kLogFileName;
        const int fd = OpenLog(path, why);
        if (fd >= 0) {
            // A run that died mid-line left a torn last line: end it first, so this record
            // gets a line of its own instead of being glued onto the broken one. A log we
            // may not read is still appended to.
            struct stat st;
            char last = '\n';
            if (fstat(fd, &st) == 0 && st.st_size > 0 && pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
                line.insert(line.begin(), '\n');
            const bool written = WriteAll(fd, line);
            if (close(fd) != 0 || !written)
                why = "cannot be written";
        }
        if (!why.empty()) {
            // A title logs many records: the refusal is told once a run, the loss counted.
            ++s.logLost[path];
            tell = s.logRefusalsTold.insert(path + ": " + why).second;
        }
    }
    if (why.empty())
        return true;
    // Told outside the lock: the debug output takes it too.
    if (tell)
        device::ReportDeviceFile(path, why + "; usage records are lost (counted until the run ends)");
    return false;
}

void device::EndUsageLogRun()
{
    std::map<std::string, uint64_t> lost;
    {
        device::DeviceState& s = device::GetState();
        std::lock_guard<std::mutex> lock(s.mutex);
        lost.swap(s.logLost);
        s.logRefusalsTold.clear();
    }
    for (const auto& log : lost)
        device::ReportDeviceFile(log.first, std::to_string(log.second) + " usage " +
                                                (log.second == 1 ? "record" : "records") + " lost this run");
}

bool CLogFile::IsProfileSet() const
{
    return NQM::IsValidPlayer(device::Player());
}
