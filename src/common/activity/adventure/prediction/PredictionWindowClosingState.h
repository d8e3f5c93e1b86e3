#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWCLOSINGSTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWCLOSINGSTATE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "framework/sequencer/Tweener.h"
#include "framework/sequencer/TweenerListener.h"
#include "framework/sequencer/TweenerParam.h"
#include "src/common/activity/adventure/prediction/PredictionWindowState.h"

namespace game {

// Writes the activity's exit record, records the answer for the zone's badge and slides
// the panel out below the screen over 750 ms; leaving it tells the listeners.
class PredictionWindowClosingState : public PredictionWindowState, public hvfw::TweenerListener {
    HV_DECLARE_RTTI

public:
    PredictionWindowClosingState(hv::RTTIBase& owner, uint32_t id)
        : PredictionWindowState(owner, id), m_rHudY(), m_tweener(), m_tweenParam(), m_bTweenDone(false), m_bLeaveLogged(false)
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
    bool m_bLeaveLogged;
};

} // namespace game

#endif
