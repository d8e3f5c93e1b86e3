#include "src/common/activity/shell/GameSoundManager.h"

#include "engine/sound/StreamingSound.h"

namespace game {

// Category 1 is narration (it ducks category 0 and the music), 4 the category the
// override rules keep from filling up, 3 plays nothing. 10 carries most effects, so it
// gets the most room; 11 the button sounds, where a press may overlap the last one;
// 12 one hint clip at a time.
const GameSoundManager::CategorySetUp GameSoundManager::s_aCategories[kCategoryCount] = {
    {0, 1}, {1, 1}, {2, 2}, {3, 0}, {4, 2}, {5, 1}, {6, 1}, {7, 4}, {8, 1}, {9, 1}, {10, 4}, {11, 2}, {12, 1},
};

char const* const GameSoundManager::s_pEffectsFolder = "Audio/SFX/";

void GameSoundManager::PlayCopy(char const* name, uint32_t category)
{
    if (hv::SoundManager* sound = hv::SoundManager::sm_pInstance) {
        // The category plays its own copy; this one goes at once.
        hv::StreamingSound clip(name, true);
        sound->Play(&clip, category, true);
    }
}

void GameSoundManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new GameSoundManager();
}

GameSoundManager::GameSoundManager() : m_EffectsGroup(kEffectsGroupId, s_pEffectsFolder)
{
    uint32_t ids[kCategoryCount];
    uint32_t slots[kCategoryCount];
    for (uint32_t i = 0; i < kCategoryCount; ++i) {
        ids[i] = s_aCategories[i].m_uId;
        slots[i] = s_aCategories[i].m_uSlots;
    }
    Initialise(kCategoryCount, ids, slots);
    AddRule(&m_OverrideSameRule);
    AddRule(&m_OverrideAnyRule);
    AddRule(&m_DuckRule);
    AddRule(&m_RestoreRule);
    LoadResidentSFX();
}

GameSoundManager::~GameSoundManager()
{
    // The rules are members: off every list before they go, so the engine part's
    // stops no longer reach them.
    RemoveRule(&m_OverrideSameRule);
    RemoveRule(&m_OverrideAnyRule);
    RemoveRule(&m_DuckRule);
    RemoveRule(&m_RestoreRule);
    UnloadResidentSFX();
}

void GameSoundManager::LoadResidentSFX()
{
}

void GameSoundManager::UnloadResidentSFX()
{
    m_EffectsGroup.Unload();
}

} // namespace game
