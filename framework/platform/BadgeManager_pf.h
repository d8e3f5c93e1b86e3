#ifndef HVFW_PLATFORM_BADGEMANAGER_PF_H
#define HVFW_PLATFORM_BADGEMANAGER_PF_H

#include <cstdint>

namespace hvfw {

// The badge manager's device part: earned badges go to the current player's profile.
class BadgeManager_pf {
public:
    virtual ~BadgeManager_pf();

    // Records platformId in the current player's profile; the profile's answer is not
    // needed (it keeps a badge once, and without a player there is nowhere to keep it).
    virtual void AwardBadge(uint32_t index, uint32_t platformId);
    // The achievement id behind a badge: one for all of them.
    virtual uint32_t GetBadgeAchievementId(uint32_t index);
};

} // namespace hvfw

#endif
