#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWASKQUESTIONSTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWASKQUESTIONSTATE_H

#include <cstdint>

#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

namespace game {

// Speaks the question, then each answer still shown while its picture is highlighted;
// a tap is judged at once.
class PredictionWindowAskQuestionState : public PredictionWindowState {
    HV_DECLARE_RTTI

public:
    PredictionWindowAskQuestionState(hv::RTTIBase& owner, uint32_t id) : PredictionWindowState(owner, id) {}

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
    void LogLeaveIfNecessary() override;
};

} // namespace game

#endif
