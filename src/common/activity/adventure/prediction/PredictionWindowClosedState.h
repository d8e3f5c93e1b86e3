#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWCLOSEDSTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWCLOSEDSTATE_H

#include <cstdint>

#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

namespace game {

// The window is closed: nothing shown, no input taken.
class PredictionWindowClosedState : public PredictionWindowState {
    HV_DECLARE_RTTI

public:
    PredictionWindowClosedState(hv::RTTIBase& owner, uint32_t id) : PredictionWindowState(owner, id) {}

    void OnEnter() override;
    bool HandleInput() override;
};

} // namespace game

#endif
