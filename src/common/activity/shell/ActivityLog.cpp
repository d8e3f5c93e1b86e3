/*
 * Writes usage-log records when an activity scene is entered and left, skipping scenes that are
 * not activities and the first activity. Entering logs the saved level as "level.sublevel"
 * together with the music's log text. Leaving logs the exit reason with the stored score, then
 * resets the score.
 */
#include "src/common/activity/shell/ActivityLog.h"

#include <cstdio>

#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SceneData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

ActivityLog::ActivityLog() : m_uScore(0)
{
}

void ActivityLog::Enter(uint32_t id, SceneData const* music)
{
    GameSaveGame* save = Current::SaveGame();
    hvfw::Logger* logger = hvfw::Logger::sm_pInstance;
    // The riding runner keeps no usage-log records.
    if (!SceneCatalog::IsActivity(id) || id == SceneIds::eActivity1 || save == nullptr || logger == nullptr)
        return;
    // The save keeps activities by offset from the first one, e.g. eActivity1 + 3 reads index 3.
    int const activity = static_cast<int>(id - SceneIds::eActivity1);
    char level[16];
    std::snprintf(level, sizeof(level), "%u.%u", static_cast<unsigned>(save->GetData_ActivityLevel(activity)),
                  static_cast<unsigned>(save->GetData_ActivitySublevel(activity)));
    // Without music data the text field is empty.
    hvfw::EnterData data = {0, 0, music != nullptr ? music->m_pLogText : "", "", level};
    logger->LogEnter("Activity", data);
}

void ActivityLog::Leave(uint32_t id, hvfw::ExitReason::eExitReason reason)
{
    if (!SceneCatalog::IsActivity(id))
        return;
    int32_t const score = static_cast<int32_t>(m_uScore);
    // Reset on every activity exit, the first activity included, so a score never carries into the
    // next visit.
    m_uScore = 0;
    if (id != SceneIds::eActivity1 && hvfw::Logger::sm_pInstance != nullptr) {
        hvfw::LeaveData data = {static_cast<uint32_t>(reason), score};
        hvfw::Logger::sm_pInstance->LogLeave("Activity", data);
    }
}

} // namespace game
