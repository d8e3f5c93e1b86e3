/*
 * Builds the archery score board and scripts what it does once opened. The constructor sets the
 * score text and a hidden sparkle at the board's Score point; Open queues steps on the sequencer:
 * a lone wait mid-round, or at the end the spoken score, the band's fanfare with the music
 * silenced around it, a closing clip and a last wait. The volume and a down flag are kept between
 * the two fanfare steps, so Close and the destructor can raise music left silenced when the script
 * is cut short.
 */
#include "src/common/activity/minigames/a2/A2TallyScreen.h"

#include <cstdio>
#include <string>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/SceneManager.h"
#include "framework/app/Title.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/shared/ScoreReadOut.h"
#include "src/common/activity/shell/GameSceneManager.h"

HV_DEFINE_RTTI(game::A2TallyScreen, "A2TallyScreen", hv::Window)

namespace game {

namespace {

constexpr uint32_t kTallyBoardOrigin = hv::HashString("Origin");
constexpr uint32_t kTallyBoardScore = hv::HashString("Score");
constexpr uint32_t kTallyBoardIdle = hv::HashString("Idle");

// A score band: the first row whose upTo is at least the score picks the fanfare, the closing clip
// and whether the sparkle shows.
struct TallyBand {
    uint32_t upTo;
    char const* fanfare;
    char const* closing;
    bool sparkle;
};

// The last bound is UINT32_MAX, so the search always stops; a score of 150 passes 100 and lands on
// the second row, and exactly 200 still belongs to it.
TallyBand const kTallyBands[] = {
    {100, "SFX_ArchFanfareOne", "KVNAVS0093", false},
    {200, "SFX_ArchFanfareTwo", "KVNAVS0095", true},
    {500, "SFX_ArchFanfareThree", "KVNA0506", true},
    {UINT32_MAX, "SFX_ArchFanfareFour", "KVNA0507", true},
};

hv::StreamingSound* TallyMusic()
{
    return hv::SoundManager::sm_pInstance != nullptr ? hv::SoundManager::sm_pInstance->GetBackgroundMusic() : nullptr;
}

} // namespace

A2TallyScreen::A2TallyScreen(uint32_t score, bool final)
    : GameTallyScreen(score), m_bFinal(final ? 1 : 0), m_uMusicVolume(0), m_bMusicDown(0)
{
    hv::Vector3 const at = m_pBoard->GetPoint(kTallyBoardScore, -1, hv::TileAnimation::CurrentSequence);
    m_pSparkleData.reset(new hv::TileAnimData("A2_Sparkle", false, false));
    m_pSparkle.reset(new hv::TileAnimation(m_pSparkleData.get()));
    m_pSparkle->SetAnchor(kTallyBoardOrigin);
    m_pSparkle->SetPosition(hv::Vector3(at.x, at.y, hv::Fixed(10)));
    // The sparkle waits on its first Idle frame, hidden, until Open picks a band that shows it.
    m_pSparkle->Hold(kTallyBoardIdle, 0, m_pSparkle->GetHFlip(), m_pSparkle->GetVFlip());
    m_pSparkle->SetVisible(false);

    // A shadow style for the line, though it is drawn without one.
    m_TextProps.m_ShadowColor = hv::Vector3();
    m_TextProps.m_ShadowAlpha = hv::Fixed::FromRaw(0xC000);
    m_TextProps.m_ShadowOffsetX = 1;
    m_TextProps.m_ShadowOffsetY = 1;
    SetScore(score);
    m_Engine.AddAnimation(m_pBoard.get());
    m_Engine.AddAnimation(&m_Text);
    m_Engine.AddAnimation(m_pSparkle.get());
}

A2TallyScreen::~A2TallyScreen()
{
    if (GetWindowState() != eClosed && GetWindowState() != 3 && hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(this);
    // A window never opened through the manager still gives the music back.
    RestoreMusic();
    // Emptying the sequencer first drops steps that still point at this window; the sparkle
    // animation goes before the data it was built from.
    m_Sequencer.Empty();
    m_Engine.RemoveAnimation(m_pSparkle.get());
    m_pSparkle.reset();
    m_pSparkleData.reset();
}

void A2TallyScreen::Open()
{
    hv::Window::Open();
    if (m_bFinal == 0) {
        m_Sequencer.AppendItem(new hvfw::WaitSeqItem(kMidRoundMs));
        return;
    }
    // The score goes to the shell only when the scene manager is a GameSceneManager.
    if (GameSceneManager* scenes = dynamic_cast<GameSceneManager*>(hvfw::SceneManager::sm_pInstance))
        scenes->SetActivityScore(m_uScore);
    QueueClip("KVNAVS0099");
    for (std::string const& clip : ScoreReadOut(m_uScore, hvfw::Title::GetLocale()))
        QueueClip(clip.c_str());
    // A zero score skips the fanfare, the closing clip and the sparkle.
    if (m_uScore != 0) {
        TallyBand const* band = &kTallyBands[0];
        while (m_uScore > band->upTo)
            ++band;
        hv::StreamingSound* music = TallyMusic();
        // The volume is read once here and handed to both steps; with no music it is 0.
        uint32_t const volume = music != nullptr ? music->GetVolume() : 0;
        typedef hvfw::ClassFuncSeqItemWithParam<uint32_t> TallyVolumeStep;
        m_Sequencer.AppendItem(new TallyVolumeStep(
            &hvfw::ClassFuncWithParam<A2TallyScreen, uint32_t, &A2TallyScreen::LowerMusic>, this, volume));
        QueueClip(band->fanfare);
        m_Sequencer.AppendItem(new TallyVolumeStep(
            &hvfw::ClassFuncWithParam<A2TallyScreen, uint32_t, &A2TallyScreen::RaiseMusic>, this, volume));
        QueueClip(band->closing);
        if (band->sparkle) {
            // The sparkle starts at once, not when the fanfare step runs.
            m_pSparkle->Play(kTallyBoardIdle, 0);
            m_pSparkle->SetVisible(true);
        }
    }
    m_Sequencer.AppendItem(new hvfw::WaitSeqItem(kClosingWaitMs));
}

void A2TallyScreen::LowerMusic(uint32_t volume)
{
    m_uMusicVolume = volume;
    m_bMusicDown = 1;
    if (hv::StreamingSound* music = TallyMusic())
        music->SetVolume(0);
}

void A2TallyScreen::RaiseMusic(uint32_t volume)
{
    m_bMusicDown = 0;
    if (hv::StreamingSound* music = TallyMusic())
        music->SetVolume(volume);
}

void A2TallyScreen::RestoreMusic()
{
    // The flag makes this run at most once after a lowering, so Close followed by the destructor
    // raises the music once.
    if (m_bMusicDown != 0)
        RaiseMusic(m_uMusicVolume);
}

void A2TallyScreen::Close()
{
    GameTallyScreen::Close();
    RestoreMusic();
}

void A2TallyScreen::Update(uint32_t dt)
{
    GameTallyScreen::Update(dt);
    m_pSparkle->Update(dt);
}

void A2TallyScreen::SetScore(uint32_t score)
{
    char text[20];
    // Twenty bytes hold any int's digits and sign.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(score));
    ShowText(text);
}

} // namespace game
