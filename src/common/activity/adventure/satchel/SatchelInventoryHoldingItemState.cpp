#include "src/common/activity/adventure/satchel/SatchelInventoryHoldingItemState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"

namespace game {

HV_DEFINE_RTTI(game::SatchelInventoryHoldingItemState, "SatchelInventoryHoldingItemState", game::SatchelInventoryState)

SatchelInventoryHoldingItemState::SatchelInventoryHoldingItemState(SatchelInventory& satchel, uint32_t id)
    : SatchelInventoryState(satchel, id), m_pHeld(nullptr)
{
    AddTransition(AbstractAdventureInventory::kVisible);
}

SatchelInventoryHoldingItemState::~SatchelInventoryHoldingItemState() = default;

void SatchelInventoryHoldingItemState::FindHeldItem()
{
    SatchelInventory& satchel = Satchel();
    for (unsigned short k = 0; k < SatchelInventory::kSlots; ++k) {
        AdventureInventoryItem* item = static_cast<AdventureInventoryItem*>(satchel.at(k));
        if (item != nullptr && item->GetState() == AdventureInventoryItem::kHeld) {
            m_pHeld = item;
            return;
        }
    }
}

void SatchelInventoryHoldingItemState::OnEnter()
{
    GetBackgroundTileAnim()->Play(hv::HashString("Visible"), 0);
    GetTopButton()->SetVisible(true);
    GetTopButton()->SetLocked(true);
    GetBottomButton()->SetVisible(false);
    GetBottomButton()->SetLocked(true);
    FindHeldItem();
    if (m_pHeld != nullptr)
        m_pHeld->SayName();
}

void SatchelInventoryHoldingItemState::OnExit()
{
    SatchelInventory& satchel = Satchel();
    // Left other than by a release (a quest, an erase): the item must not stay "Held",
    // in front of everything on its pick-up picture and first for the next search.
    if (m_pHeld != nullptr && satchel.Find(m_pHeld) < satchel.GetListSize())
        m_pHeld->SetState(AdventureInventoryItem::kIdle);
    satchel.ArrangeItems();
    m_pHeld = nullptr;
}

bool SatchelInventoryHoldingItemState::HandleInput()
{
    SatchelInventory& satchel = Satchel();
    // Items that listeners erase meanwhile live until the release has been handled.
    Inventory::Delivery hold(satchel);
    AdventureInventoryItem* item = m_pHeld;
    if (item == nullptr || satchel.Find(item) >= satchel.GetListSize()) {
        hv::AutomationPrintf("SatchelInventory: holding no item; back to open\n");
        satchel.SwitchToState(AbstractAdventureInventory::kVisible);
        return true;
    }
    Touch const touch = ReadTouch();
    if (!touch.present || (!touch.released && !touch.down)) {
        // The touch went without a release: the item goes back, unannounced.
        item->SetState(AdventureInventoryItem::kIdle);
        satchel.SwitchToState(AbstractAdventureInventory::kVisible);
        return true;
    }
    if (!touch.released) {
        item->GetTileAnimation()->SetPosition(touch.at);
        return true;
    }
    for (unsigned short k = 0; k < SatchelInventory::kSlots; ++k) {
        if (!IsPointOnSlot(touch.at, k))
            continue;
        satchel.Swap(k, satchel.Find(item));
        item->SetState(AdventureInventoryItem::kIdle);
        satchel.SwitchToState(AbstractAdventureInventory::kVisible);
        return true;
    }
    item->SetState(AdventureInventoryItem::kIdle);
    if (!IsPointOnHud(touch.at)) {
        satchel.EmitItemDropped(*item, touch.at, 0);
        // A listener may have moved the satchel on already (an erase opens it, a quest
        // may close it): that stands.
        if (satchel.GetState() != AbstractAdventureInventory::kHoldingItem)
            return true;
    }
    satchel.SwitchToState(AbstractAdventureInventory::kVisible);
    return true;
}

} // namespace game
