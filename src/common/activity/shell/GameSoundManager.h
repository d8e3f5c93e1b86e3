#ifndef GAME_SHELL_GAMESOUNDMANAGER_H
#define GAME_SHELL_GAMESOUNDMANAGER_H

#include <cstdint>

#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/sound/DuckMusicForNarratorSoundRule.h"
#include "framework/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "framework/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "framework/sound/RestoreMusicAfterNarratorSoundRule.h"

namespace game {

// The title's sound manager: its thirteen categories, the rules that keep the effects
// category from filling up and duck the music under narration, and the effects group.
// Sounds are played through the engine's operations everywhere else.
class GameSoundManager : public hv::SoundManager {
public:
    struct CategorySetUp {
        uint32_t m_uId;
        uint32_t m_uSlots; // the most sounds that play in it at once
    };
    static constexpr uint32_t kCategoryCount = 13;
    static const CategorySetUp s_aCategories[kCategoryCount];

    static constexpr uint32_t kEffectsGroupId = 0;
    static char const* const s_pEffectsFolder;

    // Makes the singleton when there is none; the title destroys it at exit.
    static void Create();

    GameSoundManager();
    ~GameSoundManager() override;

    // Nothing is kept resident.
    void LoadResidentSFX();
    void UnloadResidentSFX();

    hv::SoundGroup& GetEffectsGroup() { return m_EffectsGroup; }

    // Plays a streamed sound in the category as a copy the category owns, so it outlives
    // the caller; nothing without a sound manager.
    static void PlayCopy(char const* name, uint32_t category);

private:
    hvfw::OverrideSameWithLowestVolumeSoundRule m_OverrideSameRule;
    hvfw::OverrideAnyWithLowestVolumeSoundRule m_OverrideAnyRule;
    hvfw::DuckMusicForNarratorSoundRule m_DuckRule;
    hvfw::RestoreMusicAfterNarratorSoundRule m_RestoreRule;
    hv::SoundGroup m_EffectsGroup;
};

} // namespace game

#endif
