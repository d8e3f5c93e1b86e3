/*
 * Keeps the save game in step with scene changes. Done marks an activity finished in story mode as
 * completed and unlocked. Leave counts a finished scene, performs a requested erase, then writes
 * the save. Neither writes anything without a current save.
 */
#include "src/common/activity/shell/SceneSaving.h"

#include "engine/core/Settings.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

char const kEraseSaveGame[] = "Erase Save Game";

} // namespace

void SceneSaving::Done(uint32_t id, hvfw::ExitReason::eExitReason reason, GameModes::GameMode mode)
{
    GameSaveGame* save = Current::SaveGame();
    if (mode == GameModes::eStoryMode && IsFinished(reason) && SceneCatalog::IsActivity(id) && save != nullptr) {
        save->SetData_SceneCompleted(static_cast<int>(id), true);
        save->SetData_SceneUnlocked(static_cast<int>(id), true);
    }
}

void SceneSaving::Leave(uint32_t id, hvfw::ExitReason::eExitReason reason)
{
    GameSaveGame* save = Current::SaveGame();
    if (save == nullptr)
        return;
    if (IsFinished(reason)) {
        int const scene = static_cast<int>(id);
        // A count of 3 is stored back as 4 in the scene's 16-bit counter.
        save->SetData_SceneCount(scene, static_cast<uint16_t>(save->GetData_SceneCount(scene) + 1u));
    }
    hv::Settings* settings = hv::Settings::s_pSettings;
    // The setting is cleared before the reset so the erase happens once; the write below stores
    // the reset record.
    if (settings != nullptr && settings->GetBoolValue(kEraseSaveGame)) {
        settings->SetBoolValue(kEraseSaveGame, false);
        save->ResetData();
    }
    save->WriteAllData();
}

} // namespace game
