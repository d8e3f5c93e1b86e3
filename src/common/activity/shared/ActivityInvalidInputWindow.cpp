/*
 * A pop-up that reminds the child which input to use. The constructor builds a hidden stylus
 * picture at the centre of the shown screen and hands it to the window's own animation engine. A
 * request that passes BeginRequest queues a voice clip and blink steps in m_Script. Update runs
 * the script and the engine and closes the window once the script is empty. Open pauses the music
 * and the other sound categories; Close undoes that, clears the script and lets the next request
 * act.
 */
#include "src/common/activity/shared/ActivityInvalidInputWindow.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/SceneManager.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayMyStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::ActivityInvalidInputWindow, "ActivityInvalidInputWindow", hv::Window)

namespace game {

namespace {

constexpr uint32_t kBlank = hv::HashString("Blank");

typedef hvfw::ClassFuncSeqItemWithParam<uint32_t> HoldStep;
typedef hvfw::ClassFuncSeqItemWithParam<bool> ShowStep;

} // namespace

ActivityInvalidInputWindow::ActivityInvalidInputWindow()
    : m_FirstVoice("CANA0063", true), m_SecondVoice("CANA0062", true), m_uDPadToggle(0), m_uStylusToggle(0),
      m_bRequested(false)
{
    hv::Screen* screen = hv::ScreenManager::Get();
    // Only an exact 480 by 272 screen counts as the tablet and gets the Mox picture; any other
    // size, or no screen, gets the plain one.
    bool const tablet = screen != nullptr && screen->GetWidth() == 480 && screen->GetHeight() == 272;
    m_pStylusData.reset(new hv::TileAnimData(tablet ? "Stylus_Mox" : "Stylus", false, false));
    m_pStylus.reset(new hv::TileAnimation(m_pStylusData.get()));
    m_pStylus->SetVisible(false);
    m_pStylus->SetDepth(hv::Fixed(1));
    m_pStylus->SetAnchorHash(anim::kOrigin);
    // The middle of what the screen shows, which on the handheld is not the middle of
    // the title's virtual pixels.
    if (screen != nullptr) {
        hv::Rectangle shown;
        screen->GetVirtualPixelMapping(shown);
        hv::Vector2 const centre = shown.GetCenter();
        m_pStylus->SetPosition(hv::Vector3(hv::Screen::ToWholePixel(centre.x), hv::Screen::ToWholePixel(centre.y),
                                           m_pStylus->m_Position.z));
    } else {
        hv::AutomationPrintf("ActivityInvalidInputWindow: no screen to centre the reminder on");
    }
    m_pStylus->Hold(anim::kShow, 0, m_pStylus->GetHFlip(), m_pStylus->GetVFlip());
    m_Engine.AddAnimation(m_pStylus.get());
}

ActivityInvalidInputWindow::~ActivityInvalidInputWindow()
{
    // Steps may point at the pictures: they go first.
    m_Script.Empty();
    m_Engine.RemoveAnimation(m_pDPad.get());
    m_pDPad.reset();
    m_pDPadData.reset();
    m_Engine.RemoveAnimation(m_pStylus.get());
    m_pStylus.reset();
    m_pStylusData.reset();
}

void ActivityInvalidInputWindow::Update(uint32_t dt)
{
    // The script runs before the empty check, so the update that finishes its last step also
    // closes the window, and a window opened with nothing queued closes on its first update.
    m_Script.Update(dt);
    m_Engine.Update(dt);
    if (m_Script.IsEmpty()) {
        if (hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(this);
        else
            Close();
    }
}

void ActivityInvalidInputWindow::Draw()
{
    m_Engine.Draw();
}

void ActivityInvalidInputWindow::ForEachPausedCategory(void (*action)(uint32_t category))
{
    // 0 and 12 play on; 8 is the reminder's voice.
    for (uint32_t c = 1; c <= 11; ++c)
        if (c != kVoiceCategory)
            action(c);
}

void ActivityInvalidInputWindow::Open()
{
    hv::Window::Open();
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    if (sounds == nullptr)
        return;
    hv::StreamingSound* music = sounds->GetBackgroundMusic();
    // Only music that is playing and not yet paused is paused, which Close mirrors by resuming
    // only paused music.
    if (music != nullptr && music->IsPlaying() && !music->IsPaused())
        music->Pause();
    ForEachPausedCategory([](uint32_t c) { hv::SoundManager::sm_pInstance->Pause(c); });
}

void ActivityInvalidInputWindow::Close()
{
    hv::Window::Close();
    m_Script.Empty();
    m_FirstVoice.Stop();
    m_SecondVoice.Stop();
    // Clearing the flag here is what lets the next wrong input act again.
    m_bRequested = false;
    if (hvfw::SceneManager::sm_pInstance != nullptr)
        hvfw::SceneManager::sm_pInstance->ResumeScene();
    if (m_pDPad)
        m_pDPad->SetVisible(false);
    if (m_pStylus)
        m_pStylus->SetVisible(false);
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    if (sounds == nullptr)
        return;
    hv::StreamingSound* music = sounds->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying() && music->IsPaused())
        music->Resume();
    ForEachPausedCategory([](uint32_t c) { hv::SoundManager::sm_pInstance->Resume(c); });
}

bool ActivityInvalidInputWindow::BeginRequest(uint8_t& toggle)
{
    // A request is dropped without touching the toggle if steps remain or if a request has acted
    // since the last close.
    if (!m_Script.IsEmpty() || m_bRequested)
        return false;
    m_bRequested = true;
    // Each input has its own toggle, flipped on every request that gets this far. The first
    // request flips 0 to 1 and shows the reminder, the second flips it back to 0 and only clicks,
    // and the third shows the reminder again.
    toggle ^= 1;
    if (toggle == 0) {
        PlayDeadClick();
        return false;
    }
    return true;
}

void ActivityInvalidInputWindow::PlayDeadClick()
{
    if (hv::SoundManager::sm_pInstance == nullptr)
        return;
    // The manager plays its own copy; this one goes at once.
    hv::StreamingSound click(CommonSounds::kDeadClick, true);
    hv::SoundManager::sm_pInstance->Play(&click, eEffectCategory, true);
}

void ActivityInvalidInputWindow::QueueBlinks(hv::TileAnimation* picture, uint32_t on, uint32_t off)
{
    // Each blink queues 4 steps, so kBlinks of 4 makes 16 steps and 2000 ms of waiting at 250 ms
    // per wait.
    HoldStep::Function const hold = &hvfw::ClassFuncWithParam<hv::TileAnimation, uint32_t, &hv::TileAnimation::Hold>;
    for (uint32_t i = 0; i < kBlinks; ++i) {
        m_Script.AppendItem(new HoldStep(hold, picture, on));
        m_Script.AppendItem(new hvfw::WaitSeqItem(kBlinkMs));
        m_Script.AppendItem(new HoldStep(hold, picture, off));
        m_Script.AppendItem(new hvfw::WaitSeqItem(kBlinkMs));
    }
}

void ActivityInvalidInputWindow::DPadIsInvalid()
{
    if (!BeginRequest(m_uDPadToggle))
        return;
    // The voice step goes in first, so the blinks follow it in the script.
    m_Script.AppendItem(new hvfw::PlayMyStreamingSoundSeqItem(&m_FirstVoice, kVoiceCategory, "KVNA0666", true));
    if (m_pDPad)
        m_pDPad->SetVisible(false);
    if (!m_pStylus)
        return;
    // The stylus is made visible now and again by the step after the voice, ahead of the blinks
    // between Show and Blank.
    m_pStylus->SetVisible(true);
    m_Script.AppendItem(
        new hvfw::FunctionSeqItem(boost::bind(&hv::Animation::SetVisible, m_pStylus.get(), true), 0));
    QueueBlinks(m_pStylus.get(), anim::kShow, kBlank);
}

void ActivityInvalidInputWindow::StylusIsInvalid()
{
    if (!BeginRequest(m_uStylusToggle))
        return;
    // The d-pad is reset to Idle and hidden, and the stylus hidden, before anything queues, so
    // only the steps below show the d-pad.
    if (m_pDPad) {
        m_pDPad->Hold(anim::kIdle);
        m_pDPad->SetVisible(false);
    }
    if (m_pStylus)
        m_pStylus->SetVisible(false);
    m_Script.AppendItem(new hvfw::PlayMyStreamingSoundSeqItem(&m_SecondVoice, kVoiceCategory, "SLNA0003", true));
    if (!m_pDPad)
        return;
    ShowStep::Function const show = &hvfw::ClassFuncWithParam<hv::Animation, bool, &hv::Animation::SetVisible>;
    // A step shows the d-pad, it blinks between highlighted and plain Idle, and the last step
    // hides it again.
    m_Script.AppendItem(new ShowStep(show, static_cast<hv::Animation*>(m_pDPad.get()), true));
    QueueBlinks(m_pDPad.get(), anim::kIdleHighlight, anim::kIdle);
    m_Script.AppendItem(new ShowStep(show, static_cast<hv::Animation*>(m_pDPad.get()), false));
}

InputReminder* NewInputReminder()
{
    // The reminder interface's factory: callers get this window through the base type.
    return new ActivityInvalidInputWindow();
}

} // namespace game
