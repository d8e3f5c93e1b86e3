#ifndef GAME_SHELL_SOUNDCATEGORY_H
#define GAME_SHELL_SOUNDCATEGORY_H

#include <cstdint>

namespace game {

// The title's sound categories, as GameSoundManager sets them up (its table holds the
// slots of each). Only 0, 1, 4, 7 to 12 carry sounds of this title.
enum SoundCategory : uint32_t {
    eCutSceneClickCategory = 0,
    eVoiceCategory = 1, // narration: ducks the music
    eOverrideCategory = 4, // the one the override rules keep from filling up
    eActivityClickCategory = 6,
    eClickCategory = 7,
    eMenuCategory = 8,
    eIntroCategory = 9,
    eEffectCategory = 10,
    eButtonCategory = 11, // menus, journal, exit prompt and Home
    eHintCategory = 12,
    kSoundCategoryCount = 13,
    // Paused and stopped with the scene: 1 to 10; resuming also takes the buttons'.
    kFirstSceneCategory = eVoiceCategory,
    kLastSceneCategory = eEffectCategory,
};

// Sounds more than one screen plays.
struct CommonSounds {
    static constexpr char const* kClick = "h_QUIL_DefaultClickSfx_6";
    static constexpr char const* kDeadClick = "h_QUIL_DeadClickSfx_6";
    static constexpr char const* kBack = "h_QUIL_BackSfx_6";
    static constexpr char const* kSelect = "h_QUIL_MenuSelectSfx_6";
    static constexpr char const* kHome = "h_QUIL_HomeSfx_6";
    static constexpr char const* kHint = "h_QUIL_HintButtonSfx_6";
    // No clip.
    static constexpr char const* kNone = "NONE";
};

} // namespace game

#endif
