#ifndef GAME_SHELL_PREDICTIONWINDOWSTATE_H
#define GAME_SHELL_PREDICTIONWINDOWSTATE_H

#include <cstdint>

#include "engine/agents/StateBase.h"
#include "framework/sequencer/Sequencer.h"

namespace game {

class PredictionWindow;

// Base of the prediction window's states. The title's Home handling and the exit
// prompt share ms_bHomeHack with them: set whenever Home is pressed, cleared by the
// prompt's "No"; the window's activity-exit record reports Home while it is set.
//
// Declared here for that flag; the class is defined with the window and its states
// (src/common/activity/adventure/prediction/PredictionWindowState.cpp), as its tap
// handling and leave record need the window itself.
class PredictionWindowState : public hv::StateBase {
    HV_DECLARE_RTTI

public:
    static uint8_t ms_bHomeHack;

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
