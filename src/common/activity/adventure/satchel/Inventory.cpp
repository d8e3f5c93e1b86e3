/*
 * Keeps a row of slots and the items in them, which it owns. Searches scan the slots in order and
 * answer the slot count when nothing matches. Every removal goes through Release, which deletes
 * the item at once or, while a Delivery is open, parks it in m_Released until the outermost
 * Delivery ends. Erase and Clear switch the state machine to "Visible" before touching any slot,
 * so the state being left runs its exit while the items still exist.
 */
#include "src/common/activity/adventure/satchel/Inventory.h"

#include "engine/agents/StateBase.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"

namespace game {

namespace {

constexpr uint32_t kInventoryVisible = hv::HashString("Visible");

} // namespace

HV_DEFINE_RTTI(game::Inventory, "Inventory", hv::RTTIBase)

Inventory::Inventory(hv::ContextPool& pool) : m_rPool(pool), m_bInputLocked(false), m_uDelivering(0)
{
    m_StateMachine.m_bDeleteStates = false;
}

Inventory::~Inventory()
{
    for (InventoryItem*& item : m_Slots) {
        delete item;
        item = nullptr;
    }
    for (InventoryItem* item : m_Released)
        delete item;
    m_Released.clear();
}

void Inventory::InitializeGUI(hv::TileAnimData* /*data*/, hv::AnimationEngine& /*engine*/)
{
}

void Inventory::InitializeFSM()
{
}

void Inventory::Update(uint32_t dt)
{
    m_StateMachine.Update(dt);
}

void Inventory::OnEventOccured(Inventory* /*source*/, hv::EventData const* /*data*/)
{
}

void Inventory::Resize(unsigned int n)
{
    // Items in slots cut off go with them.
    for (size_t i = n; i < m_Slots.size(); ++i)
        delete m_Slots[i];
    // Growing from 3 to 5 slots adds two empty slots; shrinking from 5 to 3 has already deleted
    // the items of slots 3 and 4.
    m_Slots.resize(n, nullptr);
}

InventoryItem* Inventory::at(unsigned int i) const
{
    // An index past the end answers null, as an empty slot does.
    if (i >= m_Slots.size()) {
        hv::AutomationPrintf("ERROR: Inventory::at index out of bounds. Returning NULL.\n");
        return nullptr;
    }
    return m_Slots[i];
}

unsigned short Inventory::Find(InventoryItem* item) const
{
    // Matched by address; a null item is never found, even when empty slots exist.
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (item != nullptr && m_Slots[i] == item)
            return static_cast<unsigned short>(i);
    return GetListSize();
}

unsigned short Inventory::FindFirst(InventoryItem const& item) const
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i] != nullptr && m_Slots[i]->GetHashedName() == item.GetHashedName())
            return static_cast<unsigned short>(i);
    return GetListSize();
}

unsigned short Inventory::HasItem(InventoryItem const& item) const
{
    // Answers a count, not a flag: two items sharing the name give 2.
    unsigned short n = 0;
    for (InventoryItem const* slot : m_Slots)
        n += (slot != nullptr && slot->GetHashedName() == item.GetHashedName()) ? 1 : 0;
    return n;
}

unsigned short Inventory::FindByName(std::string const& name) const
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i] != nullptr && m_Slots[i]->GetName() == name)
            return static_cast<unsigned short>(i);
    return GetListSize();
}

unsigned short Inventory::FindByNameAndTag(std::string const& name, uint32_t tag) const
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i] != nullptr && m_Slots[i]->GetName() == name && m_Slots[i]->GetTag() == tag)
            return static_cast<unsigned short>(i);
    return GetListSize();
}

bool Inventory::Place(unsigned int i, InventoryItem* item)
{
    // On failure the item is deleted, so the caller gives up the pointer either way.
    if (i >= m_Slots.size() || m_Slots[i] != nullptr) {
        hv::AutomationPrintf("Inventory: slot %u is not an empty slot; the item is dropped\n", i);
        delete item;
        return false;
    }
    m_Slots[i] = item;
    return true;
}

void Inventory::Swap(unsigned int i, unsigned int j)
{
    if (i >= m_Slots.size() || j >= m_Slots.size())
        return;
    // Swapping with an empty slot moves the item there.
    std::swap(m_Slots[i], m_Slots[j]);
}

void Inventory::Erase(unsigned int i)
{
    if (i >= m_Slots.size() || m_Slots[i] == nullptr)
        return;
    // The state left (the holding state rearranges the items) still finds the item.
    SwitchToState(kInventoryVisible);
    // Checked again because the switch ran the leaving state's exit; whatever then sits in slot i
    // is the item released.
    if (i < m_Slots.size())
        Release(i);
}

void Inventory::Clear()
{
    // Switches even when every slot is already empty.
    SwitchToState(kInventoryVisible);
    for (unsigned int i = 0; i < m_Slots.size(); ++i)
        Release(i);
}

void Inventory::Release(unsigned int i)
{
    InventoryItem* item = m_Slots[i];
    // The slot is cleared first, so it never points at a deleted item.
    m_Slots[i] = nullptr;
    if (item == nullptr)
        return;
    if (m_uDelivering != 0)
        m_Released.push_back(item);
    else
        delete item;
}

uint32_t Inventory::GetState() const
{
    hv::StateBase const* state = m_StateMachine.GetCurrentState();
    return state != nullptr ? state->GetId() : 0;
}

void Inventory::SwitchToState(uint32_t id)
{
    m_StateMachine.SwitchToState(id);
}

Inventory::Delivery::Delivery(Inventory& inventory) : m_rInventory(inventory)
{
    ++m_rInventory.m_uDelivering;
}

Inventory::Delivery::~Delivery()
{
    // Nested brackets only count down; only the outermost one deletes the parked items.
    if (--m_rInventory.m_uDelivering != 0)
        return;
    std::vector<InventoryItem*> released;
    // The parked list is emptied before the deletes, and the count is already 0, so any Release
    // during them deletes at once.
    released.swap(m_rInventory.m_Released);
    for (InventoryItem* item : released)
        delete item;
}

} // namespace game
