#ifndef HVFW_PLATFORM_SAVEGAME_PF_H
#define HVFW_PLATFORM_SAVEGAME_PF_H

#include <cstdint>

namespace hvfw {

// What the save game asks the device: who is playing and at which grade.
class SaveGame_pf {
public:
    // The signed-in player's id; -1 or 3 when nobody is signed in.
    static int32_t GetCurrentPlayerID();
    // False for the ids that mean nobody is signed in.
    static bool IsPlayer(int32_t player);
    // The grade the player's profile gives; 255 when it gives none.
    static uint8_t GetPlayerGrade(int32_t player);
};

} // namespace hvfw

#endif
