/*
 * Runs the opening step. On entry it writes the activity's enter record, loads the window's
 * pictures, places the panel below the screen and tweens m_rHudY up to the slide's centre height.
 * Each update advances the tween and moves the panel to the tweened height at the HUD's current x.
 * Completion switches the window to kAskQuestion, and leaving detaches the listener.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowOpeningState.h"

#include "engine/animation/TileAnimation.h"
#include "framework/curriculum/EnterData.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"

HV_DEFINE_RTTI(game::PredictionWindowOpeningState, "PredictionWindowOpeningState", game::PredictionWindowState)

namespace game {

namespace {

const int32_t kPwOpenMs = 750;

} // namespace

void PredictionWindowOpeningState::OnEnter()
{
    PredictionWindow* window = GetWindow();
    hvfw::EnterData data = {0, 0, "1", "", "1.1"};
    // The enter record is written even when there is no window; in that case no tween is ever set
    // up.
    if (hvfw::Logger* logger = hvfw::Logger::sm_pInstance)
        logger->LogEnter("Activity", data);
    m_bTweenDone = false;
    if (window == nullptr)
        return;
    window->LoadAnims();
    PredictionWindow::Slide const slide = window->GetSlide();
    hv::Fixed const below = slide.screenH + slide.halfPanel;
    window->PlacePanel(slide.centreX, below);
    m_tweener.addListener(this);
    // The tween's start value matches the placed panel, so the first frame does not jump; for
    // example, screenH 240 and halfPanel 60 start it at 300.
    m_rHudY = below;
    m_tweenParam = hvfw::TweenerParam();
    m_tweenParam.AddProperty(&m_rHudY, slide.centreY);
    m_tweenParam.m_Properties.back().m_rStart = m_rHudY;
    m_tweenParam.m_rDuration = hv::Fixed(kPwOpenMs);
    m_tweenParam.m_uEase = 1;
    m_tweener.addTween(m_tweenParam);
}

void PredictionWindowOpeningState::OnExit()
{
    m_tweener.removeListener(this);
}

void PredictionWindowOpeningState::OnUpdate(uint32_t dt)
{
    m_tweener.Update(dt);
    if (m_bTweenDone)
        return;
    PredictionWindow* window = GetWindow();
    if (window != nullptr && window->m_pHud != nullptr)
        window->PlacePanel(window->m_pHud->GetPosition().x, m_rHudY);
}

// This switches to kAskQuestion without setting m_bTweenDone, so the skip in OnUpdate relies on
// the state change.
void PredictionWindowOpeningState::onComplete(hvfw::TweenerParam&)
{
    if (PredictionWindow* window = GetWindow())
        window->SetState(PredictionWindow::kAskQuestion);
}

void PredictionWindowOpeningState::LogLeaveIfNecessary()
{
    LogLeave();
}

bool PredictionWindowOpeningState::HandleInput()
{
    return true;
}

} // namespace game
