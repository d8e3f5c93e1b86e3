/*
 * Waits for an answer. It keeps the base's tap judging, and a Hint press sends the window back to
 * kAskQuestion and returns true. With no window, the hint is refused.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowWaitForAnswerState.h"

#include "src/common/activity/adventure/prediction/PredictionWindow.h"

HV_DEFINE_RTTI(game::PredictionWindowWaitForAnswerState, "PredictionWindowWaitForAnswerState",
               game::PredictionWindowState)

namespace game {

void PredictionWindowWaitForAnswerState::OnEnter() {}

bool PredictionWindowWaitForAnswerState::OnHintPressed()
{
    PredictionWindow* window = GetWindow();
    if (window == nullptr)
        return false;
    window->SetState(PredictionWindow::kAskQuestion);
    return true;
}

void PredictionWindowWaitForAnswerState::LogLeaveIfNecessary()
{
    LogLeave();
}

} // namespace game
