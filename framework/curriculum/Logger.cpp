/*
 * Turns the framework's log calls into device-log records through the platform base. Scope entries
 * and exits, answers, hints, tutorials, badges and level changes each append one record, after
 * exit reasons are mapped to device codes and levels to text. Scope names are kept in a list used
 * as a stack. Pause, resume, power, debug and error calls record nothing.
 */
#include "framework/curriculum/Logger.h"

#include <cstdio>

namespace hvfw {

namespace {

// The device's title-exit codes from the scene manager's exit reasons.
uint8_t TitleExitCode(uint32_t reason)
{
    // Only reasons 0 and 4 get their own codes; every other reason shares code 3.
    switch (reason) {
    case 0:
        return 1;
    case 4:
        return 2;
    default:
        return 3;
    }
}

// The device's activity-exit codes from the scene manager's exit reasons.
uint8_t ActivityExitCode(uint32_t reason)
{
    // Reasons 1 to 4 each map to a distinct code; any other reason, 0 included, falls to 3.
    switch (reason) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 4;
    case 1:
        return 5;
    default:
        return 3;
    }
}

// "3.2", or "3" when the sublevel is 0. Two bytes never need more than 7 characters.
void FormatLevel(char (&text)[8], uint8_t level, uint8_t sublevel)
{
    // Level 3 with sublevel 2 gives "3.2", and with sublevel 0 gives "3". The longest case,
    // "255.255", fills the buffer with its terminator.
    if (sublevel == 0)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(level));
    else
        std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(level), static_cast<int>(sublevel));
}

} // namespace

Logger* Logger::sm_pInstance = nullptr;

void Logger::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new Logger();
}

void Logger::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

Logger::Logger() = default;

Logger::~Logger() = default;

void Logger::LogEnter(std::string const& scope, EnterData& data)
{
    // The scope is pushed before the profile check, so LogLeave still has an entry to pop when no
    // start record was written.
    m_Scopes.push_back(scope);
    if (scope == "Title") {
        if (IsProfileSet())
            AppendTitleStart(data.m_uProductId, data.m_pDetail, data.m_pExtra, data.m_uFlag);
    } else if (scope == "Activity") {
        if (IsProfileSet())
            AppendActivityStart(data.m_pActivity, data.m_pDetail, data.m_pExtra);
    }
}

void Logger::LogLeave(std::string const& scope, LeaveData& data)
{
    // Leaving with no scope entered leaves the list empty instead of failing.
    if (!m_Scopes.empty())
        m_Scopes.pop_back();
    if (scope == "Title")
        AppendTitleExit(TitleExitCode(data.m_uExitReason));
    else if (scope == "Activity")
        AppendActivityExit(data.m_iValue, ActivityExitCode(data.m_uExitReason));
}

void Logger::LogAnswer(uint32_t id, std::string question, std::string answer, bool correct)
{
    AppendAnswer(correct, id, question.c_str(), answer.c_str());
}

void Logger::LogHint(uint32_t id, std::string text)
{
    AppendHintRequest(id, text.c_str());
}

void Logger::LogTutorialStart(std::string text)
{
    AppendTutorialStart(text.c_str());
}

void Logger::LogBadge(uint32_t id)
{
    // For example, id 0x10005 is recorded as 5.
    AppendAchievement(static_cast<uint16_t>(id & 0xFFFFu));
}

void Logger::LogLevelUp(uint8_t level, uint8_t sublevel)
{
    char text[8];
    FormatLevel(text, level, sublevel);
    // true marks a rise and false a drop in the same level-change record.
    AppendLevelChange(true, text);
}

void Logger::LogLevelDown(uint8_t level, uint8_t sublevel)
{
    char text[8];
    FormatLevel(text, level, sublevel);
    AppendLevelChange(false, text);
}

void Logger::LogPause() {}

void Logger::LogResume() {}

void Logger::LogPowerStatus(std::string) {}

void Logger::LogDebug(DebugData) {}

void Logger::LogError(ErrorData) {}

} // namespace hvfw
