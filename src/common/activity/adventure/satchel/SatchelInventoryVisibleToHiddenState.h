#ifndef GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYVISIBLETOHIDDENSTATE_H
#define GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYVISIBLETOHIDDENSTATE_H

#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/TweenerListener.h"
#include "src/common/activity/adventure/satchel/SatchelInventoryState.h"

namespace game {

// Closing: the art rolls up ("RollUp"), then the satchel is closed.
// Touches on the satchel are taken and ignored meanwhile. Left before the roll ends,
// the state drops what its script had left: run at the next entry, those steps would
// switch the satchel on their own.
class SatchelInventoryVisibleToHiddenState : public SatchelInventoryState, public hvfw::TweenerListener {
    HV_DECLARE_RTTI

    SatchelInventoryVisibleToHiddenState(SatchelInventory& satchel, uint32_t id);
    ~SatchelInventoryVisibleToHiddenState() override;

    void OnEnter() override;
    void OnExit() override;
    // The roll script, then buttons and items to the art's new frame.
    void OnUpdate(uint32_t dt) override;
    bool HandleInput() override;

private:
    hvfw::Sequencer m_Sequencer;
};

} // namespace game

#endif
