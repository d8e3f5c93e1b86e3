#pragma once
// Types shared by the title-management classes.
#include <cstdint>

// A player's id. -1 and 3 mean that no player is signed in.
typedef int32_t tPlayerID;

namespace NQM {
using ::tPlayerID;
const tPlayerID kNoPlayer = -1;
// True for an id that names a signed-in player.
inline bool IsValidPlayer(tPlayerID id)
{
    return id != -1 && id != 3;
}
} // namespace NQM
