#ifndef GAME_SHELL_GAMESCENEMANAGER_H
#define GAME_SHELL_GAMESCENEMANAGER_H

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/app/SceneManager.h"
#include "framework/ui/Menu.h"
#include "src/common/activity/shell/ActivityLog.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameExitPopUp.h"
#include "src/common/activity/shell/GameModes.h"
#include "src/common/activity/shell/GameRewardPopUp.h"
#include "src/common/activity/shell/InputReminder.h"
#include "src/common/activity/shell/QuestJump.h"
#include "src/common/activity/shell/RewardNotices.h"
#include "src/common/activity/shell/SceneBuilding.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SceneData.h"
#include "src/common/activity/shell/SceneExitPrompt.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/SceneModes.h"
#include "src/common/activity/shell/SceneMusic.h"
#include "src/common/activity/shell/SceneRewards.h"
#include "src/common/activity/shell/SceneRouting.h"
#include "src/common/activity/shell/SceneSaving.h"
#include "src/common/activity/shell/SceneSoftButtons.h"

namespace hv {
class Scene;
class Window;
} // namespace hv

namespace hvfw {
class MoxaSoftButtons;
} // namespace hvfw

namespace game {

// The title's scene director, the coordinator of what the scene catalogue says of each
// scene: it builds the scene for each id (9 to 44) by its row, and runs every change
// through its parts: the game modes and their records (SceneModes), the music
// (SceneMusic), the save (SceneSaving) and the activity records (ActivityLog), the
// routing (SceneRouting), the exit prompt (SceneExitPrompt), the rewards (SceneRewards),
// the soft buttons (SceneSoftButtons) and the developer quest jump (QuestJump). It
// pauses and resumes the scene with the sound categories and owns the wrong-input
// reminder. Reached only through hvfw::SceneManager::sm_pInstance.
//
// A change to a scene whose class cannot be built is refused before anything is
// written: the routing is first worked out on a copy of the save, and only a change
// that can be made is then routed for real.
class GameSceneManager : public hvfw::SceneManager, public RewardNotices, public SceneIds, public GameModes {
public:
    typedef game::SceneArgs SceneArgs;
    typedef game::NewScene NewScene;
    typedef game::SceneBuilder SceneBuilder;

    // Needs the sound manager (the music stream is handed to it). Stores the manager in
    // hvfw::SceneManager::sm_pInstance when that is empty.
    static void Create();
    static void Destroy();

    GameSceneManager();
    ~GameSceneManager() override;

    void Update(uint32_t dt) override;
    // Builds id's scene and enters it. False, with a diagnostic, for an id whose class
    // cannot be built (yet); nothing then changes.
    bool CreateScene(uint32_t id) override;
    void PauseScene() override;
    void ResumeScene() override;
    void DoneScene(hvfw::ExitReason::eExitReason reason) override;
    void EnterScene() override;
    void PlayScene() override;
    // Always the full change with fades, whatever the reason.
    void LeaveScene(hvfw::ExitReason::eExitReason reason) override;
    void DestroyScene() override;
    // Not a pure query: the story's rules write the save, the game mode and the usage
    // log's context (SceneRouting).
    hvfw::SceneData GetNextScene(hvfw::ExitReason::eExitReason reason) override;

    // Swaps the records of the mode into the record map; the mode is stored in every case.
    void SetGameMode(GameMode mode) { m_modes.Set(mode, *this); }
    GameMode GetGameMode() const { return m_modes.Get(); }

    // Whether a change to id could build its scene now.
    bool CanCreateScene(uint32_t id) const;

    static bool IsActivity(uint32_t id) { return SceneCatalog::IsActivity(id); }
    static bool IsActivityIntro(uint32_t id) { return SceneCatalog::IsActivityIntro(id); }
    static bool IsActivityOutro(uint32_t id) { return SceneCatalog::IsActivityOutro(id); }
    static bool IsPlayAgainMenu(uint32_t id) { return SceneCatalog::IsPlayAgainMenu(id); }

    // The current menu's, else the current scene's pause state; true with neither.
    bool IsScenePaused();
    // The scene the exit prompt's yes leads to: 1 (the end) from the main menu, the
    // adventure from a story activity, else where "back" leads.
    uint32_t GetExitPromptTarget() { return SceneExitPrompt::Target(*this); }
    // Opens the exit prompt over the paused scene, asking about GetExitPromptTarget();
    // false, doing nothing, while the screen is dark or fading or the prompt is open.
    bool ExitPrompt() { return m_exitPrompt.Open(*this); }
    bool IsExitPromptOpen() { return m_exitPrompt.IsOpen(); }
    GameExitPopUp& GetExitPrompt() { return m_exitPrompt.Get(); }

    // Badges and achievements are awarded only through these.
    bool AwardBadge(GameBadge::eGameBadge badge) { return m_rewards.AwardBadge(badge); }
    bool AwardAchievement(GameBadge::eGameAchievement achievement) { return m_rewards.AwardAchievement(achievement); }
    void LogZoneAccessesAfterStoryComplete() { m_rewards.LogZoneAccessesAfterStoryComplete(); }
    // Reward notices, shown by the reward pop-up.
    void ShowBadge(uint8_t badge) override { m_rewards.ShowBadge(badge); }
    void ShowLevelUp() override { m_rewards.ShowLevelUp(); }
    GameRewardPopUp& GetRewardPopUp() { return m_rewards.GetPopUp(); }

