#ifndef HVFW_CURRICULUM_BADGEMANAGER_H
#define HVFW_CURRICULUM_BADGEMANAGER_H

#include <cstdint>

#include "framework/platform/BadgeManager_pf.h"

namespace hvfw {

// The title's badges: which are earned, how many, and the report of each award to the
// player's profile. The table is the title's; the manager only points at it.
class BadgeManager : public BadgeManager_pf {
public:
    struct Badge {
        uint32_t m_uNumber;     // the title's own numbering
        uint32_t m_uPlatformId; // the id the player profile knows
        uint8_t m_uEarned;
    };

    static BadgeManager* sm_pInstance;
    static void Create();
    static void Destroy();
    // The developer setting "Award All Badges": every badge counts as earned and
    // awards leave the table alone.
    static bool AwardAllBadges();

    ~BadgeManager() override;

    // Adopts the table (kept alive by the caller) and counts its earned rows on top of
    // the count so far; with the developer setting "Award All Badges" every row counts.
    void SetBadges(Badge* table, uint32_t count);
    using BadgeManager_pf::AwardBadge;
    // Reports the row to the profile, earned or not, and marks it earned; the caller
    // decides whether the badge is new. Rows outside the table are refused with a
    // diagnostic.
    void AwardBadge(uint32_t index);
    // Reports id itself to the profile; no row changes.
    void AwardAchievement(uint32_t id);

    Badge* GetBadges() const { return m_pBadges; }
    uint32_t GetBadgeCount() const { return m_uBadgeCount; }
    uint32_t GetEarnedCount() const { return m_uEarnedCount; }

private:
    BadgeManager();
    BadgeManager(BadgeManager const&) = delete;
    BadgeManager& operator=(BadgeManager const&) = delete;

    Badge* m_pBadges; // not owned
    uint32_t m_uBadgeCount;
    uint32_t m_uEarnedCount;
};

} // namespace hvfw

#endif
