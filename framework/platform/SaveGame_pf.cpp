/*
 * Forwards each save-game question to the NQM device layer, building a fresh CSystem or
 * player-profile object for every call.
 */
#include "framework/platform/SaveGame_pf.h"

#include "NQM/CPlayerProfile.h"
#include "NQM/CSystem.h"

namespace hvfw {

int32_t SaveGame_pf::GetCurrentPlayerID()
{
    return NQM::CSystem().GetCurrentPlayerID();
}

bool SaveGame_pf::IsPlayer(int32_t player)
{
    return NQM::IsValidPlayer(player);
}

uint8_t SaveGame_pf::GetPlayerGrade(int32_t player)
{
    return NQM::CPlayerProfile(player).GetGrade();
}

} // namespace hvfw
