/*
 * Owns the reward pop-up and the badge count that decides whether the main menu shows a new badge.
 * Start should come first: it records how many badges are earned and opens the pop-up.
 * TakeNewBadge compares the current count with the recorded one and then records the new count.
 * The award calls pass straight through to GameBadge.
 */
#include "src/common/activity/shell/SceneRewards.h"

#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "framework/curriculum/BadgeManager.h"
#include "src/common/activity/shell/CloseBeforeDelete.h"

namespace game {

namespace {

uint32_t EarnedBadges()
{
    hvfw::BadgeManager* badges = hvfw::BadgeManager::sm_pInstance;
    // With no badge manager the count reads 0, so no badge is ever new.
    return badges != nullptr ? badges->GetEarnedCount() : 0;
}

} // namespace

SceneRewards::SceneRewards() : m_uRememberedBadgeCount(0), m_PopUp()
{
}

void SceneRewards::Start()
{
    m_uRememberedBadgeCount = EarnedBadges();
    // The pop-up is opened only when closed, so a second Start does not open it twice.
    if (m_PopUp.GetWindowState() == hv::Window::eClosed && hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(&m_PopUp, true);
}

void SceneRewards::Close()
{
    CloseBeforeDelete(&m_PopUp);
}

bool SceneRewards::TakeNewBadge()
{
    uint32_t const earned = EarnedBadges();
    // Example: remembered 3, earned 4 gives true, and the next call gives false; a count that
    // falls reads false.
    bool const fresh = m_uRememberedBadgeCount < earned;
    m_uRememberedBadgeCount = earned;
    return fresh;
}

bool SceneRewards::AwardBadge(GameBadge::eGameBadge badge)
{
    return GameBadge::AwardBadge(badge);
}

bool SceneRewards::AwardAchievement(GameBadge::eGameAchievement achievement)
{
    return GameBadge::AwardAchievement(achievement);
}

void SceneRewards::LogZoneAccessesAfterStoryComplete()
{
    GameBadge::LogZoneAccessesAfterStoryComplete();
}

} // namespace game
