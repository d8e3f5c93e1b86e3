#pragma once
// The device's usage log. Every record is appended as one JSON line to
// <root>/UsageLog.jsonl and kept in memory for tests (device::LogRecords()):
//   {"record":"TitleStart","time":1234,"productId":7,"partNumber":"...",...}
// "time" is the device clock in milliseconds when the record was appended.
#include <cstdint>
#include <string>
#include <vector>

class CLogData {
public:
    explicit CLogData(const char* recordName);
    virtual ~CLogData();

    // The record's name and fields as one JSON object (no newline).
    std::string ToJson(uint32_t timeMs) const;
    const char* GetRecordName() const { return m_pRecordName; }

protected:
    void AddNumber(const char* key, int64_t value);
    // A null text is stored as "".
    void AddText(const char* key, const char* text);

private:
    struct Field {
        const char* key;
        bool isText;
        int64_t number;
        std::string text;
    };
    const char* m_pRecordName;
    std::vector<Field> m_fields;
};

namespace LogData {
namespace Ostrel {

class CTitleStart : public CLogData {
public:
    CTitleStart(uint32_t productId, char* partNumber, char* packageVersion, unsigned char flag);
};

class CTitleExit : public CLogData {
public:
    explicit CTitleExit(unsigned char exitCode);
};

class CActivityStart : public CLogData {
public:
    CActivityStart(char* activity, char* detail, char* extra);
};

class CActivityExit : public CLogData {
public:
    CActivityExit(int32_t value, unsigned char exitCode);
};

class CCorrectAnswer : public CLogData {
public:
    CCorrectAnswer(uint32_t id, char* question, char* answer);
};

class CWrongAnswer : public CLogData {
public:
    CWrongAnswer(uint32_t id, char* question, char* answer);
};

class CHintRequest : public CLogData {
public:
    CHintRequest(uint32_t id, char* text);
};

class CTutorialStart : public CLogData {
public:
    explicit CTutorialStart(char* text);
};

class CAchievementEarned : public CLogData {
public:
    explicit CAchievementEarned(unsigned short id);
};

class CLevelUp : public CLogData {
public:
    explicit CLevelUp(char* level);
};

class CLevelDown : public CLogData {
public:
    explicit CLevelDown(char* level);
};

} // namespace Ostrel
} // namespace LogData

class CLogFile {
public:
    static CLogFile* Instance();

    // Appends the record; false when it could not be written there (anything but a
    // plain file is refused). A refusal is told once a run, on a debug line naming the
    // file, and the records lost are counted on one more as the run ends
    // (device::EndRun). The record is kept in memory either way.
    bool Append(CLogData const& record);
    // True while a player is signed in.
    bool IsProfileSet() const;

private:
    CLogFile() {}
};
