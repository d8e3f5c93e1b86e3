/*
 * Hands each earned badge to the current player's NQM profile. Neither method uses the badge
 * index, and the achievement id is fixed.
 */
#include "framework/platform/BadgeManager_pf.h"

#include "NQM/CPlayerProfile.h"
#include "NQM/CSystem.h"

namespace hvfw {

BadgeManager_pf::~BadgeManager_pf() = default;

void BadgeManager_pf::AwardBadge(uint32_t /*index*/, uint32_t platformId)
{
    tPlayerID const player = NQM::CSystem().GetCurrentPlayerID();
    NQM::CPlayerProfile(player).AddBadge(platformId);
}

uint32_t BadgeManager_pf::GetBadgeAchievementId(uint32_t /*index*/)
{
    return 99;
}

} // namespace hvfw
