#ifndef GAME_SHELL_REWARDNOTICES_H
#define GAME_SHELL_REWARDNOTICES_H

#include <cstdint>

namespace game {

// Whoever shows the child an earned badge or a level-up. The badge awards and the
// question managers tell s_pCurrent; with none set, awards still count and are
// saved, and nothing is shown.
class RewardNotices {
public:
    // Set by the notices' owner for as long as it lives.
    static RewardNotices* s_pCurrent;

    virtual ~RewardNotices();

    virtual void ShowBadge(uint8_t badge) = 0;
    virtual void ShowLevelUp() = 0;
};

} // namespace game

#endif
