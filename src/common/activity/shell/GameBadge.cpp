/*
 * Awards the title's badges and achievements and builds the badge manager's table from the save.
 * AwardBadge first checks that the manager holds the title's full table, then Grant shows the
 * notice, tells the badge manager and sets the save's flag. Earned state is always read back from
 * the manager, not from the save. Each achievement is written to the usage log once, with a save
 * field remembering which ones were reported. Zone visits after the story feed two of the
 * achievements.
 */
#include "src/common/activity/shell/GameBadge.h"

#include "engine/platform/Debug_pf.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/RewardNotices.h"

namespace game {

// There are 35 entries, where index i holds the platform id of badge i. A change to the enum must
// be matched here.
uint32_t const GameBadge::kBadgePlatformIds[kBadgeCount] = {
    1,  2,  3,  4,  5,  6,          // facts
    8,  9,  10, 11, 12, 13, 14, 15, // activity rounds
    17, 18, 19, 20, 21,             // predictions
    22, 23, 24, 25, 26,             // diagrams
    27,                             // guards
    28, 29, 30, 31, 32,             // targets
    33,                             // story complete
    34, 37, 39,                     // rune stones
    49,                             // every badge
};

// Indexed by eGameAchievement; AwardAchievement reads it when it writes to the usage log.
uint32_t const GameBadge::kAchievementPlatformIds[kAchievementCount] = {40, 41, 42, 43, 45, 46, 47, 48};

void GameBadge::FillBadgeTable(hvfw::BadgeManager::Badge (&table)[kBadgeCount])
{
    GameSaveGame const* save = GameSaveGame::s_pSaveGame;
    for (uint32_t i = 0; i < kBadgeCount; ++i) {
        // The number is the index, which IsEarned later uses to read the manager's array.
        table[i].m_uNumber = i;
        table[i].m_uPlatformId = kBadgePlatformIds[i];
        table[i].m_uEarned = save != nullptr && save->GetData_Badge(static_cast<int>(i)) ? 1 : 0;
    }
}

bool GameBadge::IsEarned(eGameBadge badge)
{
    hvfw::BadgeManager const* manager = hvfw::BadgeManager::sm_pInstance;
    // The bound is the manager's own count, so a badge past a shorter table reads as unearned
    // instead of going out of range.
    if (manager == nullptr || manager->GetBadges() == nullptr ||
        static_cast<uint32_t>(badge) >= manager->GetBadgeCount())
        return false;
    return manager->GetBadges()[badge].m_uEarned != 0;
}

void GameBadge::Grant(eGameBadge badge)
{
    // With no reward notices present, the badge is still awarded, just without being shown.
    if (RewardNotices::s_pCurrent != nullptr)
        RewardNotices::s_pCurrent->ShowBadge(static_cast<uint8_t>(badge));
    // Assumes a badge manager exists; AwardBadge, the caller, has checked it first.
    hvfw::BadgeManager::sm_pInstance->AwardBadge(static_cast<uint32_t>(badge));
    if (GameSaveGame::s_pSaveGame != nullptr)
        GameSaveGame::s_pSaveGame->SetData_Badge(static_cast<int>(badge), true);
}

bool GameBadge::AwardBadge(eGameBadge badge)
{
    hvfw::BadgeManager const* manager = hvfw::BadgeManager::sm_pInstance;
    // Refused when the manager's table is shorter than the title's, since Grant and the
    // every-badge check index it by the title's badge numbers.
    if (manager == nullptr || manager->GetBadges() == nullptr || manager->GetBadgeCount() < kBadgeCount ||
        static_cast<uint32_t>(badge) >= kBadgeCount) {
        hv::AutomationPrintf("GameBadge: badge %d cannot be awarded without the title's badge table",
                             static_cast<int>(badge));
        return false;
    }
    // While the award-all switch is on, nothing is granted and the call returns false.
    bool const all = hvfw::BadgeManager::AwardAllBadges();
    bool awarded = false;
    if (!all && !IsEarned(badge)) {
        Grant(badge);
        awarded = true;
    }
    // Checked on every award, so a set completed some other way (a save edited by
    // hand) still earns it.
    if (!all && manager->GetEarnedCount() == kBadgeCount - 1 && !IsEarned(eBadgeEveryBadge)) {
        Grant(eBadgeEveryBadge);
        // The every-badge badge also reports its achievement; the result of that call is not used.
        AwardAchievement(eAchievementEveryBadge);
        awarded = true;
    }
    return awarded;
}

bool GameBadge::AwardAchievement(eGameAchievement achievement)
{
    uint32_t const k = static_cast<uint32_t>(achievement);
    if (k >= kAchievementCount) {
        hv::AutomationPrintf("GameBadge: there is no achievement %d", static_cast<int>(achievement));
        return false;
    }
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr) {
        hv::AutomationPrintf("GameBadge: achievement %u needs the save to be reported once", static_cast<unsigned>(k));
        return false;
    }
    GameSaveData& data = save->GetData();
    // An achievement already reported is not logged again, so repeated awards write it only once.
    if (data.IsSet(GameSaveData::kAchievementReported, k))
        return false;
    // Without the log it stays unreported, so a later call still writes it.
    if (hvfw::Logger::sm_pInstance == nullptr) {
        hv::AutomationPrintf("GameBadge: no usage log for achievement %u", static_cast<unsigned>(k));
        return false;
    }
    hvfw::Logger::sm_pInstance->LogBadge(kAchievementPlatformIds[k]);
    // The mark is set only after the log call, so a save without it tries again next time.
    data.Set(GameSaveData::kAchievementReported, k, 1);
    return true;
}

void GameBadge::LogZoneAccessesAfterStoryComplete()
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save == nullptr) {
        hv::AutomationPrintf("GameBadge: zone visits need the save");
        return;
    }
    GameSaveData& data = save->GetData();
    // Before the story badge nothing is marked, but the all-zones check below still runs.
    if (IsEarned(eBadgeStoryComplete)) {
        // A current zone outside the zones marks nothing (the field refuses it).
        data.Set(GameSaveData::kZoneVisitedAfterStory, static_cast<uint32_t>(data.Get(GameSaveData::kCurrentZone)), 1);
        AwardAchievement(eAchievementZoneAfterStory);
    }
    // Returns at the first zone not marked. Only when every zone from 0 to kZones-1 is marked is
    // the all-zones achievement tried, and AwardAchievement keeps that to once.
    for (uint32_t zone = 0; zone < GameSaveData::kZones; ++zone)
        if (!data.IsSet(GameSaveData::kZoneVisitedAfterStory, zone))
            return;
    AwardAchievement(eAchievementAllZonesAfterStory);
}

} // namespace game
