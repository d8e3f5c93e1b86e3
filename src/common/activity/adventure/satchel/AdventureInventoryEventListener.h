#ifndef GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORYEVENTLISTENER_H
#define GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORYEVENTLISTENER_H

#include <cstdint>

#include "src/common/activity/adventure/satchel/InventoryEventListener.h"

namespace game {

class AdventureInventory;
class AdventureInventoryItem;

// What the adventure hears of its inventory: drops, pick-ups, slot presses, new
// items and journal presses. Every handler is empty here.
class AdventureInventoryEventListener : public InventoryEventListener {
public:
    AdventureInventoryEventListener() = default;
    void OnEventOccurred(Inventory* source, hv::EventData const* data) override
    {
        InventoryEventListener::OnEventOccurred(source, data);
    }
    ~AdventureInventoryEventListener() override = default;
    void OnItemDropped(InventoryItem& item, hv::Vector2 at, uint32_t word) override
    {
        InventoryEventListener::OnItemDropped(item, at, word);
    }
    void OnItemPickedUp(InventoryItem& item, uint32_t word) override
    {
        InventoryEventListener::OnItemPickedUp(item, word);
    }

    virtual void OnItemDropped(AdventureInventoryItem& /*item*/, hv::Vector2 /*at*/, uint32_t /*word*/) {}
    virtual void OnItemPickedUp(AdventureInventoryItem& /*item*/, uint32_t /*word*/) {}
    virtual void OnItemSlotClicked(unsigned short /*slot*/, hv::Vector2 /*at*/, uint32_t /*word*/) {}
    virtual void OnItemAddedToInventory(AdventureInventoryItem& /*item*/, unsigned short /*slot*/, uint32_t /*word*/) {}
    virtual void OnJournalClicked() {}
    virtual void OnEventOccurred(AdventureInventory* /*source*/, hv::EventData const* /*data*/) {}
};

} // namespace game

#endif
