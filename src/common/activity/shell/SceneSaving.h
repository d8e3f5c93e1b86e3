#ifndef GAME_SHELL_SCENESAVING_H
#define GAME_SHELL_SCENESAVING_H

#include <cstdint>

#include "framework/app/ExitReason.h"
#include "src/common/activity/shell/GameModes.h"

namespace game {

// What every scene change keeps in the save game: an activity finished in the story is
// completed and unlocked, a finished scene is counted, and the save is written.
class SceneSaving {
public:
    // The scene id is ending with the reason in the mode.
    void Done(uint32_t id, hvfw::ExitReason::eExitReason reason, GameModes::GameMode mode);
    // The scene id is left with the reason: counted when finished, then the save is written
    // (after a fresh start, when the developer setting asks for one).
    void Leave(uint32_t id, hvfw::ExitReason::eExitReason reason);

    static bool IsFinished(hvfw::ExitReason::eExitReason reason)
    {
        return reason == hvfw::ExitReason::eFinished || reason == hvfw::ExitReason::eFinishedNoneCorrect;
    }
};

} // namespace game

#endif
