#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWOPENINGSTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWOPENINGSTATE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "framework/sequencer/Tweener.h"
#include "framework/sequencer/TweenerListener.h"
#include "framework/sequencer/TweenerParam.h"
#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

namespace game {

// Writes the activity's start record, shows the panel and its pictures and slides them up
// from below the screen to its middle over 750 ms.
class PredictionWindowOpeningState : public PredictionWindowState, public hvfw::TweenerListener {
    HV_DECLARE_RTTI

public:
    PredictionWindowOpeningState(hv::RTTIBase& owner, uint32_t id)
        : PredictionWindowState(owner, id), m_rHudY(), m_tweener(), m_tweenParam(), m_bTweenDone(false)
    {
    }

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(uint32_t dt) override;
    void LogLeaveIfNecessary() override;
    bool HandleInput() override;
    void onComplete(hvfw::TweenerParam& param) override;

    hv::Fixed m_rHudY;
    hvfw::Tweener m_tweener;
    hvfw::TweenerParam m_tweenParam;
    bool m_bTweenDone;
};

} // namespace game

#endif
