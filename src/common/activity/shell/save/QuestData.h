#ifndef GAME_SHELL_QUESTDATA_H
#define GAME_SHELL_QUESTDATA_H

#include <cstdint>

namespace game {

// A quest's progress as the save keeps it: two bytes, in this order.
struct QuestData {
    QuestData(bool inProgress = false, bool complete = false)
        : inProgress(inProgress ? 1 : 0), complete(complete ? 1 : 0)
    {
    }

    uint8_t inProgress;
    uint8_t complete;
};

static_assert(sizeof(QuestData) == 2, "a quest's progress is two bytes of the save");

} // namespace game

#endif
