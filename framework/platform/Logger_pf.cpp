/*
 * Turns each usage-log call into one device record and appends it to the CLogFile singleton, so
 * callers never touch the device's record types. Every text goes through Text, which only drops
 * const for the record constructors. Answers and level changes each choose one of two record kinds
 * by their flag. Nothing is checked or retried, and IsProfileSet lets a caller ask the same log
 * whether a profile is set before logging.
 */
#include "framework/platform/Logger_pf.h"

#include "CLogFile.h"

namespace hvfw {

namespace {

// The records take writable texts but only copy them.
char* Text(char const* text)
{
    return const_cast<char*>(text);
}

// Whether the log took it is the device's business: nothing here retries.
void Append(CLogData const& record)
{
    CLogFile::Instance()->Append(record);
}

} // namespace

bool Logger_pf::IsProfileSet()
{
    return CLogFile::Instance()->IsProfileSet();
}

void Logger_pf::AppendTitleStart(uint32_t productId, char const* partNumber, char const* packageVersion, uint8_t flag)
{
    Append(LogData::Ostrel::CTitleStart(productId, Text(partNumber), Text(packageVersion), flag));
}

void Logger_pf::AppendTitleExit(uint8_t code)
{
    Append(LogData::Ostrel::CTitleExit(code));
}

void Logger_pf::AppendActivityStart(char const* activity, char const* detail, char const* extra)
{
    Append(LogData::Ostrel::CActivityStart(Text(activity), Text(detail), Text(extra)));
}

void Logger_pf::AppendActivityExit(int32_t value, uint8_t code)
{
    Append(LogData::Ostrel::CActivityExit(value, code));
}

void Logger_pf::AppendAnswer(bool correct, uint32_t id, char const* question, char const* answer)
{
    // One call, two record kinds: the flag picks the record, while the id and both texts pass on
    // unchanged.
    if (correct)
        Append(LogData::Ostrel::CCorrectAnswer(id, Text(question), Text(answer)));
    else
        Append(LogData::Ostrel::CWrongAnswer(id, Text(question), Text(answer)));
}

void Logger_pf::AppendHintRequest(uint32_t id, char const* text)
{
    Append(LogData::Ostrel::CHintRequest(id, Text(text)));
}

void Logger_pf::AppendTutorialStart(char const* text)
{
    Append(LogData::Ostrel::CTutorialStart(Text(text)));
}

void Logger_pf::AppendAchievement(uint16_t id)
{
    Append(LogData::Ostrel::CAchievementEarned(id));
}

void Logger_pf::AppendLevelChange(bool up, char const* level)
{
    // Up picks the level-up record and anything else the level-down one; the level text is the
    // same for both.
    if (up)
        Append(LogData::Ostrel::CLevelUp(Text(level)));
    else
        Append(LogData::Ostrel::CLevelDown(Text(level)));
}

} // namespace hvfw
