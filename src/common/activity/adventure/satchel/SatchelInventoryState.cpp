/*
 * Serves as the base of every satchel state. It keeps a reference to the satchel and forwards its
 * parts (buttons, art, counter, highlights, hit tests), so states reach them directly. By default
 * a state does nothing on update and claims no touch.
 */
#include "src/common/activity/adventure/satchel/SatchelInventoryState.h"

#include "src/common/activity/adventure/satchel/SatchelInventory.h"

namespace game {

HV_DEFINE_RTTI(game::SatchelInventoryState, "SatchelInventoryState", game::InventoryState)

SatchelInventoryState::SatchelInventoryState(SatchelInventory& satchel, uint32_t id)
    : InventoryState(satchel, id), m_rSatchel(satchel)
{
}

SatchelInventoryState::~SatchelInventoryState() = default;

void SatchelInventoryState::OnUpdate(uint32_t /*dt*/)
{
}

bool SatchelInventoryState::HandleInput()
{
    // The default of false leaves the touch to the world.
    return false;
}

SatchelInventory& SatchelInventoryState::Satchel() const
{
    return m_rSatchel;
}

hv::TileAnimation* SatchelInventoryState::GetHighlight(int k) const
{
    return m_rSatchel.GetHighlight(k);
}

CounterHUD* SatchelInventoryState::GetRuneCounter() const
{
    return m_rSatchel.GetRuneCounter();
}

hvfw::Button* SatchelInventoryState::GetJournalButton() const
{
    return m_rSatchel.GetJournalButton();
}

hvfw::Button* SatchelInventoryState::GetTopButton() const
{
    return m_rSatchel.GetTopButton();
}

hvfw::Button* SatchelInventoryState::GetBottomButton() const
{
    return m_rSatchel.GetBottomButton();
}

hv::TileAnimation* SatchelInventoryState::GetBackgroundTileAnim() const
{
    return m_rSatchel.GetBackgroundTileAnim();
}

hv::TileAnimation* SatchelInventoryState::GetPointRef() const
{
    return m_rSatchel.GetPointRef();
}

bool SatchelInventoryState::IsPointOnHud(hv::Vector2 p) const
{
    return m_rSatchel.IsPointOnHud(p);
}

bool SatchelInventoryState::IsPointOnSlot(hv::Vector2 p, unsigned short k) const
{
    return m_rSatchel.IsPointOnSlot(p, k);
}

// A touch counts only if it is present and either pressed or held down. A touch that is only
// released is false even over the satchel.
bool SatchelInventoryState::TouchIsOnSatchel(Touch const& touch) const
{
    if (!touch.present || (!touch.pressed && !touch.down))
        return false;
    return IsPointOnHud(touch.at);
}

} // namespace game
