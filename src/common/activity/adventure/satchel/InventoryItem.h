#ifndef GAME_ADVENTURE_SATCHEL_INVENTORYITEM_H
#define GAME_ADVENTURE_SATCHEL_INVENTORYITEM_H

#include <cstdint>
#include <string>

namespace game {

class Inventory;

// One thing the heroine carries. Its identity is its name (one of the item-names
// table's); the owning inventory deletes it.
class InventoryItem {
public:
    InventoryItem(std::string const& name, Inventory* owner, uint32_t tag);
    virtual ~InventoryItem();
    InventoryItem(InventoryItem const&) = delete;
    InventoryItem& operator=(InventoryItem const&) = delete;

    std::string GetName() const { return m_sName; }
    uint32_t GetHashedName() const { return m_uHashedName; }
    uint32_t GetState() const { return m_uState; }
    // Leaves the old state and enters the new one; nothing for the current state.
    void SetState(uint32_t id);
    void SetTag(uint32_t tag) { m_uTag = tag; }
    uint32_t GetTag() const { return m_uTag; }
    // Bits are only ever added.
    void SetProperty(uint32_t mask) { m_uProperties |= mask; }
    bool HasProperty(uint32_t mask) const { return (m_uProperties & mask) != 0; }
    Inventory* GetOwner() const { return m_pOwner; }
    // Given when the item is made and never reused in a run (0 is never given): a
    // script that means this very item finds it by this, not by its address, which a
    // later item may get.
    uint32_t GetSerial() const { return m_uSerial; }

protected:
    virtual void EnterState(uint32_t id);
    virtual void LeaveState(uint32_t id);

private:
    std::string m_sName;
    uint32_t m_uHashedName;
    uint32_t m_uState;
    Inventory* m_pOwner;
    uint32_t m_uTag;
    uint32_t m_uProperties;
    uint32_t m_uSerial;
};

} // namespace game

#endif
