#ifndef GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYHOLDINGITEMSTATE_H
#define GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYHOLDINGITEMSTATE_H

#include "src/common/activity/adventure/satchel/SatchelInventoryState.h"

namespace game {

class AdventureInventoryItem;

// An item follows the finger; let go on a slot it moves there (or swaps), on the
// satchel it goes back, anywhere else it is dropped into the world. However the state
// is left, the item is put back to rest in its slot.
class SatchelInventoryHoldingItemState : public SatchelInventoryState {
    HV_DECLARE_RTTI

    SatchelInventoryHoldingItemState(SatchelInventory& satchel, uint32_t id);
    ~SatchelInventoryHoldingItemState() override;

    void OnEnter() override;
    void OnExit() override;
    bool HandleInput() override;

    // The item of the lowest slot that is "Held"; left as it was when none is.
    void FindHeldItem();
    AdventureInventoryItem* GetHeldItem() const { return m_pHeld; }

private:
    AdventureInventoryItem* m_pHeld;
};

} // namespace game

#endif