    // The developer jump to a quest: a new game with the quests before it done.
    void PickQuest(uint32_t quest) { m_questJump.PickQuest(quest); }
    // Quests 4z to 4z + 3 back to not started, their condition bits cleared.
    void ClearQuestsInZone(int zone) { m_questJump.ClearQuestsInZone(zone); }
    // The area and heroine position the quest starts from, in the quest's zone.
    void SetTamsraPositionByQuest(uint32_t quest) { m_questJump.SetTamsraPositionByQuest(quest); }

    // The scene the adventure opens with exit reason 6; set just before it ends.
    void SetSideTripScene(uint32_t id) { m_routing.SetSideTripScene(id); }
    uint32_t GetSideTripScene() const { return m_routing.GetSideTripScene(); }
    // The last activity's score, for its exit record; taken when the activity is left.
    void SetActivityScore(uint32_t score) { m_activityLog.SetScore(score); }
    uint32_t GetActivityScore() const { return m_activityLog.GetScore(); }

    bool WasVisited(uint32_t id) const { return m_building.WasVisited(id); }
    bool IsFirstScene() const { return m_bFirstScene != 0; }
    bool IsGameContextOpen() const { return m_modes.IsGameContextOpen(); }
    hvfw::Menu* GetCurrentMenu() const { return m_pCurrentMenu.get(); }
    // The music row of id, or null.
    SceneData const* GetMusicRow(uint32_t id) const { return m_music.Row(id); }

    // The on-screen Home and Hint buttons (SceneSoftButtons): every screen but the
    // handheld's 320x240 has them. Without them the queries answer false and the rest
    // does nothing.
    bool GetHomeButtonTouched() const { return m_softButtons.GetHomeButtonTouched(); }
    bool GetHintButtonTouched() const { return m_softButtons.GetHintButtonTouched(); }
    void TriggerHomeButton() { m_softButtons.TriggerHomeButton(); }
    void TriggerHintButton() { m_softButtons.TriggerHintButton(); }
    void SetSoftUIVisibility(bool visible) { m_softButtons.SetSoftUIVisibility(visible); }
    void LockSoftUI() { m_softButtons.LockSoftUI(); }
    void UnlockSoftUI() { m_softButtons.UnlockSoftUI(); }
    bool IsSoftUILocked() const { return m_softButtons.IsSoftUILocked(); }
    void HighlightHintButton() { m_softButtons.HighlightHintButton(); }
    void UnHighlightHintButton() { m_softButtons.UnHighlightHintButton(); }
    hvfw::MoxaSoftButtons* GetSoftButtons() const { return m_softButtons.Get(); }
    // Pauses the current scene and opens the wrong-input reminder over it; nothing
    // while the reminder is open.
    void PlayStylusInputReminderIfNecessary();
    InputReminder* GetInvalidInputWindow() const { return m_pInvalidInputWindow.get(); }
    bool IsInvalidInputWindowOpen() const;

protected:
    // The builder of a scene class by its build id: its catalogue row's; empty while the
    // class is not built.
    virtual SceneBuilder FindSceneBuilder(uint32_t buildId) const;

    // What the routing asks of the current menu and the journal, and what it hands to the
    // badges; a test stands in for them here.
    // The selected button of the current menu (all bits set without one; 0 without a
    // menu).
    virtual uint32_t GetSelectedMenuId();
    // Whether every diagram of the zone is done in the journal.
    virtual bool PicturePartsCompletedInZone(int zone);
    // A badge the routing awards (a zone's diagrams done).
    virtual void AwardRoutingBadge(uint32_t badge);
    // The achievements for entering a zone after the end of the story.
    virtual void LogZoneAccesses();

private:
    friend class SceneRouting;

    // The framework's answer: the current record's next scene for the reason.
    hvfw::SceneData RecordNextScene(hvfw::ExitReason::eExitReason reason)
    {
        return hvfw::SceneManager::GetNextScene(reason);
    }
    // The screen's virtual pixels laid out on the title's 480x272, and the soft buttons.
    void SetUpScreen();
    // The music and the categories from 1 to lastCategory, where paused.
    void ResumeSounds(uint32_t lastCategory);
    // Whether the change to the scene of the record can be made; a diagnostic when not.
    bool CheckBuildable(hvfw::SceneData const& next);

    SceneMusic m_music;
    SceneRouting m_routing;
    uint8_t m_bFirstScene;
    std::unique_ptr<hvfw::Menu> m_pCurrentMenu;
    SceneModes m_modes;
    SceneBuilding m_building;
    ActivityLog m_activityLog;
    SceneSaving m_saving;
    QuestJump m_questJump;
    SceneRewards m_rewards;
    SceneExitPrompt m_exitPrompt;
    SceneSoftButtons m_softButtons;
    // Made once the screen is set up, so it centres on what the screen shows.
    std::unique_ptr<InputReminder> m_pInvalidInputWindow;
};

} // namespace game

#endif
