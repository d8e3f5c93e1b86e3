/*
 * Unloads the panel and pictures on entering and takes no input, so the window's HandleInput
 * reports false while closed.
 */
#include "src/common/activity/adventure/prediction/PredictionWindowClosedState.h"

#include "src/common/activity/adventure/prediction/PredictionWindow.h"

HV_DEFINE_RTTI(game::PredictionWindowClosedState, "PredictionWindowClosedState", game::PredictionWindowState)

namespace game {

void PredictionWindowClosedState::OnEnter()
{
    if (PredictionWindow* window = GetWindow())
        window->UnloadAnims();
}

bool PredictionWindowClosedState::HandleInput()
{
    return false;
}

} // namespace game
