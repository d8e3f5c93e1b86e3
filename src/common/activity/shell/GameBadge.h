#ifndef GAME_SHELL_GAMEBADGE_H
#define GAME_SHELL_GAMEBADGE_H

#include <cstdint>

#include "framework/curriculum/BadgeManager.h"

namespace game {

// The title's badges and achievements, and the rules that award them. A badge is
// awarded once: shown, reported to the player's profile and kept in the save; the
// badge that completes the set earns the every-badge badge. An achievement is
// written to the usage log once per player, the save remembering that it was.
class GameBadge {
public:
    // Fixed width: a badge number read from data may be out of range, and is refused, not undefined.
    enum eGameBadge : uint32_t {
        eBadgeFactFound = 0,
        // + the fact group (0 to 4): every fact of the group found.
        eBadgeFactGroup = 1,
        eBadgeArcheryRound = 6,
        eBadgeRidingRound = 7,
        eBadgeDiagramsRound = 8,
        eBadgePathRound = 9,
        eBadgeArcheryRound2 = 10,
        eBadgeRidingRound2 = 11,
        eBadgeDiagramsRound2 = 12,
        eBadgePathRound2 = 13,
        // + the zone: the zone's prediction questions.
        eBadgePredictions = 14,
        // + the zone: every diagram of the zone done.
        eBadgeZoneDiagrams = 19,
        eBadgeGuards = 24,
        // + the zone: every shooting target of the zone hit.
        eBadgeZoneTargets = 25,
        eBadgeStoryComplete = 30,
        eBadgeRuneStones = 31,
        eBadgeRuneStones2 = 32,
        eBadgeRuneStones3 = 33,
        eBadgeEveryBadge = 34,
    };
    static constexpr uint32_t kBadgeCount = 35;

    enum eGameAchievement : uint32_t {
        eAchievementEveryBadge = 0,
        eAchievementDiagramGroup1 = 1,
        eAchievementDiagramGroup2 = 2,
        eAchievementHints = 3,
        eAchievementPlayTime = 4,
        eAchievementJournal = 5,
        eAchievementZoneAfterStory = 6,
        eAchievementAllZonesAfterStory = 7,
    };
    static constexpr uint32_t kAchievementCount = 8;

    // The ids the player profile and the usage log know them by.
    static uint32_t const kBadgePlatformIds[kBadgeCount];
    static uint32_t const kAchievementPlatformIds[kAchievementCount];

    // The title's badge table for the badge manager, in badge order, the earned flags
    // taken from the save (none without one).
    static void FillBadgeTable(hvfw::BadgeManager::Badge (&table)[kBadgeCount]);

    // True when this call awarded the badge or the every-badge badge.
    static bool AwardBadge(eGameBadge badge);
    // True when this call wrote the achievement to the usage log.
    static bool AwardAchievement(eGameAchievement achievement);
    // After the story: the current zone counts as visited, and visits earn their
    // achievements.
    static void LogZoneAccessesAfterStoryComplete();

    // The badge manager's earned flag of the badge; false without its row.
    static bool IsEarned(eGameBadge badge);

private:
    // Shows, reports and saves one badge.
    static void Grant(eGameBadge badge);
};

} // namespace game

#endif
