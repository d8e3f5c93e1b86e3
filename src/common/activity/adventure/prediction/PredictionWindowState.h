#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWSTATE_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWSTATE_H

#include <cstdint>

#include "engine/agents/StateBase.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/shell/PredictionHomeFlag.h"

namespace game {

class PredictionWindow;

// Base of the prediction window's states. ms_bHomeHack, the Home flag, is the shell's
// (PredictionHomeFlag): the title's Home handling sets it and the exit prompt clears it.
class PredictionWindowState : public hv::StateBase, public PredictionHomeFlag {
    HV_DECLARE_RTTI

public:
    PredictionWindowState(hv::RTTIBase& owner, uint32_t id);
    ~PredictionWindowState() override;

    // Base: false (the hint is not taken).
    virtual bool OnHintPressed();
    // For a window destroyed in this state. Base: nothing.
    virtual void LogLeaveIfNecessary();
    // Base: the tap handling of the asking states; true (the input is taken).
    virtual bool HandleInput();
    // The "Activity" scope's exit record.
    void LogLeave();

    PredictionWindow* GetWindow() const;

    bool m_bHomePressed;
    hvfw::Sequencer m_sequencer;
};

} // namespace game

#endif
