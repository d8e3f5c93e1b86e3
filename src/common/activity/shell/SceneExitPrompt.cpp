/*
 * Handles the question Home asks: Target works out where a "yes" leads, Open pauses the current
 * scene and shows the pop-up over it, and Close takes the pop-up away. Open pauses the scene
 * before the prompt appears and then hands the prompt the manager's exit-prompt target.
 */
#include "src/common/activity/shell/SceneExitPrompt.h"

#include "engine/display/WindowManager.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/app/ScreenTransition.h"
#include "src/common/activity/shell/CloseBeforeDelete.h"
#include "src/common/activity/shell/GameSceneManager.h"

namespace game {

uint32_t SceneExitPrompt::Target(GameSceneManager& scenes)
{
    // The main menu is tested first, so from it "yes" always means the framework's main exit,
    // whatever the mode.
    uint32_t const id = scenes.GetSceneId();
    if (id == SceneIds::eMainMenu)
        return hvfw::FrameworkSceneData::kMain;
    // In the story, an activity returns to the adventure instead of following its record's back
    // exit.
    if (scenes.GetGameMode() == GameModes::eStoryMode && SceneCatalog::IsActivity(id))
        return SceneIds::eAdventure;
    return scenes.GetNextScene(hvfw::ExitReason::eBack).m_uId;
}

bool SceneExitPrompt::Open(GameSceneManager& scenes)
{
    hvfw::ScreenTransition const* transition = hvfw::ScreenTransition::sm_pInstance;
    // Refusing while fading or already open keeps the scene from being paused a second time.
    if ((transition != nullptr && transition->IsFadedOrTransitioning()) || IsOpen())
        return false;
    scenes.PauseScene();
    // Without a window manager the prompt opens on its own.
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(&m_Prompt, false);
    else
        m_Prompt.Open();
    m_Prompt.ExitPrompt(scenes.GetExitPromptTarget());
    return true;
}

void SceneExitPrompt::Close()
{
    CloseBeforeDelete(&m_Prompt);
}

} // namespace game
