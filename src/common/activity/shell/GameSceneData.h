#ifndef GAME_SHELL_GAMESCENEDATA_H
#define GAME_SHELL_GAMESCENEDATA_H

#include <cstdint>

#include "framework/app/SceneData.h"
#include "src/common/activity/shell/SceneData.h"

namespace game {

// The title's scene graph and per-scene music, as constant tables read from the scene
// catalogue's rows. StoryMode is the whole graph; ActivityMode and MicromodsMode replace
// some of its records while an activity is played from the activity picker or the extras
// menu.
struct GameSceneData {
    static const uint32_t kStoryModeCount = 35;
    static const uint32_t kActivityModeCount = 8;
    static const uint32_t kMicromodsModeCount = 1;
    static const uint32_t kGameDataCount = 20;

    static hvfw::SceneData const StoryMode[kStoryModeCount];
    static hvfw::SceneData const ActivityMode[kActivityModeCount];
    static hvfw::SceneData const MicromodsMode[kMicromodsModeCount];
    static SceneData const GameData[kGameDataCount];
};

// The index of the first of count rows whose id is id, searched from row 0; -1 when
// none has it.
int32_t FindSceneDataIndex(hvfw::SceneData const* table, uint32_t count, uint32_t id);

} // namespace game

#endif
