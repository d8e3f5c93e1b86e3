// The riding scene's side toward the child: the stylus and the jump button, the hint
// button, the time and score texts, the stylus hint and the tally hand-over.
#include <cstdio>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/WindowManager.h"
#include "framework/ui/Button.h"
#include "src/common/activity/minigames/a1/A1Scene.h"
#include "src/common/activity/minigames/a1/A1TallyScreen.h"

namespace game {

namespace {

// The button state shown when the press lands on the jump button.
char const* const kRideTrigger = "Trigger";
constexpr uint32_t kRideTap = hv::HashString("Tap");
// How long a press must last, on the round clock, before the jump is lengthened.
constexpr uint32_t kRideHoldToExtendMs = 200;

} // namespace

// Jumps only from the ground after the run has begun. In the ride and the hint, the runner must
// also be idle and able to jump. The press time is stored only then, for StylusHeld.
void A1Scene::StylusDown(hv::Vector2 pos)
{
    GameActivityScene::StylusDown(pos);
    if (m_Bear.m_eState != A1Bear::eIdle || m_Bear.m_bHasStartedRunning == 0)
        return;
    uint32_t const state = m_QuestionManager.GetState();
    bool const demonstration = state == hvfw::QuestionManager::eInstruction;
    bool const riding = state == hvfw::QuestionManager::eWaitForAnswer || state == hvfw::QuestionManager::ePlayHint;
    if (!demonstration && !riding)
        return;
    if (riding && (m_Bear.m_bIdle == 0 || m_Bear.m_bCanJump == 0))
        return;
    // A press anywhere jumps; the button only shows it when it was touched.
    if (m_pJumpButton != nullptr && m_pJumpButton->HitTest(pos, true, true))
        m_pJumpButton->SetState(kRideTrigger);
    m_Bear.SetState(A1Bear::eJump);
    if (riding)
        m_uJumpPressTime = m_GameTimer.m_uElapsedMs;
}

// Lengthens a ride jump once, after the press has lasted the hold time while the runner is jumping
// or in the air.
void A1Scene::StylusHeld(hv::Vector2 /*pos*/)
{
    if (m_bJumpExtended != 0 || m_QuestionManager.GetState() != hvfw::QuestionManager::eWaitForAnswer)
        return;
    if (m_Bear.m_eState != A1Bear::eJump && m_Bear.m_eState != A1Bear::eInAir)
        return;
    if (m_GameTimer.m_uElapsedMs - m_uJumpPressTime >= kRideHoldToExtendMs) {
        m_Bear.ExtendJump();
        m_bJumpExtended = 1;
    }
}

// Every lift re-enables the button, whether or not it was pressed.
void A1Scene::StylusUp(hv::Vector2 pos)
{
    GameActivityScene::StylusUp(pos);
    ReleaseJumpButton();
}

void A1Scene::ReleaseJumpButton()
{
    if (m_pJumpButton != nullptr)
        m_pJumpButton->Enable();
}

// During the ride, a hint moves the round to its hint state; in other states only the base
// behaviour runs.
void A1Scene::PressedHint()
{
    GameActivityScene::PressedHint();
    if (m_QuestionManager.GetState() == hvfw::QuestionManager::eWaitForAnswer)
        m_QuestionManager.SeqState(hvfw::QuestionManager::ePlayHint);
}

// For example, 125000 ms gives " 2:05"; the minutes keep counting past 59.
void A1Scene::FormatTimer(uint32_t ms, char (&text)[kTextBuffer])
{
    std::snprintf(text, kTextBuffer, "%2d:%02d", static_cast<int>(ms / 60000), static_cast<int>((ms / 1000) % 60));
}

void A1Scene::DrawTimer()
{
    // In story mode nothing is drawn, so the text keeps its last contents.
    if (m_bStoryMode != 0)
        return;
    FormatTimer(m_PlayTimer.m_uElapsedMs, m_acTimerText);
    m_TimerText.Clear();
    m_TimerText.DrawText(m_acTimerText, m_pTimerFont, hv::Fixed(0), hv::Fixed(0), m_TextProperties);
}

void A1Scene::DrawScore(int score)
{
    if (m_bStoryMode != 0)
        return;
    std::snprintf(m_acScoreText, sizeof m_acScoreText, "%d", score);
    m_ScoreText.Clear();
    m_ScoreText.DrawText(m_acScoreText, m_pScoreFont, hv::Fixed(0), hv::Fixed(0), m_TextProperties);
}

void A1Scene::PlayStylusTap()
{
    hv::TileAnimation* stylus = GetStylusAnimation();
    if (stylus == nullptr || m_pJumpButton == nullptr)
        return;
    hv::Vector3 const at = m_pJumpButton->GetPosition();
    // The stylus is set at an offset of (-24, -16) from the button and mirrored.
    stylus->SetPosition(hv::Vector2(at.x - hv::Fixed(24), at.y - hv::Fixed(16)));
    stylus->SetHFlip(true);
    stylus->SetVisible(true);
    stylus->Play(kRideTap, 0);
}

void A1Scene::HideStylus()
{
    if (hv::TileAnimation* stylus = GetStylusAnimation())
        stylus->SetVisible(false);
}

void A1Scene::ShowTallyScreen()
{
    // Made once: later calls keep the first screen with the score and time it was built with.
    if (m_pTallyScreen != nullptr)
        return;
    m_pTallyScreen = new A1TallyScreen(static_cast<uint32_t>(m_QuestionManager.GetPoints()),
                                       m_PlayTimer.m_uElapsedMs, m_bNewBestTime != 0);
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(m_pTallyScreen, false);
}

bool A1Scene::TallyScreenIsClosed()
{
    // With no tally built, it also counts as closed.
    return m_pTallyScreen == nullptr || m_pTallyScreen->GetWindowState() == hv::Window::eClosed;
}

void A1Scene::ResetHTPFlags()
{
    // The demonstration starts as if hit, so nothing counts as jumped until the next obstacle is
    // sent and clears this.
    m_bHTPObstacleHit = 1;
    m_bUserCompletedJumpOverObstacle = 0;
    m_bUserJumpOverObstacle = 0;
    m_bUserCollectBonus = 0;
}

} // namespace game
