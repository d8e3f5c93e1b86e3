/*
 * Gives the inventory states empty defaults: updating does nothing and input is never taken. It
 * also gives one way to read the current touch.
 */
#include "src/common/activity/adventure/satchel/InventoryState.h"

#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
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

InventoryState::Touch InventoryState::ReadTouch()
{
    Touch touch;
    hv::Screen const* screen = hv::ScreenManager::Get();
    // With no screen or no touch, the result has present false and no other flag set.
    if (screen == nullptr || screen->m_TouchStates.empty())
        return touch;
    // Only the first touch is read; any others are ignored.
    hv::Screen::MultiTouchState const& t = screen->m_TouchStates.front();
    touch.present = true;
    touch.down = t.m_bDown != 0;
    touch.pressed = t.m_bPressed != 0;
    touch.released = t.m_bReleased != 0;
    touch.at = t.m_vCurrent;
    return touch;
}

} // namespace game
