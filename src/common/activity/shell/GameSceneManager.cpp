#include "src/common/activity/shell/GameSceneManager.h"

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/app/Scene.h"
#include "framework/ui/Menu.h"
#include "src/common/activity/shell/CloseBeforeDelete.h"
#include "src/common/activity/shell/JournalProgress.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

using hvfw::ExitReason;

// Screens are laid out for this size; others show its centre.
const int kLayoutWidth = 480;
const int kLayoutHeight = 272;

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

GameSceneManager::GameSceneManager() : m_routing(*this), m_bFirstScene(1)
{
    SceneModes::RegisterStory(*this);
    SetUpScreen();
    m_exitPrompt.SetScreen(hv::ScreenManager::Get());
    RewardNotices::s_pCurrent = this;
    m_pInvalidInputWindow.reset(NewInputReminder());
}

GameSceneManager::~GameSceneManager()
{
    m_rewards.Close();
    m_exitPrompt.Close();
    m_softButtons.Destroy();
    CloseBeforeDelete(m_pInvalidInputWindow.get());
    DestroyScene();
    if (m_modes.IsGameContextOpen())
        m_modes.CloseGameContext();
}

void GameSceneManager::SetUpScreen()
{
    hv::Screen* screen = hv::ScreenManager::Get();
    if (screen == nullptr)
        return;
    int const width = screen->GetWidth();
    int const height = screen->GetHeight();
    if (width != kLayoutWidth || height != kLayoutHeight) {
        // The differences are taken as 16-bit values, so a larger screen shows more around
        // the layout instead of a wrapped rectangle.
        int const x0 = static_cast<int16_t>(kLayoutWidth - width) / 2;
        int const y0 = static_cast<int16_t>(kLayoutHeight - height) / 2;
        screen->m_rVirtualPixels =
            hv::Rectangle(hv::Fixed(x0), hv::Fixed(y0), hv::Fixed(kLayoutWidth - x0), hv::Fixed(kLayoutHeight - y0));
    }
    m_softButtons.SetUp(screen);
}

void GameSceneManager::Update(uint32_t dt)
{
    hvfw::SceneManager::Update(dt);
}

// ---------------------------------------------------------------------------------
// Creating, entering and playing

SceneBuilder GameSceneManager::FindSceneBuilder(uint32_t buildId) const
{
    return SceneBuilding::CatalogueBuilder(buildId);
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
    return static_cast<bool>(FindSceneBuilder(SceneCatalog::BuildIdOf(id)));
}

bool GameSceneManager::CreateScene(uint32_t id)
{
    if (hvfw::SceneManager::CreateScene(id)) {
        // The settings scene has touch corners of its own.
        if (id == hvfw::FrameworkSceneData::kSettings)
            SetSoftUIVisibility(false);
        return true;
    }

    SceneBuilder build;
    if (id >= kFirstGameScene && id <= kLastGameScene)
        build = FindSceneBuilder(SceneCatalog::BuildIdOf(id));
    if (!build) {
        m_building.Refuse(id);
        return false;
    }
    m_building.Accept();

    // Open from the first scene on, over every scene.
    if (m_bFirstScene)
        m_rewards.Start();

    if (id == eMainMenu) {
        SetGameMode(eStoryMode);
        if (m_modes.IsGameContextOpen())
            m_modes.CloseGameContext();
    } else if (id == eActivityPicker) {
        SetGameMode(eActivityMode);
    } else if (id == eMicroModMenu) {
        SetGameMode(eMicromodsMode);
    }

    SceneArgs const args = m_building.Args(id, id == eMainMenu && m_rewards.TakeNewBadge());
    m_softButtons.ShowFor(id);
    NewScene built = SceneBuilding::Build(build, args);
    if (!built.m_pScene)
        return false;

    // A scene still current (a start without a change) goes first, and its menu after it.
    std::unique_ptr<hvfw::Menu> oldMenu = std::move(m_pCurrentMenu);
    m_pCurrentMenu = std::move(built.m_pMenu);
    SetScene(built.m_pScene.release());
    if (oldMenu)
        CloseBeforeDelete(oldMenu.get());
    oldMenu.reset();
    if (m_pCurrentMenu)
        m_pCurrentMenu->SetScreen(hv::ScreenManager::Get());
    m_softButtons.Untrigger();
    EnterScene();
    return true;
}

