#ifndef GAME_MENUS_ACTIVITYSTARS_H
#define GAME_MENUS_ACTIVITYSTARS_H

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class GameSaveData;

// The twelve goals of the four activities, three each, read from the save: the
// activity picker shows and says them, and an activity's question manager awards its
// badge once its three are reached.
class ActivityStars {
public:
    enum ActivityStarsEnum {
        eA1Score500 = 0,
        eA1Score1000,
        eA1Time90s,
        eA2Score200,
        eA2Hits10,
        eA2Bullseye,
        eA3Score10,
        eA3Time3Min,
        eA3Time1Min,
        eA4Puzzles11,
        eA4Puzzles22,
        eA4Puzzles35,
        kStarCount,
    };
    static constexpr int kStarsPerActivity = 3;

    // Whether the record has reached the star's goal; false for a value outside the stars.
    static bool IsEarned(int star, GameSaveData const& save);
    // Every star while "Unlock All Unlockables" is on; otherwise the goal in the current
    // player's save (false without one).
    static bool IsUnlocked(int star);

    // Diagram objects completed at least once, the extras' own diagram left out.
    static int GetNumPuzzlesPlayed(GameSaveData const& save);

    // The clips that say what the star is for: reached, or still to do. Empty for a
    // value outside the stars.
    static std::vector<std::string> GetEarnedDescription(int star);
    static std::vector<std::string> GetUnearnedDescription(int star);

    // The background point the star sits on: "A<activity>_<k>"; empty outside the stars.
    static std::string GetPointName(int star);
    static uint32_t GetHashForIndex(int star);

    static bool IsStar(int star) { return star >= 0 && star < kStarCount; }
};

} // namespace game

#endif
