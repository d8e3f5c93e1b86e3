#ifndef GAME_SHELL_GAMESCENEMANAGER_H
#define GAME_SHELL_GAMESCENEMANAGER_H

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/ui/Menu.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameExitPopUp.h"
#include "src/common/activity/shell/GameRewardPopUp.h"
#include "src/common/activity/shell/InputReminder.h"
#include "src/common/activity/shell/RewardNotices.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/SceneData.h"

namespace hv {
class Scene;
class Window;
} // namespace hv

namespace hvfw {
class Menu;
class MoxaSoftButtons;
} // namespace hvfw

namespace game {

class GameSaveData;

// The title's scene director: builds the scene for each id (9 to 44) by its row of the
// scene catalogue, keeps the records of the current game mode in force, plays each
// scene's music, writes the save and counts scenes at every change, logs the
// activities, and decides where each exit leads (the story's routing, in
// GameSceneRouting.cpp). Reached only through hvfw::SceneManager::sm_pInstance.
//
// A change to a scene whose class cannot be built is refused before anything is
// written: the routing is first worked out on a copy of the save, and only a change
// that can be made is then routed for real.
//
// It owns the reward pop-up and is the title's reward notices: badges and level-ups
// reach the pop-up through it.
class GameSceneManager : public hvfw::SceneManager, public RewardNotices, public SceneIds {
public:
    enum GameMode {
        eStoryMode = 0,     // the story's records only
        eActivityMode = 1,  // activities return to the activity picker
        eMicromodsMode = 2, // activity 4 returns to the extras menu
    };

    typedef game::SceneArgs SceneArgs;
    typedef game::NewScene NewScene;
    typedef std::function<NewScene(SceneArgs const&)> SceneBuilder;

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
    // log's context (see the routing in the source).
    hvfw::SceneData GetNextScene(hvfw::ExitReason::eExitReason reason) override;

    // Swaps the records of the mode into the record map; the mode is stored in every case.
    void SetGameMode(GameMode mode);
    GameMode GetGameMode() const { return m_eGameMode; }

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
    uint32_t GetExitPromptTarget();
    // Opens the exit prompt over the paused scene, asking about GetExitPromptTarget();
    // false, doing nothing, while the screen is dark or fading or the prompt is open.
    bool ExitPrompt();
    bool IsExitPromptOpen() { return m_ExitPrompt.GetWindowState() != hv::Window::eClosed; }
    GameExitPopUp& GetExitPrompt() { return m_ExitPrompt; }

    // Badges and achievements are awarded only through these.
    bool AwardBadge(GameBadge::eGameBadge badge);
    bool AwardAchievement(GameBadge::eGameAchievement achievement);
    void LogZoneAccessesAfterStoryComplete();
    // Reward notices, shown by the reward pop-up.
    void ShowBadge(uint8_t badge) override;
    void ShowLevelUp() override;
    GameRewardPopUp& GetRewardPopUp() { return m_RewardPopUp; }

    // The developer jump to a quest: a new game with the quests before it done.
    void PickQuest(uint32_t quest);
    // Quests 4z to 4z + 3 back to not started, their condition bits cleared.
    void ClearQuestsInZone(int zone);
    // The area and heroine position the quest starts from, in the quest's zone.
    void SetTamsraPositionByQuest(uint32_t quest);

    // The scene the adventure opens with exit reason 6; set just before it ends.
    void SetSideTripScene(uint32_t id) { m_uSideTripScene = id; }
    uint32_t GetSideTripScene() const { return m_uSideTripScene; }
    // The last activity's score, for its exit record; taken when the activity is left.
    void SetActivityScore(uint32_t score) { m_uActivityScore = score; }
    uint32_t GetActivityScore() const { return m_uActivityScore; }

    bool WasVisited(uint32_t id) const { return id < kVisitedCount && m_abVisited[id] != 0; }
    bool IsFirstScene() const { return m_bFirstScene != 0; }
    bool IsGameContextOpen() const { return m_bGameContextOpen != 0; }
    hvfw::Menu* GetCurrentMenu() const { return m_pCurrentMenu.get(); }
    // The music row of id, or null.
    SceneData const* GetMusicRow(uint32_t id) const;

