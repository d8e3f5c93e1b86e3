#include "src/common/activity/adventure/satchel/InventoryState.h"

#include "src/common/activity/adventure/satchel/Inventory.h"

namespace game {

HV_DEFINE_RTTI(game::InventoryState, "InventoryState", hv::StateBase)

InventoryState::InventoryState(Inventory& inventory, uint32_t id) : hv::StateBase(inventory, id)
{
}

InventoryState::~InventoryState() = default;

void InventoryState::OnUpdate(uint32_t /*dt*/)
{
}

bool InventoryState::HandleInput()
{
    return false;
}

} // namespace game
