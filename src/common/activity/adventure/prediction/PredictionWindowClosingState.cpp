/*
 * Runs the prediction window's closing step. On entry it writes the exit record once and records
 * the answer for the current zone's badge. It then tweens m_rHudY from the panel's present height
 * to below the screen. Each update advances the tween and places the panel at the tweened height.
 * Completion switches the window to kClosed and stops further placement, and leaving has the
 * window emit its completed question.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowClosingState.h"

#include "engine/animation/TileAnimation.h"
#include "src/common/activity/adventure/prediction/CurrentAdventureZone.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"

HV_DEFINE_RTTI(game::PredictionWindowClosingState, "PredictionWindowClosingState", game::PredictionWindowState)

namespace game {

namespace {

const int32_t kPwCloseMs = 750;

} // namespace

void PredictionWindowClosingState::OnEnter()
{
    // The flag is cleared before LogLeave, so the reason written here comes only from a Home touch
    // or from a Home press on a small screen.
    ms_bHomeHack = 0;
    LogLeave();
    // LogLeaveIfNecessary checks this flag, so destroying the window while it is closing does not
    // write a second exit record.
    m_bLeaveLogged = true;
    PredictionWindow* window = GetWindow();
    if (window == nullptr)
        return;

    uint32_t zone = 0;
    // The badge is recorded only when CurrentAdventureZone reports a zone and fills it in.
    if (CurrentAdventureZone(zone))
        PredictionData::SetPredictionOKForBadge(zone, window->m_question.m_name);

    m_bTweenDone = false;
    PredictionWindow::Slide const slide = window->GetSlide();
    // The slide starts where the panel stands, so it never jumps.
    m_rHudY = window->m_pHud != nullptr ? window->m_pHud->GetPosition().y : slide.centreY;
    m_tweener.addListener(this);
    m_tweenParam = hvfw::TweenerParam();
    // The end value is half a panel beyond the screen height; for example, screenH 240 and
    // halfPanel 60 give an end of 300.
    m_tweenParam.AddProperty(&m_rHudY, slide.screenH + slide.halfPanel);
    m_tweenParam.m_Properties.back().m_rStart = m_rHudY;
    m_tweenParam.m_rDuration = hv::Fixed(kPwCloseMs);
    m_tweener.addTween(m_tweenParam);
}

void PredictionWindowClosingState::OnExit()
{
    m_tweener.removeListener(this);
    if (PredictionWindow* window = GetWindow())
        window->EmitCompletedQuestion();
}

void PredictionWindowClosingState::OnUpdate(uint32_t dt)
{
    m_tweener.Update(dt);
    if (m_bTweenDone)
        return;
    PredictionWindow* window = GetWindow();
    if (window != nullptr && window->m_pHud != nullptr)
        window->PlacePanel(window->m_pHud->GetPosition().x, m_rHudY);
}

void PredictionWindowClosingState::onComplete(hvfw::TweenerParam&)
{
    if (PredictionWindow* window = GetWindow())
        window->SetState(PredictionWindow::kClosed);
    // This is set after the state switch, so the OnUpdate whose tween Update fired this returns
    // before PlacePanel.
    m_bTweenDone = true;
}

void PredictionWindowClosingState::LogLeaveIfNecessary()
{
    if (!m_bLeaveLogged)
        LogLeave();
}

bool PredictionWindowClosingState::HandleInput()
{
    return true;
}

} // namespace game
