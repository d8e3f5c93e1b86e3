#ifndef HVFW_PLATFORM_CYODATA_PF_H
#define HVFW_PLATFORM_CYODATA_PF_H

#include <cstdint>

namespace hvfw {

// What the word-list answers ask the device: whether a player is signed in.
class CYOData_pf {
public:
    virtual ~CYOData_pf();

    // The signed-in player's id; 0xFFFFFFFF (-1) or 3 when nobody is.
    static uint32_t GetCurrentPlayerID();
    static bool IsNoPlayer(uint32_t player) { return player == 0xFFFFFFFFu || player == 3u; }
};

} // namespace hvfw

#endif
