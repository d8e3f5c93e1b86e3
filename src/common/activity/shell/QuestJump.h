#ifndef GAME_SHELL_QUESTJUMP_H
#define GAME_SHELL_QUESTJUMP_H

#include <cstdint>

namespace game {

// The developer jump to a quest, and the story bookkeeping it stands on, on the current
// save: the adventure button goes straight to the quest the developer settings name.
class QuestJump {
public:
    // Whether the developer settings ask for the jump ("Activate Quest Cheats").
    static bool IsAsked();
    // The quest they name: 4 x (zone index - 1) + quest index.
    static uint32_t AskedQuest();

    // A new game with the quests before quest done, the story begun.
    void Jump(uint32_t quest);
    // A new game with the quests before quest done.
    void PickQuest(uint32_t quest);
    // Quests 4z to 4z + 3 back to not started, their condition bits cleared.
    void ClearQuestsInZone(int zone);
    // The area and heroine position the quest starts from, in the quest's zone.
    void SetTamsraPositionByQuest(uint32_t quest);
};

} // namespace game

#endif
