/*
 * The name is hashed once at construction. SetState ignores a call for the current state;
 * otherwise LeaveState still sees the old m_uState and EnterState sees the new one. In this class
 * both hooks do nothing.
 */
#include "src/common/activity/adventure/InventoryItem.h"

#include "engine/core/HashString.h"

namespace game {

InventoryItem::InventoryItem(std::string const& name, Inventory* owner, uint32_t tag)
    : m_sName(name), m_uHashedName(hv::HashString(name.c_str())), m_uState(0), m_pOwner(owner), m_uTag(tag),
      m_uProperties(0)
{
}

InventoryItem::~InventoryItem() = default;

void InventoryItem::SetState(uint32_t id)
{
    if (id == m_uState)
        return;
    LeaveState(m_uState);
    m_uState = id;
    EnterState(id);
}

void InventoryItem::EnterState(uint32_t /*id*/)
{
}

void InventoryItem::LeaveState(uint32_t /*id*/)
{
}

} // namespace game
