/*
 * Keeps the single badge manager, which counts earned badges in a table the title owns. SetBadges
 * adopts the table and counts its earned rows. AwardBadge reports a row through the platform base
 * and marks it earned. The "Award All Badges" setting counts every row as earned and leaves the
 * table's flags untouched.
 */
#include "framework/curriculum/BadgeManager.h"

#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

BadgeManager* BadgeManager::sm_pInstance = nullptr;

bool BadgeManager::AwardAllBadges()
{
    // Reads false while the settings service does not exist yet.
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Award All Badges");
}

void BadgeManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new BadgeManager();
}

void BadgeManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

BadgeManager::BadgeManager() : m_pBadges(nullptr), m_uBadgeCount(0), m_uEarnedCount(0) {}

BadgeManager::~BadgeManager() = default;

void BadgeManager::SetBadges(Badge* table, uint32_t count)
{
    // A null table with a nonzero count is kept as an empty table, so later awards are refused by
    // the range check.
    if (table == nullptr && count != 0) {
        hv::AutomationPrintf("BadgeManager: no table for %u badges; none kept", static_cast<unsigned>(count));
        count = 0;
    }
    m_pBadges = table;
    m_uBadgeCount = count;
    bool const all = AwardAllBadges();
    for (uint32_t i = 0; i < count; ++i)
        if (all || table[i].m_uEarned != 0)
            ++m_uEarnedCount;
}

void BadgeManager::AwardBadge(uint32_t index)
{
    if (index >= m_uBadgeCount) {
        hv::AutomationPrintf("BadgeManager: badge %u is not in the table of %u; not awarded",
                             static_cast<unsigned>(index), static_cast<unsigned>(m_uBadgeCount));
        return;
    }
    Badge& badge = m_pBadges[index];
    AwardBadge(index, badge.m_uPlatformId);
    // With every badge counted already, the row is reported but its flag and the count stay as
    // they are.
    if (AwardAllBadges())
        return;
    // A row that was already earned is reported again but counted only once.
    if (badge.m_uEarned == 0) {
        badge.m_uEarned = 1;
        ++m_uEarnedCount;
    }
}

void BadgeManager::AwardAchievement(uint32_t id)
{
    AwardBadge(id, id);
}

} // namespace hvfw
