#ifndef GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYHIDDENSTATE_H
#define GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYHIDDENSTATE_H

#include "src/common/activity/adventure/satchel/SatchelInventoryState.h"

namespace game {

// Closed: only the open button shows; a tap on it opens the satchel.
class SatchelInventoryHiddenState : public SatchelInventoryState {
    HV_DECLARE_RTTI

    SatchelInventoryHiddenState(SatchelInventory& satchel, uint32_t id);
    ~SatchelInventoryHiddenState() override;

    void OnEnter() override;
    bool HandleInput() override;
};

} // namespace game

#endif
