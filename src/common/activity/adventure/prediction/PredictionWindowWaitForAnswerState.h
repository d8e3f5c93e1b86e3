#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWWAITFORANSWERSTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWWAITFORANSWERSTATE_H

#include <cstdint>

#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

namespace game {

// Waits for a tap on a picture or a Hint press; no time-out.
class PredictionWindowWaitForAnswerState : public PredictionWindowState {
    HV_DECLARE_RTTI

public:
    PredictionWindowWaitForAnswerState(hv::RTTIBase& owner, uint32_t id) : PredictionWindowState(owner, id) {}

    void OnEnter() override;
    bool OnHintPressed() override;
    void LogLeaveIfNecessary() override;
};

} // namespace game

#endif
