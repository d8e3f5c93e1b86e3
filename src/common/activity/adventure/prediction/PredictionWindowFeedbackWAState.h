#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWFEEDBACKWASTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWFEEDBACKWASTATE_H

#include <cstdint>

#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

namespace game {

// A wrong answer's feedback: its word and a request to try again; then the question again.
class PredictionWindowFeedbackWAState : public PredictionWindowState {
    HV_DECLARE_RTTI

public:
    PredictionWindowFeedbackWAState(hv::RTTIBase& owner, uint32_t id) : PredictionWindowState(owner, id) {}

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
    void LogLeaveIfNecessary() override;
    bool HandleInput() override;
};

} // namespace game

#endif
