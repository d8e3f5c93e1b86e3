#ifndef GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYSTATE_H
#define GAME_ADVENTURE_SATCHEL_SATCHELINVENTORYSTATE_H

#include <cstdint>

#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/satchel/InventoryState.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {
class Button;
}

namespace game {

class CounterHUD;
class SatchelInventory;

// Base of the satchel's five states, with the look-ups they share. Every state reads
// the first touch of the primary screen.
class SatchelInventoryState : public InventoryState {
    HV_DECLARE_RTTI

    SatchelInventoryState(SatchelInventory& satchel, uint32_t id);
    ~SatchelInventoryState() override;

    void OnUpdate(uint32_t dt) override;
    bool HandleInput() override;

    hv::TileAnimation* GetHighlight(int k) const;
    CounterHUD* GetRuneCounter() const;
    hvfw::Button* GetJournalButton() const;
    hvfw::Button* GetTopButton() const;
    hvfw::Button* GetBottomButton() const;
    hv::TileAnimation* GetBackgroundTileAnim() const;
    hv::TileAnimation* GetPointRef() const;
    bool IsPointOnHud(hv::Vector2 p) const;
    bool IsPointOnSlot(hv::Vector2 p, unsigned short k) const;

protected:
    SatchelInventory& Satchel() const;
    // The start Hidden, Visible and the rolls share: a touch that is pressed or down,
    // on the satchel.
    bool TouchIsOnSatchel(Touch const& touch) const;

private:
    SatchelInventory& m_rSatchel;
};

} // namespace game

#endif
