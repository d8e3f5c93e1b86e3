#include "src/common/activity/shell/GameSceneManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/DownloadManager.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/ui/Menu.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "framework/app/NisScene.h"
#include "framework/app/Scene.h"
#include "framework/app/SimpleScene.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/GameSceneData.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

using hvfw::ExitReason;
typedef GameSaveData Save;

char const kStopAllMusic[] = "Stop all BGM";
char const kEraseSaveGame[] = "Erase Save Game";

char const kCutSceneTrack[] = "MUS_NIS";
char const* const kZoneTracks[Save::kZones] = {
    "MUS_Castle_Zone1", "MUS_Forest_Zone2", "MUS_Forest_Zone3", "MUS_Ruins_Zone4", "MUS_Castle_Zone5",
};

bool IsOn(char const* setting)
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(setting);
}

bool IsFinished(ExitReason::eExitReason reason)
{
    return reason == ExitReason::eFinished || reason == ExitReason::eFinishedNoneCorrect;
}

GameSaveData* SaveData()
{
    return GameSaveGame::s_pSaveGame != nullptr ? &GameSaveGame::s_pSaveGame->GetData() : nullptr;
}

// Removes the window from every list of the window manager and closes it, so that no
// list keeps a window about to be deleted.
void CloseBeforeDelete(hv::Window* window)
{
    if (hv::WindowManager* windows = hv::WindowManager::sm_pInstance) {
        for (;;) {
            hv::WindowManager::WindowList const& normal = windows->GetWindows();
            hv::WindowManager::WindowList const& top = windows->GetTopWindows();
            if (std::find(normal.begin(), normal.end(), window) == normal.end() &&
                std::find(top.begin(), top.end(), window) == top.end())
                break;
            windows->CloseWindow(window);
        }
    }
    if (window->GetWindowState() != hv::Window::eClosed)
        window->Close();
}

} // namespace

void GameSceneManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new GameSceneManager();
}

void GameSceneManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

GameSceneManager::GameSceneManager()
    : m_uSideTripScene(0), m_bFirstScene(1), m_eGameMode(eStoryMode), m_uRememberedBadgeCount(0), m_uActivityScore(0),
      m_bGameContextOpen(0), m_uLastRefusedId(0)
{
    std::memset(m_abVisited, 0, sizeof(m_abVisited));
    RegisterRecords(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
    for (SceneData const& row : GameSceneData::GameData)
        m_mMusicRows[row.m_uId] = &row;
    SetUpScreen();
    m_ExitPrompt.SetScreen(hv::ScreenManager::Get());
    RewardNotices::s_pCurrent = this;
    m_pInvalidInputWindow.reset(NewInputReminder());
}

GameSceneManager::~GameSceneManager()
{
    CloseBeforeDelete(&m_RewardPopUp);
    CloseBeforeDelete(&m_ExitPrompt);
    if (m_pSoftButtons) {
        CloseBeforeDelete(m_pSoftButtons.get());
        m_pSoftButtons.reset();
    }
    CloseBeforeDelete(m_pInvalidInputWindow.get());
    DestroyScene();
    if (m_bGameContextOpen)
        LogGameLeave();
}

void GameSceneManager::RegisterRecords(hvfw::SceneData const* table, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        RegisterSceneData(&table[i]);
}

void GameSceneManager::Update(uint32_t dt)
{
    hvfw::SceneManager::Update(dt);
}

SceneData const* GameSceneManager::GetMusicRow(uint32_t id) const
{
    std::map<uint32_t, SceneData const*>::const_iterator it = m_mMusicRows.find(id);
    return it != m_mMusicRows.end() ? it->second : nullptr;
}

// ---------------------------------------------------------------------------------
// Modes

void GameSceneManager::SetGameMode(GameMode mode)
{
    GameMode const from = m_eGameMode;
    if (mode == from)
        return;
    // Puts in force, for every row of keys, the row of the same id in rows.
    auto overlay = [this](hvfw::SceneData const* keys, uint32_t keyCount, hvfw::SceneData const* rows,
                          uint32_t rowCount) {
        for (uint32_t i = 0; i < keyCount; ++i) {
            int32_t const at = FindSceneDataIndex(rows, rowCount, keys[i].m_uId);
            if (at >= 0)
                RegisterSceneData(&rows[at]);
        }
    };
    if (mode == eMicromodsMode) {
        RegisterRecords(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
        int32_t const at = FindSceneDataIndex(GameSceneData::MicromodsMode, GameSceneData::kMicromodsModeCount,
                                              static_cast<uint32_t>(eActivity4));
        if (at >= 0)
            RegisterSceneData(&GameSceneData::MicromodsMode[at]);
    } else if (from == eStoryMode && mode == eActivityMode) {
        overlay(GameSceneData::StoryMode, GameSceneData::kStoryModeCount, GameSceneData::ActivityMode,
                GameSceneData::kActivityModeCount);
    } else if (from == eActivityMode && mode == eStoryMode) {
        overlay(GameSceneData::ActivityMode, GameSceneData::kActivityModeCount, GameSceneData::StoryMode,
                GameSceneData::kStoryModeCount);
    } else if (from == eMicromodsMode && mode == eStoryMode) {
        RegisterRecords(GameSceneData::StoryMode, GameSceneData::kStoryModeCount);
    }
    // From the extras to the activity picker no path of the title leads; the records
    // stay as they are.
    m_eGameMode = mode;
}

void GameSceneManager::LogGameEnter(char const* mode)
{
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        hvfw::EnterData data = {0, 0, mode, "", ""};
        logger->LogEnter("Game", data);
    }
    m_bGameContextOpen = 1;
}

void GameSceneManager::LogGameLeave()
{
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance) {
        hvfw::LeaveData data = {0, 0};
        logger->LogLeave("Game", data);
    }
    m_bGameContextOpen = 0;
}

