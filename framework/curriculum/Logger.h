#ifndef HVFW_CURRICULUM_LOGGER_H
#define HVFW_CURRICULUM_LOGGER_H

#include <cstdint>
#include <list>
#include <string>

#include "framework/curriculum/DebugData.h"
#include "framework/curriculum/EnterData.h"
#include "framework/curriculum/ErrorData.h"
#include "framework/curriculum/LeaveData.h"
#include "framework/platform/Logger_pf.h"

namespace hvfw {

// The title's usage log, the record of what a child did that the device shows parents.
// One operation per event, each appending at most one record to the device's log.
class Logger : public Logger_pf {
public:
    static Logger* sm_pInstance;
    static void Create();
    static void Destroy();

    virtual ~Logger();

    // Enters a scope. "Title" and "Activity" write their start record while a player
    // is signed in; every scope is remembered.
    void LogEnter(std::string const& scope, EnterData& data);
    // Leaves the most recently entered scope, whatever scope is named; "Title" and
    // "Activity" write their exit record.
    void LogLeave(std::string const& scope, LeaveData& data);
    void LogAnswer(uint32_t id, std::string question, std::string answer, bool correct);
    void LogHint(uint32_t id, std::string text);
    void LogTutorialStart(std::string text);
    // Only the low 16 bits of the id reach the record.
    void LogBadge(uint32_t id);
    // The level as "level.sublevel", or "level" for sublevel 0.
    void LogLevelUp(uint8_t level, uint8_t sublevel);
    void LogLevelDown(uint8_t level, uint8_t sublevel);
    // The device log keeps none of these.
    void LogPause();
    void LogResume();
    void LogPowerStatus(std::string status);
    void LogDebug(DebugData data);
    void LogError(ErrorData data);

    // Scopes entered and not yet left, the most recent last.
    std::list<std::string> const& GetScopes() const { return m_Scopes; }

private:
    Logger();
    Logger(Logger const&) = delete;
    Logger& operator=(Logger const&) = delete;

    std::list<std::string> m_Scopes;
};

} // namespace hvfw

#endif
