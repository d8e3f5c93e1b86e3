/*
 * Forwards an activity's end to the current scene manager's DoneScene: finished when any answer
 * was right, finished with none correct otherwise; without a manager it only logs.
 */
#include "framework/app/SceneManagerActivityEnd.h"

#include "engine/platform/Debug_pf.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"

namespace hvfw {

SceneManagerActivityEnd SceneManagerActivityEnd::s_Instance;

void SceneManagerActivityEnd::EndActivity(bool anyCorrect)
{
    if (SceneManager::sm_pInstance == nullptr) {
        hv::AutomationPrintf("QuestionManager: no scene manager to leave through");
        return;
    }
    SceneManager::sm_pInstance->DoneScene(anyCorrect ? ExitReason::eFinished : ExitReason::eFinishedNoneCorrect);
}

} // namespace hvfw