// ---------------------------------------------------------------------------------
// Creating, entering and playing

namespace {

// Whether the cut-scene of the row may be skipped; the row's rule holds over the scene's own.
bool IsSkippable(SceneRow const& row, bool asBuilt)
{
    GameSaveGame const* save = GameSaveGame::s_pSaveGame;
    switch (row.m_eSkip) {
    case eSkipNever:
        return false;
    case eSkipAfterFirstActivation:
        return save != nullptr && !save->GetData_FirstActivation();
    case eSkipOncePlayed:
        return save != nullptr && save->GetData_SceneCount(static_cast<int>(row.m_uSkipActivity)) != 0;
    case eSkipAsBuilt:
    default:
        return asBuilt;
    }
}

} // namespace

GameSceneManager::SceneBuilder GameSceneManager::FindSceneBuilder(uint32_t buildId) const
{
    SceneRow const* row = SceneCatalog::Find(buildId);
    if (row == nullptr || row->m_pBuild == nullptr)
        return SceneBuilder();
    return row->m_pBuild;
}

bool GameSceneManager::CanCreateScene(uint32_t id) const
{
    if (id == 0)
        return false;
    // The framework's own scenes are its to build.
    if (id < kFirstGameScene)
        return true;
    if (id > kLastGameScene)
        return false;
    return static_cast<bool>(FindSceneBuilder(BuildIdOf(id)));
}

