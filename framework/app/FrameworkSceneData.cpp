#include "framework/app/FrameworkSceneData.h"

namespace hvfw {

// The settings scene names no next scene, so whatever ends it leads back to where it
// was opened from.
SceneData const FrameworkSceneData::Table[kCount] = {
    {kMain, "Main", {0, 0, kMain, 0, 0, 0, 0}, 0},
    {kSettings, "Settings", {0, 0, 0, 0, 0, 0, 0}, 0},
    {kPanic, "Panic", {0, 0, kMain, 0, 0, 0, 0}, 0},
};

} // namespace hvfw