    // The on-screen Home and Hint buttons: every screen but the handheld's 320x240 has
    // them. Without them the queries answer false and the rest does nothing.
    bool GetHomeButtonTouched() const;
    bool GetHintButtonTouched() const;
    void TriggerHomeButton();
    void TriggerHintButton();
    void SetSoftUIVisibility(bool visible);
    void LockSoftUI();
    void UnlockSoftUI();
    bool IsSoftUILocked() const;
    void HighlightHintButton();
    void UnHighlightHintButton();
    hvfw::MoxaSoftButtons* GetSoftButtons() const { return m_pSoftButtons.get(); }
    // Pauses the current scene and opens the wrong-input reminder over it; nothing
    // while the reminder is open.
    void PlayStylusInputReminderIfNecessary();
    InputReminder* GetInvalidInputWindow() const { return m_pInvalidInputWindow.get(); }
    bool IsInvalidInputWindowOpen() const;

protected:
    // The builder of a scene class by its build id; empty while the class is not built.
    // The classes join here as their parts arrive.
    virtual SceneBuilder FindSceneBuilder(uint32_t buildId) const;

    // Links to parts built later; each default is what holds until that part exists.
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
    static const uint32_t kVisitedCount = kLastGameScene + 1;

    // What a route does besides naming the next scene, beyond the save record it is
    // worked out on.
    struct RouteEffects;
    // A rule of the routing table; it may rewrite result and the save data.
    typedef void (GameSceneManager::*RouteRule)(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason,
                                                GameSaveData& data, RouteEffects& effects);
    struct SceneRoute;
    static SceneRoute const s_aRoutes[];

    static uint32_t BuildIdOf(uint32_t id) { return SceneCatalog::BuildIdOf(id); }
    void RegisterRecords(hvfw::SceneData const* table, uint32_t count);
    // The music and the categories from 1 to lastCategory, where paused.
    void ResumeSounds(uint32_t lastCategory);
    void SetUpScreen();
    // Which soft buttons a scene shows.
    void ShowSoftButtonsFor(uint32_t id);
    void LogGameEnter(char const* mode);
    void LogGameLeave();

    // The routing: the next scene for the reason, worked out on data (the save's record
    // or a copy of it); what it does elsewhere is left in effects.
    hvfw::SceneData Route(hvfw::ExitReason::eExitReason reason, GameSaveData& data, RouteEffects& effects);
    void ApplyEffects(RouteEffects const& effects);
    // Where the reason would lead, worked out on a copy of the save: writes nothing.
    hvfw::SceneData PlanNextScene(hvfw::ExitReason::eExitReason reason);
    hvfw::SceneData ButtonRoute(SceneRoute const& route, hvfw::SceneData const& result);
    void RouteMainMenu(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                       RouteEffects& effects);
    void RouteZonePicker(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                         RouteEffects& effects);
    void RouteAdventure(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                        RouteEffects& effects);
    void RouteActivity(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                       RouteEffects& effects);
    void RouteRideDeclined(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                           RouteEffects& effects);
    void RouteJournal(hvfw::SceneData& result, hvfw::ExitReason::eExitReason reason, GameSaveData& data,
                      RouteEffects& effects);
    // T(39 + zone) when the zone is newly unlocked, else T(28).
    hvfw::SceneData UnlockZone(GameSaveData& data, int zone);
    // Whether the change to the scene of the record can be made; a diagnostic when not.
    bool CheckBuildable(hvfw::SceneData const& next);

    std::map<uint32_t, SceneData const*> m_mMusicRows;
    uint32_t m_uSideTripScene;
    uint8_t m_bFirstScene;
    std::unique_ptr<hvfw::Menu> m_pCurrentMenu;
    GameMode m_eGameMode;
    uint8_t m_abVisited[kVisitedCount];
    uint32_t m_uRememberedBadgeCount;
    uint32_t m_uActivityScore;
    uint8_t m_bGameContextOpen;
    GameRewardPopUp m_RewardPopUp;
    GameExitPopUp m_ExitPrompt;
    uint32_t m_uLastRefusedId;
    std::unique_ptr<hvfw::MoxaSoftButtons> m_pSoftButtons;
    // Made once the screen is set up, so it centres on what the screen shows.
    std::unique_ptr<InputReminder> m_pInvalidInputWindow;
};

} // namespace game

#endif
