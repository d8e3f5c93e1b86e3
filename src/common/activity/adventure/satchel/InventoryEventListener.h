#ifndef GAME_ADVENTURE_SATCHEL_INVENTORYEVENTLISTENER_H
#define GAME_ADVENTURE_SATCHEL_INVENTORYEVENTLISTENER_H

#include <cstdint>

#include "engine/core/EventListener.h"
#include "engine/core/Vector2.h"

namespace game {

class Inventory;
class InventoryItem;

// Base of an inventory's listeners. The adventure inventories deliver their events
// through the handlers AdventureInventoryEventListener adds; these stay unused.
class InventoryEventListener : public hv::EventListener<Inventory> {
public:
    InventoryEventListener() = default;
    void OnEventOccurred(Inventory* /*source*/, hv::EventData const* /*data*/) override {}
    virtual ~InventoryEventListener() = default;
    virtual void OnItemDropped(InventoryItem& /*item*/, hv::Vector2 /*at*/, uint32_t /*word*/) {}
    virtual void OnItemPickedUp(InventoryItem& /*item*/, uint32_t /*word*/) {}
};

} // namespace game

#endif
