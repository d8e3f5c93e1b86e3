/*
 * Reads the save-game and scene-manager singletons at each call and never caches them.
 */
#include "src/common/activity/shell/Current.h"

#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

GameSaveGame* Current::SaveGame()
{
    return GameSaveGame::s_pSaveGame;
}

GameSaveData* Current::SaveData()
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    return save != nullptr ? &save->GetData() : nullptr;
}

GameSceneManager* Current::Scenes()
{
    // dynamic_cast gives null when the framework's manager is of some other kind.
    return dynamic_cast<GameSceneManager*>(hvfw::SceneManager::sm_pInstance);
}

} // namespace game