bool GameSceneManager::CreateScene(uint32_t id)
{
    if (hvfw::SceneManager::CreateScene(id)) {
        // The settings scene has touch corners of its own.
        if (id == hvfw::FrameworkSceneData::kSettings)
            SetSoftUIVisibility(false);
        return true;
    }

    uint32_t const buildId = BuildIdOf(id);
    SceneBuilder build;
    if (id >= kFirstGameScene && id <= kLastGameScene)
        build = FindSceneBuilder(buildId);
    if (!build) {
        // The change script retries every frame; one line per refused id is enough.
        if (id != m_uLastRefusedId)
            hv::AutomationPrintf("GameSceneManager: scene %u cannot be created: its class is not built\n", id);
        m_uLastRefusedId = id;
        return false;
    }
    m_uLastRefusedId = 0;

    hvfw::BadgeManager* badges = hvfw::BadgeManager::sm_pInstance;
    uint32_t const earned = badges != nullptr ? badges->GetEarnedCount() : 0;
    if (m_bFirstScene) {
        m_uRememberedBadgeCount = earned;
        // Open from the first scene on, over every scene.
        if (m_RewardPopUp.GetWindowState() == hv::Window::eClosed && hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->OpenWindow(&m_RewardPopUp, true);
    }

    if (id == eMainMenu) {
        SetGameMode(eStoryMode);
        if (m_bGameContextOpen)
            LogGameLeave();
    } else if (id == eActivityPicker) {
        SetGameMode(eActivityMode);
    } else if (id == eMicroModMenu) {
        SetGameMode(eMicromodsMode);
    }

    SceneArgs args = {id, buildId, false, false, false, false};
    if (id == eMainMenu) {
        args.m_bNewBadge = m_uRememberedBadgeCount < earned;
        m_uRememberedBadgeCount = earned;
        hv::DownloadManager* downloads = hv::DownloadManager::Get();
        uint32_t const packages = downloads != nullptr ? downloads->GetDownloadCount() : 0;
        if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
            args.m_bNewExtras = save->GetData_ModCount() < packages;
            save->SetData_ModCount(packages);
            args.m_bNewJournalContent = save->GetData().IsSet(Save::kNewJournalContent);
            save->GetData().Set(Save::kNewJournalContent, 0);
        }
    }
    ShowSoftButtonsFor(id);
    args.m_bFirstVisit = m_abVisited[buildId] == 0;
    m_abVisited[buildId] = 1;

    NewScene built = build(args);
    if (!built.m_pScene && built.m_pMenu) {
        hvfw::SimpleScene* scene = new hvfw::SimpleScene();
        scene->SetView(built.m_pMenu.get());
        built.m_pScene.reset(scene);
    }
    if (!built.m_pScene) {
        hv::AutomationPrintf("GameSceneManager: the class of scene %u built nothing\n", id);
        return false;
    }
    if (SceneRow const* row = SceneCatalog::Find(id)) {
        if (hvfw::NisScene* cut = dynamic_cast<hvfw::NisScene*>(built.m_pScene.get()))
            cut->SetSkippable(IsSkippable(*row, cut->IsSkippable()));
    }

    // A scene still current (a start without a change) goes first, and its menu after it.
    std::unique_ptr<hvfw::Menu> oldMenu = std::move(m_pCurrentMenu);
    m_pCurrentMenu = std::move(built.m_pMenu);
    SetScene(built.m_pScene.release());
    if (oldMenu)
        CloseBeforeDelete(oldMenu.get());
    oldMenu.reset();
    if (m_pCurrentMenu)
        m_pCurrentMenu->SetScreen(hv::ScreenManager::Get());
    if (m_pSoftButtons)
        m_pSoftButtons->Untrigger();
    EnterScene();
    return true;
}

void GameSceneManager::EnterScene()
{
    uint32_t const id = GetSceneId();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    hvfw::Logger* logger = hvfw::Logger::sm_pInstance;
    // The riding runner keeps no usage-log records.
    if (IsActivity(id) && id != eActivity1 && save != nullptr && logger != nullptr) {
        int const activity = static_cast<int>(id - eActivity1);
        char level[16];
        std::snprintf(level, sizeof(level), "%u.%u", static_cast<unsigned>(save->GetData_ActivityLevel(activity)),
                      static_cast<unsigned>(save->GetData_ActivitySublevel(activity)));
        SceneData const* row = GetMusicRow(id);
        hvfw::EnterData data = {0, 0, row != nullptr ? row->m_pLogText : "", "", level};
        logger->LogEnter("Activity", data);
    }
    hvfw::SceneManager::EnterScene();
    if (IsExitPromptOpen()) {
        CloseBeforeDelete(&m_ExitPrompt);
        // What the prompt paused must not stay paused in the new scene.
        ResumeSounds(kLastSceneCategory);
    }
}

void GameSceneManager::PlayScene()
{
    hvfw::SceneManager::PlayScene();
    hv::SoundManager* sound = hv::SoundManager::sm_pInstance;
    if (sound == nullptr)
        return;
    if (IsOn(kStopAllMusic)) {
        sound->StopBackgroundMusic();
        return;
    }
    uint32_t const id = GetSceneId();
    SceneData const* music = GetMusicRow(id);
    std::string track = music != nullptr ? music->m_pTrack : CommonSounds::kNone;
    bool const restart = music != nullptr ? music->m_uRestart != 0 : true;
    SceneRow const* row = SceneCatalog::Find(id);
    MusicRule const rule = row != nullptr ? row->m_eMusic : eMusicOfRow;
    if (rule == eMusicOfZone) {
        if (GameSaveData* data = SaveData()) {
            // A zone index no zone has is read as the first zone.
            uint32_t zone = static_cast<uint32_t>(data->Get(Save::kCurrentZone));
            if (zone >= Save::kZones)
                zone = 0;
            track = kZoneTracks[zone];
        }
    } else if (rule == eMusicOfCutScene) {
        track = kCutSceneTrack;
    }
    if (track == CommonSounds::kNone) {
        if (restart)
            sound->StopBackgroundMusic();
        return;
    }
    // Without the restart flag a track already playing carries on across the change.
    if (restart)
        sound->StopBackgroundMusic();
    sound->PlayBackgroundMusic(track, restart);
}

