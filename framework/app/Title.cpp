/*
 * Runs the framework's frame loop through the engine's singleton services. Enter creates those
 * services in an order where each exists before its first use, opens the screen-transition window
 * and registers the developer settings. Each frame, HandleInput measures the frame rate and passes
 * input on unless the transition holds the screen. Update advances sound, scenes, windows and the
 * overlay by a limited frame time. Draw renders and swaps, and Throttle can sleep out the rest of
 * the frame period. Leave shuts the services down, closing the transition window before it is
 * destroyed.
 */
#include "framework/app/Title.h"

#include <memory>

#include "engine/core/DownloadManager.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/core/Vector3.h"
#include "engine/display/DebugOverlay.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/scene3d/ModelManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/text/DebugOverlayTextSurface.h"
#include "engine/text/FontManager.h"
#include "engine/text/TextHangScreen.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneData.h"
#include "framework/app/SceneManager.h"
#include "framework/app/ScreenTransition.h"
#include "framework/curriculum/BadgeManager.h"

namespace hvfw {

namespace {

// Frame times above this many milliseconds count as a stall and are replaced in Update.
const uint32_t kLongestFrameMs = 1000;
// 1/60 in 16.16: a frame's worth of ticks after a long frame, which cuts to 0.
const int32_t kOneSixtiethRaw = 1092;
// Both shoulder bits together: the test in CheckSettingsShortcut compares against the whole mask,
// so one shoulder alone never matches.
const uint32_t kShoulders = hv::Controller::kLeftShoulder | hv::Controller::kRightShoulder;
const uint32_t kHintButton = hv::Controller::kHint;

// The host's millisecond clock, shared by the frame-rate measure, the stylus hold timer and the
// throttle.
uint32_t Now() { return hv::GameHost::s_pGameHost->GetCurrentMilliseconds(); }

} // namespace

// A throttle stamp of 0 makes the first Throttle call only record the time.
Title::Title() : m_uThrottleMs(0), m_sAudioFolder("Audio/"), m_Profiler("Title"), m_uFrameRate(0) {}

Title::~Title() {}

void Title::Enter()
{
    hv::GameHost::Create();
    // The path registry must exist before the model search below, and the window manager before
    // the transition window opens.
    hv::PathRegistry::Create();
    hv::ScreenManager::Create();
    hv::Settings::Create();
    hv::WindowManager::Create();
    hv::DownloadManager::Create();
    hv::Input::Create(1);
    hv::FontManager::Create();
    // A hang message is drawn with the title's own font from here on.
    hv::TextHangScreen::Create();
    // The overlay's text goes through the font manager made just above.
    hv::DebugOverlay::Create(std::make_unique<hv::DebugOverlayTextSurface>());
    hv::SoundPlayer::Create(16, false);
    BadgeManager::Create();
    hv::ModelManager::Create();

    // A missing model leaves the path empty; the transition then only fades.
    std::string modelPath;
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    // The search looks in the registry's model folders; on failure the output is cleared so Create
    // gets an empty path.
    if (!paths->FindFile(paths->m_vModelPaths, "ScreenTransition.mmd", modelPath))
        modelPath.clear();
    ScreenTransition::Create(modelPath);
    hv::WindowManager::sm_pInstance->OpenWindow(ScreenTransition::sm_pInstance, true);

    // Sound files are looked up under the "Audio/" folder set in the constructor.
    hv::SoundPlayer::m_pSoundPlayer->Initialize(m_sAudioFolder);
    // Registers the settings that later frames read by name, such as "Throttle Framerate" and
    // "Print FPS".
    RegisterSettings();
    // The first frame starts from the buttons and touches as they are now.
    hv::Input::s_pInput->Update(0);
}

// Adds the time since the last stamp each frame and turns every 20 intervals into a rate of 20000
// divided by the accumulated milliseconds. For example, 20 frames in 400 ms give 20000 / 400 = 50
// per second. An accumulated 0 yields 0 instead of a division by zero.
void Title::MeasureFrameRate(uint32_t now)
{
    uint32_t* c = m_Profiler.m_uCounters;
    c[kAccumulatedMs] += now - c[kPreviousFrameMs];
    // The check runs before the increment below, so it fires once 20 intervals have been added
    // since the last reset.
    if (c[kFramesCounted] == kFramesPerMeasurement) {
        c[kMeasuredRate] = c[kAccumulatedMs] == 0
                               ? 0
                               : static_cast<uint32_t>((hv::Fixed(20000) / hv::Fixed(c[kAccumulatedMs])).ToInt());
        c[kAccumulatedMs] = 0;
        c[kFramesCounted] = 0;
    }
    // The displayed rate is copied every frame but only changes once per measurement.
    m_uFrameRate = c[kMeasuredRate];
    c[kPreviousFrameMs] = Now();
    ++c[kFramesCounted];
}

// Time, host and input are always updated first, so button states stay current even in frames
// where no window receives input.
void Title::HandleInput()
{
    uint32_t const now = Now();
    MeasureFrameRate(now);
    hv::GameHost::s_pGameHost->Update();
    hv::Input::s_pInput->Update(0);

    // No window sees input while the screen fades or stays dark.
    if (ScreenTransition::sm_pInstance != nullptr && ScreenTransition::sm_pInstance->IsFadedOrTransitioning())
        return;
    hv::WindowManager::sm_pInstance->HandleInput();
    if (AreCheatsEnabled())
        CheckSettingsShortcut(now);
}

// The statics outlive the call so a stylus hold can span many frames. A press records its start
// time and the release records how long it lasted. The gamepad combination is tested before the
// stylus, and the stylus path needs a touch state from the screen.
bool Title::CheckSettingsShortcut(uint32_t now)
{
    static uint32_t sSylusTriggerMS = 0;
    static uint32_t sSylusHeldMS = 0;

    hv::Screen const* screen = hv::ScreenManager::Get();
    hv::Screen::MultiTouchState const* touch =
        screen != nullptr && !screen->m_TouchStates.empty() ? &screen->m_TouchStates.front() : nullptr;
    if (touch != nullptr) {
        if (touch->m_bPressed != 0) {
            sSylusHeldMS = 0;
            sSylusTriggerMS = now;
        } else if (touch->m_bReleased != 0) {
            sSylusHeldMS = now - sSylusTriggerMS;
        }
    }

    hv::Controller const* pad = hv::Input::s_pInput->GetController(0);
    if (pad != nullptr && (pad->m_uHeld & kShoulders) == kShoulders && (pad->m_uTriggered & kHintButton) != 0) {
        ShowSettingsScene();
        return true;
    }

    // Only a release after more than kStylusHoldMs (3000 ms) of holding can open the settings this
    // way.
    if (touch == nullptr || touch->m_bReleased == 0 || sSylusHeldMS <= kStylusHoldMs)
        return false;
    hv::Rectangle const& r = screen->m_rVirtualPixels;
    // Width and height are whole virtual pixels with the sign dropped, so a rectangle stored
    // either way round gives the same size.
    hv::Fixed const w((r.right - r.left).Abs().ToInt());
    hv::Fixed const h((r.bottom - r.top).Abs().ToInt());
    hv::Fixed const margin(kCornerPixels);
    // The release must land within kCornerPixels of the bottom-right corner. With a left edge of 0
    // and a width of 320, x must exceed 0 - 15 + 320 = 305.
    if (touch->m_vRelease.x > screen->GetVirtualPixelLeft() - margin + w &&
        touch->m_vRelease.y > screen->GetVirtualPixelTop() - margin + h) {
        ShowSettingsScene();
        return true;
    }
    return false;
}

// Services run in a fixed order: sound player, scenes, windows, sound manager, then overlay. The
// scene and sound managers are skipped while the title has not created them.
uint32_t Title::Update()
{
    hv::GameHost const* host = hv::GameHost::s_pGameHost;
    uint32_t dt = host->frameTime;
    // A frame longer than a second (a suspend, a stall) advances nothing.
    if (dt > kLongestFrameMs)
        dt = static_cast<uint32_t>((hv::Fixed(host->ticksPerFrame) * hv::Fixed::FromRaw(kOneSixtiethRaw)).ToInt());

    // The returned dt is the value every service received this frame.
    hv::SoundPlayer::m_pSoundPlayer->Update(dt);
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->Update(dt);
    hv::WindowManager::sm_pInstance->Update(dt);
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->Update(dt);
    if (AreCheatsEnabled())
        hv::DebugOverlay::sm_pInstance->Update(dt);
    return dt;
}

void Title::Draw()
{
    hv::WindowManager* windows = hv::WindowManager::sm_pInstance;
    // Windows are cleared and drawn before the statistics, so the FPS line is added before the
    // overlay draws this frame.
    windows->Clear();
    windows->Draw();
    if (AreCheatsEnabled()) {
        PrintStatistics();
        hv::DebugOverlay::sm_pInstance->Draw();
    }
    hv::ScreenManager::GetPtr()->SwapBuffers(0);
}

// Sleeps until one frame period has passed since the last stamp. The period is whole milliseconds,
// so 60 frames per second gives 1000 / 60 = 16 ms. A reported rate of 0 is treated as 1, giving a
// 1000 ms period.
void Title::Throttle()
{
    if (!hv::Settings::s_pSettings->GetBoolValue("Throttle Framerate"))
        return;
    hv::GameHost const* host = hv::GameHost::s_pGameHost;
    uint32_t const now = Now();
    if (m_uThrottleMs == 0) {
        m_uThrottleMs = now;
        return;
    }
    uint32_t const period = 1000u / (host->framesPerSecond != 0 ? host->framesPerSecond : 1u);
    uint32_t const spent = now - m_uThrottleMs;
    // A frame that already took the whole period only restarts the measurement.
    if (spent >= period) {
        m_uThrottleMs = now;
        return;
    }
    // Sleep the rest of the period, then measure the next one from the wake-up.
    host->Sleep(period - spent);
    m_uThrottleMs = Now();
}

// Sound playback stops first, and the transition window leaves the window manager before
// ScreenTransition::Destroy. The model and window managers are destroyed after the transition that
// uses them.
void Title::Leave()
{
    if (hv::SoundPlayer::m_pSoundPlayer != nullptr)
        hv::SoundPlayer::m_pSoundPlayer->Shutdown();
    if (ScreenTransition::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(ScreenTransition::sm_pInstance);
    BadgeManager::Destroy();
    hv::SoundManager::Destroy();
    hv::SoundPlayer::Destroy();
    hv::DebugOverlay::Destroy();
    hv::TextHangScreen::Destroy();
    hv::FontManager::Destroy();
    hv::DownloadManager::Destroy();
    hv::GameHost::Destroy();
    ScreenTransition::Destroy();
    hv::ModelManager::Destroy();
    hv::WindowManager::Destroy();
    hv::Settings::Destroy();
    hv::ScreenManager::Destroy();
    hv::Input::Destroy();
    hv::PathRegistry::Destroy();
}

// Goes to the settings scene by ending the current scene with eLeave after pointing that exit at
// kSettingsSceneId. Nothing happens without a scene manager or while the settings scene is already
// current, so the shortcut cannot stack.
void Title::ShowSettingsScene()
{
    SceneManager* scenes = SceneManager::sm_pInstance;
    if (scenes == nullptr)
        return;
    SceneData data = scenes->GetSceneData();
    if (data.m_uId == kSettingsSceneId)
        return;
    // Only the current record changes: the scene tables stay as they are.
    data.m_auNext[ExitReason::eLeave] = kSettingsSceneId;
    scenes->SetSceneData(data);
    scenes->DoneScene(ExitReason::eLeave);
}

// Colour by rate: 30 and above (0,1,0), 20 to 29 (1,1,0), and below 20 the (1,1,1) set first.
void Title::PrintStatistics()
{
    if (!hv::Settings::s_pSettings->GetBoolValue("Print FPS"))
        return;
    hv::Vector3 colour(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    if (m_uFrameRate >= 30)
        colour = hv::Vector3(hv::Fixed(0), hv::Fixed(1), hv::Fixed(0));
    else if (m_uFrameRate >= 20)
        colour = hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(0));
    hv::DebugOverlay::sm_pInstance->AddString(false, colour, "FPS: %u", m_uFrameRate);
}

// The last argument names each setting's group. "Award All Badges" is read by
// BadgeManager::AwardAllBadges, "Throttle Framerate" by Throttle and "Print FPS" by
// PrintStatistics.
void Title::RegisterSettings()
{
    hv::Settings* s = hv::Settings::s_pSettings;
    s->RegisterU32("Sound Duck Amount", 20, 0, 100, 5, "1.Global");
    s->RegisterU32("Sound Duck Step", 4, 1, 10, 1, "1.Global");
    s->RegisterU32("Background Music Level", 45, 0, 100, 5, "1.Global");
    s->RegisterBool("Throttle Framerate", false, "2.Debug");
    s->RegisterBool("Erase Save Game", false, "2.Debug");
    s->RegisterBool("Award All Badges", false, "1.Global");
    s->RegisterBool("Disable Random Exhaustive Shuffling", false, "1.Global");
    s->RegisterBool("Print FPS", false, "2.Debug");
}

} // namespace hvfw
