/*
 * Each item takes its name's hash once, and a serial from one counter shared by all items.
 * SetState calls LeaveState for the old state, then EnterState for the new one.
 */
#include "src/common/activity/adventure/satchel/InventoryItem.h"

#include "engine/core/HashString.h"

namespace game {

namespace {

uint32_t NextSerial()
{
    static uint32_t s_uLast = 0;
    // On wrap-around, 0 is skipped.
    if (++s_uLast == 0)
        ++s_uLast;
    return s_uLast;
}

} // namespace

InventoryItem::InventoryItem(std::string const& name, Inventory* owner, uint32_t tag)
    : m_sName(name), m_uHashedName(hv::HashString(name.c_str())), m_uState(0), m_pOwner(owner), m_uTag(tag),
      m_uProperties(0), m_uSerial(NextSerial())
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
