// The game scene manager's controls around the scenes: the screen's layout, the
// on-screen soft buttons, pausing with the sound categories, the exit prompt and the
// wrong-input reminder.
#include "src/common/activity/shell/GameSceneManager.h"

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/app/ScreenTransition.h"
#include "framework/app/Scene.h"
#include "framework/ui/Menu.h"
#include "framework/ui/MoxaSoftButtons.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

using hvfw::ExitReason;

// Screens are laid out for this size; others show its centre.
const int kLayoutWidth = 480;
const int kLayoutHeight = 272;
// A screen of this size gets no soft buttons, but it still differs from 480x272 and so has its
// virtual rectangle recentred.
const int kHandheldWidth = 320;
const int kHandheldHeight = 240;

} // namespace

// With no screen nothing is set up and no buttons are made, which leaves every soft-button method
// below doing nothing.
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
    // The handheld has Home and Hint keys of its own; every other screen gets them drawn,
    // in the corners of the rectangle set above.
    if (width == kHandheldWidth && height == kHandheldHeight)
        return;
    // This is the only place the buttons are made, so each method below checks the pointer before
    // using it.
    m_pSoftButtons.reset(new hvfw::MoxaSoftButtons("HomeButton", "HintButton"));
    m_pSoftButtons->SetScreen(screen);
    // Without a window manager the buttons are made and given the screen, but they are not opened.
    if (hv::WindowManager* windows = hv::WindowManager::sm_pInstance)
        windows->OpenWindow(m_pSoftButtons.get(), true);
}

void GameSceneManager::ShowSoftButtonsFor(uint32_t id)
{
    if (!m_pSoftButtons)
        return;
    SceneRow const* row = SceneCatalog::Find(id);
    // An id with no catalogue row shows both buttons. Otherwise the row's rule decides, so
    // eShowHomeOnly shows Home and hides Hint.
    SoftButtonRule const rule = row != nullptr ? row->m_eSoftButtons : eShowHomeAndHint;
    m_pSoftButtons->SetHomeButtonVisible(rule == eShowHomeAndHint || rule == eShowHomeOnly);
    m_pSoftButtons->SetHintButtonVisible(rule == eShowHomeAndHint || rule == eShowHintOnly);
}

bool GameSceneManager::GetHomeButtonTouched() const { return m_pSoftButtons && m_pSoftButtons->m_bHomeTouched != 0; }

bool GameSceneManager::GetHintButtonTouched() const { return m_pSoftButtons && m_pSoftButtons->m_bHintTouched != 0; }

// This and the other one-line forwards do nothing on the handheld's screen or without a screen,
// since no buttons exist there.
void GameSceneManager::TriggerHomeButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->TriggerHomeButton();
}

void GameSceneManager::TriggerHintButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->TriggerHintButton();
}

void GameSceneManager::SetSoftUIVisibility(bool visible)
{
    if (m_pSoftButtons)
        m_pSoftButtons->SetButtonsVisible(visible);
}

void GameSceneManager::LockSoftUI()
{
    if (m_pSoftButtons)
        m_pSoftButtons->SetLocked(true);
}

void GameSceneManager::UnlockSoftUI()
{
    if (m_pSoftButtons)
        m_pSoftButtons->SetLocked(false);
}

bool GameSceneManager::IsSoftUILocked() const { return m_pSoftButtons && m_pSoftButtons->GetLocked(); }

void GameSceneManager::HighlightHintButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->HighlightHintButton();
}

void GameSceneManager::UnHighlightHintButton()
{
    if (m_pSoftButtons)
        m_pSoftButtons->UnHighlightHintButton();
}

// ---------------------------------------------------------------------------------
// Pausing

void GameSceneManager::ResumeSounds(uint32_t lastCategory)
{
    if (hv::SoundManager* sound = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound* music = sound->GetBackgroundMusic();
        // Only a stream that is both playing and paused is resumed, so music stopped elsewhere
        // does not start again.
        if (music != nullptr && music->IsPlaying() && music->IsPaused())
            music->Resume();
        // Categories run inclusively from kFirstSceneCategory to lastCategory. PauseScene stops at
        // kLastSceneCategory, while ResumeScene passes eButtonCategory.
        for (uint32_t category = kFirstSceneCategory; category <= lastCategory; ++category)
            sound->Resume(category);
    }
}

void GameSceneManager::PauseScene()
{
    if (hv::SoundManager* sound = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound* music = sound->GetBackgroundMusic();
        // The music is paused only while it plays, which matches the playing-and-paused check in
        // ResumeSounds.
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
    // Once the scene runs again, any trigger the soft buttons still hold is dropped.
    if (m_pSoftButtons)
        m_pSoftButtons->Untrigger();
}

bool GameSceneManager::IsScenePaused()
{
    if (m_pCurrentMenu)
        return m_pCurrentMenu->IsPaused();
    hv::Scene* scene = GetScene();
    // With neither a menu nor a scene the answer is true.
    return scene != nullptr ? scene->IsPaused() : true;
}

bool GameSceneManager::ExitPrompt()
{
    hvfw::ScreenTransition const* transition = hvfw::ScreenTransition::sm_pInstance;
    // A dark or fading screen, or a prompt that is already open, refuses the request before
    // anything is paused.
    if ((transition != nullptr && transition->IsFadedOrTransitioning()) || IsExitPromptOpen())
        return false;
    // The scene is paused first, so the prompt opens over a still scene with its sounds paused.
    PauseScene();
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(&m_ExitPrompt, false);
    else
        m_ExitPrompt.Open();
    // The target is asked for only after the window is open. Asking runs the routing, which may
    // write the save and the game mode.
    m_ExitPrompt.ExitPrompt(GetExitPromptTarget());
    return true;
}

uint32_t GameSceneManager::GetExitPromptTarget()
{
    uint32_t const id = GetSceneId();
    if (id == eMainMenu)
        return hvfw::FrameworkSceneData::kMain;
    // In story mode an activity leads back to the adventure. In any other mode the activity falls
    // through to the back exit.
    if (m_eGameMode == eStoryMode && IsActivity(id))
        return eAdventure;
    return GetNextScene(ExitReason::eBack).m_uId;
}

bool GameSceneManager::IsInvalidInputWindowOpen() const
{
    // Any window state other than eClosed counts as open.
    return m_pInvalidInputWindow->GetWindowState() != hv::Window::eClosed;
}

void GameSceneManager::PlayStylusInputReminderIfNecessary()
{
    if (IsInvalidInputWindowOpen())
        return;
    // A second call while the reminder is open returns above, so the scene is paused only once per
    // reminder.
    PauseScene();
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(m_pInvalidInputWindow.get(), true);
    else
        m_pInvalidInputWindow->Open();
    // This is called on every opening, after the window has been opened.
    m_pInvalidInputWindow->DPadIsInvalid();
}

} // namespace game