void GameSceneManager::EnterScene()
{
    m_activityLog.Enter(GetSceneId(), GetMusicRow(GetSceneId()));
    hvfw::SceneManager::EnterScene();
    if (IsExitPromptOpen()) {
        m_exitPrompt.Close();
        // What the prompt paused must not stay paused in the new scene.
        ResumeSounds(kLastSceneCategory);
    }
}

void GameSceneManager::PlayScene()
{
    hvfw::SceneManager::PlayScene();
    m_music.Play(GetSceneId());
}

// ---------------------------------------------------------------------------------
// Ending, leaving and destroying

hvfw::SceneData GameSceneManager::GetNextScene(ExitReason::eExitReason reason)
{
    return m_routing.NextScene(reason);
}

void GameSceneManager::DoneScene(ExitReason::eExitReason reason)
{
    // The framework refuses these (with its own diagnostic); nothing may be written first.
    if (IsChangingScene() || GetScene() == nullptr) {
        hvfw::SceneManager::DoneScene(reason);
        return;
    }
    // A change that cannot be made writes nothing at all.
    if (!CheckBuildable(m_routing.PlanNextScene(reason)))
        return;
    m_saving.Done(GetSceneId(), reason, GetGameMode());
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

    m_saving.Leave(id, reason);
    // Every change of the title fades out and in.
    hvfw::SceneManager::LeaveScene(ExitReason::eLeave);
    m_activityLog.Leave(id, reason);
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
// Pausing, and the wrong-input reminder

void GameSceneManager::ResumeSounds(uint32_t lastCategory)
{
    if (hv::SoundManager* sound = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound* music = sound->GetBackgroundMusic();
        if (music != nullptr && music->IsPlaying() && music->IsPaused())
            music->Resume();
        for (uint32_t category = kFirstSceneCategory; category <= lastCategory; ++category)
            sound->Resume(category);
    }
}

void GameSceneManager::PauseScene()
{
    if (hv::SoundManager* sound = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound* music = sound->GetBackgroundMusic();
        if (music != nullptr && music->IsPlaying())
            music->Pause();
        for (uint32_t category = kFirstSceneCategory; category <= kLastSceneCategory; ++category)
            sound->Pause(category);
    }
    // A menu scene pauses through its menu: the scene's own flags do not reach it.
    if (m_pCurrentMenu)
        m_pCurrentMenu->Pause();
    else if (hv::Scene* scene = GetScene())
        scene->Pause();
}

void GameSceneManager::ResumeScene()
{
    // Resuming also takes the buttons' category.
    ResumeSounds(eButtonCategory);
    if (m_pCurrentMenu)
        m_pCurrentMenu->Resume();
    else if (hv::Scene* scene = GetScene())
        scene->Resume();
    m_softButtons.Untrigger();
}

bool GameSceneManager::IsScenePaused()
{
    if (m_pCurrentMenu)
        return m_pCurrentMenu->IsPaused();
    hv::Scene* scene = GetScene();
    return scene != nullptr ? scene->IsPaused() : true;
}

bool GameSceneManager::IsInvalidInputWindowOpen() const
{
    return m_pInvalidInputWindow->GetWindowState() != hv::Window::eClosed;
}

void GameSceneManager::PlayStylusInputReminderIfNecessary()
{
    if (IsInvalidInputWindowOpen())
        return;
    PauseScene();
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(m_pInvalidInputWindow.get(), true);
    else
        m_pInvalidInputWindow->Open();
    m_pInvalidInputWindow->DPadIsInvalid();
}

// ---------------------------------------------------------------------------------
// What the routing asks and hands on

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

} // namespace game
