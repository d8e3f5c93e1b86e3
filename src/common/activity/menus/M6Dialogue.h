#ifndef GAME_MENUS_M6DIALOGUE_H
#define GAME_MENUS_M6DIALOGUE_H

#include <string>

namespace game {

// The zone picker's voice clips.
struct M6Dialogue {
    static constexpr int kZones = 5;

    M6Dialogue();

    // Spoken when zone k + 1 is chosen.
    std::string m_sZoneChoice[kZones];
    // The greeting once the story is complete, and the ordinary one.
    std::string m_sStoryCompleteGreeting;
    std::string m_sGreeting;
};

} // namespace game

#endif
