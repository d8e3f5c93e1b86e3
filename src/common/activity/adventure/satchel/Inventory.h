#ifndef GAME_ADVENTURE_SATCHEL_INVENTORY_H
#define GAME_ADVENTURE_SATCHEL_INVENTORY_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/agents/StateMachine.h"
#include "engine/core/EventSource.h"
#include "engine/core/TypeInfo.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
struct ContextPool;
} // namespace hv

namespace game {

class InventoryItem;

// A fixed row of item slots (null: empty) that owns its items, a state machine of
// named states that draw and drive the on-screen part, listeners and an input lock.
// Every search answers the slot count when it finds nothing.
//
// An item erased while the inventory is telling its listeners about an event leaves
// its slot at once but is deleted only when the telling is over: a listener further
// down the list may still hold it.
class Inventory : public hv::RTTIBase, public hv::EventSource<Inventory> {
    HV_DECLARE_RTTI

    explicit Inventory(hv::ContextPool& pool);
    virtual ~Inventory();
    Inventory(Inventory const&) = delete;
    Inventory& operator=(Inventory const&) = delete;

    virtual void InitializeGUI(hv::TileAnimData* data, hv::AnimationEngine& engine);
    virtual void InitializeFSM();
    // The current state's update.
    virtual void Update(uint32_t dt);
    virtual void OnEventOccured(Inventory* source, hv::EventData const* data);

    // Called once, on an inventory without slots; new slots are empty.
    void Resize(unsigned int n);
    unsigned short GetListSize() const { return static_cast<unsigned short>(m_Slots.size()); }
    // Only an inventory without any slot is empty.
    bool IsEmpty() const { return m_Slots.empty(); }
    InventoryItem* at(unsigned int i) const;
    unsigned short Find(InventoryItem* item) const;
    unsigned short FindFirst(InventoryItem const& item) const;
    unsigned short HasItem(InventoryItem const& item) const;
    unsigned short FindByName(std::string const& name) const;
    unsigned short FindByNameAndTag(std::string const& name, uint32_t tag) const;
    // Both below the slot count, or nothing.
    void Swap(unsigned int i, unsigned int j);
    // Switches to "Visible" (the state left still sees the item), then deletes the item.
    void Erase(unsigned int i);
    // Switches to "Visible", then deletes every item.
    void Clear();

    uint32_t GetState() const;
    void SwitchToState(uint32_t id);
    void LockInput(bool locked) { m_bInputLocked = locked; }
    bool IsInputLocked() const { return m_bInputLocked; }

    hv::ContextPool& GetContextPool() const { return m_rPool; }
    // True while listeners are being told of an event.
    bool IsDelivering() const { return m_uDelivering != 0; }

    // Brackets the telling of one event (or a whole touch's handling, which may tell
    // several); items erased inside are deleted when the outermost one ends.
    class Delivery {
    public:
        explicit Delivery(Inventory& inventory);
        ~Delivery();
        Delivery(Delivery const&) = delete;
        Delivery& operator=(Delivery const&) = delete;

    private:
        Inventory& m_rInventory;
    };

protected:
    // Puts a new item into an empty slot; the inventory owns it from then on.
    bool Place(unsigned int i, InventoryItem* item);

    hv::StateMachine m_StateMachine;

private:
    // Empties slot i and deletes its item, or keeps it for the end of the delivery.
    void Release(unsigned int i);

    hv::ContextPool& m_rPool;
    std::vector<InventoryItem*> m_Slots;
    bool m_bInputLocked;
    uint32_t m_uDelivering;
    std::vector<InventoryItem*> m_Released;
};

} // namespace game

#endif
