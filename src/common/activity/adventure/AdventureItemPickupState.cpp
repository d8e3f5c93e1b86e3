/*
 * On entry the state checks first for a known name, then for room in the satchel; either failure
 * prints a diagnostic and returns the item to Idle unchanged. On success the satchel receives the
 * name, the body's art and the got-it flag, and the item becomes invisible and stops colliding. A
 * free-floating item then queues its deletion, while a placed one stays in this state.
 */
#include "src/common/activity/adventure/AdventureItemPickupState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureItem.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

namespace game {

const hv::TypeInfo AdventureItemPickupState::typeInfo("AdventureItemPickupState", &AdventureItemState::typeInfo);

AdventureItemPickupState::AdventureItemPickupState(AdventureItem& item)
    : AdventureItemState(item, AdventureItem::kPickup)
{
}

AdventureItemPickupState::~AdventureItemPickupState() = default;

hv::TypeInfo const* AdventureItemPickupState::GetTypeInfo() const
{
    return &typeInfo;
}

void AdventureItemPickupState::OnEnter()
{
    AdventureItem& item = Item();
    hv::TileAnimation* body = item.GetTileAnimation();
    AdventureScene* scene = item.GetScene();
    // An item the satchel cannot take stays where it lies, as it was: hiding it (and
    // deleting a free-floating one) would lose it.
    if (!item.HasValidName()) {
        hv::AutomationPrintf("AdventureItem: an item without a known name stays in the world\n");
        item.SetState(AdventureItem::kIdle);
        return;
    }
    // Stays kFull when there is no scene or no body, so such an item is treated like a full
    // satchel.
    unsigned short slot = AbstractAdventureInventory::kFull;
    if (scene != nullptr && body != nullptr)
        slot = scene->GetInventory().AddItem(item.GetItemName(), body->GetTileAnimData(),
                                             item.IsGotItDisabled() ? 1u : 0u);
    if (slot == AbstractAdventureInventory::kFull) {
        hv::AutomationPrintf("AdventureItem: no room in the satchel; \"%s\" stays in the world\n",
                             item.GetItemName().c_str());
        item.SetState(AdventureItem::kIdle);
        return;
    }
    if (body != nullptr)
        body->SetVisible(false);
    item.SetCollidable(false);
    if (item.IsFreeFloating())
        item.QueueDeletion();
}

} // namespace game
