#ifndef GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORYSTATE_H
#define GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORYSTATE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/sequencer/Tweener.h"
#include "framework/sequencer/TweenerListener.h"
#include "framework/sequencer/TweenerParam.h"
#include "src/common/activity/adventure/satchel/InventoryState.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {
class Button;
}

namespace game {

class AdventureInventory;
class AdventureInventoryItem;

// Base of the five-slot strip's states, with the look-ups they share. Every state
// reads the first touch of the primary screen.
class AdventureInventoryState : public InventoryState {
    HV_DECLARE_RTTI

    AdventureInventoryState(AdventureInventory& inventory, uint32_t id);
    ~AdventureInventoryState() override;

    void OnUpdate(uint32_t dt) override;
    bool HandleInput() override;

    hv::TileAnimation* GetPointRef() const;
    hv::TileAnimation* GetBackgroundTileAnim() const;
    hvfw::Button* GetTopButton() const;
    hvfw::Button* GetBottomButton() const;
    hvfw::Button* GetJournalButton() const;
    bool IsPointOnHud(hv::Vector2 p) const;
    bool IsPointOnSlot(hv::Vector2 p, unsigned short k) const;

protected:
    // The owner, found through its type record; null for an owner of another kind.
    AdventureInventory* Strip() const;
    // The two resting states: the strip on sequence seq with its point pointName on
    // the bottom centre of the screen.
    void Rest(uint32_t seq, char const* pointName);
};

class AdventureInventoryHiddenState : public AdventureInventoryState {
    HV_DECLARE_RTTI

    AdventureInventoryHiddenState(AdventureInventory& inventory, uint32_t id);
    ~AdventureInventoryHiddenState() override;

    void OnEnter() override;
    bool HandleInput() override;
};

class AdventureInventoryVisibleState : public AdventureInventoryState {
    HV_DECLARE_RTTI

    AdventureInventoryVisibleState(AdventureInventory& inventory, uint32_t id);
    ~AdventureInventoryVisibleState() override;

    void OnEnter() override;
    bool HandleInput() override;
};

// The strip's y slides to where pointName rests on the bottom centre of the screen;
// items, arrows and highlights follow it every frame. Left before the slide ends, the
// slide is dropped. The shared part of the two sliding states (no type record of its own).
class AdventureInventorySlideState : public AdventureInventoryState, public hvfw::TweenerListener {
public:
    AdventureInventorySlideState(AdventureInventory& inventory, uint32_t id, bool opening);
    ~AdventureInventorySlideState() override;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(uint32_t dt) override;
    bool HandleInput() override;
    void onComplete(hvfw::TweenerParam& param) override;

    hv::Fixed GetTweenedValue() const { return m_rValue; }
    bool IsFinished() const { return m_bFinished; }
    int32_t GetRunningTweens() const { return m_Tweener.GetRunningCount(); }

private:
    bool m_bOpening;
    hvfw::Tweener m_Tweener;
    hvfw::TweenerParam m_Param;
    hv::Fixed m_rValue;
    bool m_bFinished;
};

class AdventureInventoryHiddenToVisibleState : public AdventureInventorySlideState {
    HV_DECLARE_RTTI

    AdventureInventoryHiddenToVisibleState(AdventureInventory& inventory, uint32_t id);
    ~AdventureInventoryHiddenToVisibleState() override;
};

class AdventureInventoryVisibleToHiddenState : public AdventureInventorySlideState {
    HV_DECLARE_RTTI

    AdventureInventoryVisibleToHiddenState(AdventureInventory& inventory, uint32_t id);
    ~AdventureInventoryVisibleToHiddenState() override;
};

// An item follows the stylus until it is released: on a slot it swaps there, on the
// strip it goes home, elsewhere it is dropped into the world. A touch that vanishes
// without a release keeps the item held. However the state is left, the item is put
// back to rest in its slot.
class AdventureInventoryHoldingItemState : public AdventureInventoryState {
    HV_DECLARE_RTTI

    AdventureInventoryHoldingItemState(AdventureInventory& inventory, uint32_t id);
    ~AdventureInventoryHoldingItemState() override;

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
