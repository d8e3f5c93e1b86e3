/*
 * Runs the satchel while it is open. OnEnter plays the "Visible" background and leaves only the
 * top button live. It shows or hides the journal button by the satchel's adventure-log flag, shows
 * the rune counter, then lays out items and highlights. HandleInput reads the first touch and
 * passes on (false) any touch off the satchel. It consumes every touch on the satchel, but only a
 * fresh press while input is unlocked acts. A press on a slot holding an item picks it up and
 * switches to holding. Otherwise the top button starts closing, or the journal button reports a
 * click.
 */
#include "src/common/activity/adventure/satchel/SatchelInventoryVisibleState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"

namespace game {

HV_DEFINE_RTTI(game::SatchelInventoryVisibleState, "SatchelInventoryVisibleState", game::SatchelInventoryState)

SatchelInventoryVisibleState::SatchelInventoryVisibleState(SatchelInventory& satchel, uint32_t id)
    : SatchelInventoryState(satchel, id)
{
    AddTransition(AbstractAdventureInventory::kVisibleToHidden);
}

SatchelInventoryVisibleState::~SatchelInventoryVisibleState() = default;

void SatchelInventoryVisibleState::OnEnter()
{
    // While open, the top button is the only satchel button that reacts; the bottom one is hidden
    // and locked so its hit area stays inert.
    GetBackgroundTileAnim()->Play(hv::HashString("Visible"), 0);
    GetTopButton()->SetVisible(true);
    GetTopButton()->SetLocked(false);
    GetBottomButton()->SetVisible(false);
    GetBottomButton()->SetLocked(true);
    // The journal button's visibility follows the satchel's adventure-log flag, but it is unlocked
    // either way.
    GetJournalButton()->SetVisible(Satchel().GetAdventureLogVisibility());
    GetJournalButton()->SetLocked(false);
    GetRuneCounter()->Show();
    Satchel().ArrangeItems();
    Satchel().ArrangeHighlights();
}

bool SatchelInventoryVisibleState::HandleInput()
{
    // Read once so every check below looks at the same touch.
    Touch const touch = ReadTouch();
    if (!TouchIsOnSatchel(touch))
        return false;
    SatchelInventory& satchel = Satchel();
    // A locked satchel or a touch that is merely held down is still consumed, so nothing beneath
    // the satchel reacts to it.
    if (satchel.IsInputLocked() || !touch.pressed)
        return true;
    // Items that listeners erase meanwhile live until the press has been handled.
    Inventory::Delivery hold(satchel);
    // Slots are tested in index order. An empty slot under the press only reports its click and
    // the search goes on. The first slot with an item ends the method.
    for (unsigned short k = 0; k < SatchelInventory::kSlots; ++k) {
        if (!IsPointOnSlot(touch.at, k))
            continue;
        satchel.EmitItemSlotClicked(k, touch.at, 0);
        AdventureInventoryItem* item = static_cast<AdventureInventoryItem*>(satchel.at(k));
        if (item == nullptr)
            continue;
        satchel.EmitItemPickedUp(*item, 0);
        // A listener that took the item away leaves nothing to pick up.
        if (satchel.Find(item) != k || satchel.GetState() != AbstractAdventureInventory::kVisible)
            return true;
        item->SetState(AdventureInventoryItem::kHeld);
        satchel.SwitchToState(AbstractAdventureInventory::kHoldingItem);
        return true;
    }
    // Reached only when no slot with an item was under the press; if both buttons are hit, the top
    // button wins.
    if (GetTopButton()->HitTest(touch.at, true, true))
        satchel.SwitchToState(AbstractAdventureInventory::kVisibleToHidden);
    else if (GetJournalButton()->HitTest(touch.at, true, true))
        satchel.EmitJournalClicked();
    return true;
}

} // namespace game