// ---------------------------------------------------------------------------------
// Ending, leaving and destroying

void GameSceneManager::DoneScene(ExitReason::eExitReason reason)
{
    // The framework refuses these (with its own diagnostic); nothing may be written first.
    if (IsChangingScene() || GetScene() == nullptr) {
        hvfw::SceneManager::DoneScene(reason);
        return;
    }
    // A change that cannot be made writes nothing at all.
    if (!CheckBuildable(PlanNextScene(reason)))
        return;

    uint32_t const id = GetSceneId();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (m_eGameMode == eStoryMode && IsFinished(reason) && IsActivity(id) && save != nullptr) {
        save->SetData_SceneCompleted(static_cast<int>(id), true);
        save->SetData_SceneUnlocked(static_cast<int>(id), true);
    }
    hvfw::SceneManager::DoneScene(reason);
}

bool GameSceneManager::CheckBuildable(hvfw::SceneData const& next)
{
    if (CanCreateScene(next.m_uId))
        return true;
    hv::AutomationPrintf("GameSceneManager: scene %u (%s) cannot be created yet; scene %u stays\n", next.m_uId,
                         next.m_acName, GetSceneId());
    // The menu that asked may be asked again.
    if (m_pCurrentMenu)
        m_pCurrentMenu->UnlockInput();
    return false;
}

void GameSceneManager::LeaveScene(ExitReason::eExitReason reason)
{
    uint32_t const id = GetSceneId();
    if (GetScene() == nullptr) {
        hvfw::SceneManager::LeaveScene(reason);
        return;
    }
    // DoneScene refuses such a change before anything is written; a direct leave is
    // refused here as well.
    if (reason != ExitReason::eLeaveWithoutChange && !CheckBuildable(m_PendingData))
        return;

    if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
        if (IsFinished(reason)) {
            int const scene = static_cast<int>(id);
            save->SetData_SceneCount(scene, static_cast<uint16_t>(save->GetData_SceneCount(scene) + 1u));
        }
        if (IsOn(kEraseSaveGame)) {
            hv::Settings::s_pSettings->SetBoolValue(kEraseSaveGame, false);
            save->ResetData();
        }
        save->WriteAllData();
    }
    // Every change of the title fades out and in.
    hvfw::SceneManager::LeaveScene(ExitReason::eLeave);

    if (IsActivity(id)) {
        int32_t const score = static_cast<int32_t>(m_uActivityScore);
        m_uActivityScore = 0;
        if (id != eActivity1 && hvfw::Logger::sm_pInstance != nullptr) {
            hvfw::LeaveData data = {static_cast<uint32_t>(reason), score};
            hvfw::Logger::sm_pInstance->LogLeave("Activity", data);
        }
    }
    m_bFirstScene = 0;
}

void GameSceneManager::DestroyScene()
{
    hvfw::SceneManager::DestroyScene();
    if (m_pCurrentMenu) {
        CloseBeforeDelete(m_pCurrentMenu.get());
        m_pCurrentMenu.reset();
    }
}

// ---------------------------------------------------------------------------------
// Links to parts built later

uint32_t GameSceneManager::GetSelectedMenuId()
{
    return m_pCurrentMenu ? m_pCurrentMenu->GetSelectedId() : 0;
}

bool GameSceneManager::PicturePartsCompletedInZone(int zone)
{
    return JournalPicturePartsCompletedInZone(zone);
}

void GameSceneManager::AwardRoutingBadge(uint32_t badge)
{
    AwardBadge(static_cast<GameBadge::eGameBadge>(badge));
}

void GameSceneManager::LogZoneAccesses()
{
    LogZoneAccessesAfterStoryComplete();
}

// ---------------------------------------------------------------------------------
// Rewards

bool GameSceneManager::AwardBadge(GameBadge::eGameBadge badge)
{
    return GameBadge::AwardBadge(badge);
}

bool GameSceneManager::AwardAchievement(GameBadge::eGameAchievement achievement)
{
    return GameBadge::AwardAchievement(achievement);
}

void GameSceneManager::LogZoneAccessesAfterStoryComplete()
{
    GameBadge::LogZoneAccessesAfterStoryComplete();
}

void GameSceneManager::ShowBadge(uint8_t badge)
{
    m_RewardPopUp.ShowBadge(badge);
}

void GameSceneManager::ShowLevelUp()
{
    m_RewardPopUp.ShowLevelUp();
}

} // namespace game
