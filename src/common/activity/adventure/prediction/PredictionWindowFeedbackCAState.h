/*
 * Declares the correct-answer state, which keeps no fields of its own and drives its clips through
 * the base's m_sequencer; its HandleInput override swallows taps so the base's tap judging never
 * runs here.
 */
#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWFEEDBACKCASTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWFEEDBACKCASTATE_H

#include <cstdint>

#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

namespace game {

// The correct answer's feedback; then the window closes.
class PredictionWindowFeedbackCAState : public PredictionWindowState {
    HV_DECLARE_RTTI

public:
    PredictionWindowFeedbackCAState(hv::RTTIBase& owner, uint32_t id) : PredictionWindowState(owner, id) {}

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
    void LogLeaveIfNecessary() override;
    bool HandleInput() override;
};

} // namespace game

#endif
