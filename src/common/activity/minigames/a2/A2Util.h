#ifndef GAME_A2_A2UTIL_H
#define GAME_A2_A2UTIL_H

// Small reads the archery classes share: the scene manager's game mode, the save's
// zone, and a sound played as the sound manager's own copy.
#include <cstdint>
#include <string>

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

inline uint32_t A2GameMode()
{
    GameSceneManager* scenes = Current::Scenes();
    return scenes != nullptr ? static_cast<uint32_t>(scenes->GetGameMode()) : 0u;
}

inline bool A2ActivityMode()
{
    return A2GameMode() == GameSceneManager::eActivityMode;
}

// The adventure's zone as the save holds it.
inline uint32_t A2Zone()
{
    GameSaveData* save = Current::SaveData();
    return save != nullptr ? static_cast<uint32_t>(save->Get(GameSaveData::kCurrentZone)) : 0u;
}

inline void A2PlayCopy(std::string const& name, uint32_t category)
{
    hv::StreamingSound sound(name, true);
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

} // namespace game

#endif
