#ifndef GAME_ADVENTURE_SATCHEL_INVENTORYSTATE_H
#define GAME_ADVENTURE_SATCHEL_INVENTORYSTATE_H

#include <cstdint>

#include "engine/agents/StateBase.h"
#include "engine/core/Vector2.h"

namespace game {

class Inventory;

// Base of an inventory's states: each draws and drives the on-screen part and
// decides whether the frame's touch is the inventory's.
class InventoryState : public hv::StateBase {
    HV_DECLARE_RTTI

    InventoryState(Inventory& inventory, uint32_t id);
    ~InventoryState() override;

    void OnUpdate(uint32_t dt) override;
    // True when the state took the current touch.
    virtual bool HandleInput();

protected:
    // The frame's first touch, as the states read it.
    struct Touch {
        bool present = false;
        bool down = false;
        bool pressed = false;
        bool released = false;
        hv::Vector2 at;
    };
    static Touch ReadTouch();
};

} // namespace game

#endif
