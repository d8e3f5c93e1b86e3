#ifndef GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYVISIBLESTATE_H
#define GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYVISIBLESTATE_H

#include "src/common/activity/adventure/satchel/SatchelInventoryState.h"

namespace game {

// Open: a press on an item picks it up; the close button closes the satchel.
class SatchelInventoryVisibleState : public SatchelInventoryState {
    HV_DECLARE_RTTI

    SatchelInventoryVisibleState(SatchelInventory& satchel, uint32_t id);
    ~SatchelInventoryVisibleState() override;

    void OnEnter() override;
    bool HandleInput() override;
};

} // namespace game

#endif
