#ifndef GAME_SHELL_SCENEREWARDS_H
#define GAME_SHELL_SCENEREWARDS_H

#include <cstdint>

#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameRewardPopUp.h"

namespace game {

// The scene manager's rewards: badges and achievements awarded through it, their notices
// on the reward pop-up over every scene, and whether a badge is new since the main menu
// was last built.
class SceneRewards {
public:
    SceneRewards();

    // From the first scene on: the badges earned so far are not new, and the pop-up is
    // open over every scene.
    void Start();
    // Takes the pop-up out of the window manager.
    void Close();
    // Whether a badge was earned since the last time this was asked (or Start).
    bool TakeNewBadge();

    bool AwardBadge(GameBadge::eGameBadge badge);
    bool AwardAchievement(GameBadge::eGameAchievement achievement);
    void LogZoneAccessesAfterStoryComplete();
    void ShowBadge(uint8_t badge) { m_PopUp.ShowBadge(badge); }
    void ShowLevelUp() { m_PopUp.ShowLevelUp(); }
    GameRewardPopUp& GetPopUp() { return m_PopUp; }

private:
    uint32_t m_uRememberedBadgeCount;
    GameRewardPopUp m_PopUp;
};

} // namespace game

#endif
