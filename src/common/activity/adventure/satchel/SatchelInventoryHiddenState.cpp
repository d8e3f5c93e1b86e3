/*
 * Runs the satchel's closed state, which can only move on to opening. Entering it plays "Closed",
 * shows and unlocks only the open button, hides the journal button and counter, and clears
 * highlights. Touches off the satchel are left to the world, while touches on it are always
 * consumed.
 */
#include "src/common/activity/adventure/satchel/SatchelInventoryHiddenState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"

namespace game {

HV_DEFINE_RTTI(game::SatchelInventoryHiddenState, "SatchelInventoryHiddenState", game::SatchelInventoryState)

SatchelInventoryHiddenState::SatchelInventoryHiddenState(SatchelInventory& satchel, uint32_t id)
    : SatchelInventoryState(satchel, id)
{
    // Opening is the only state this one can move to.
    AddTransition(AbstractAdventureInventory::kHiddenToVisible);
}

SatchelInventoryHiddenState::~SatchelInventoryHiddenState() = default;

void SatchelInventoryHiddenState::OnEnter()
{
    GetBackgroundTileAnim()->Play(hv::HashString("Closed"), 0);
    GetTopButton()->SetVisible(false);
    GetTopButton()->SetLocked(true);
    GetBottomButton()->SetVisible(true);
    GetBottomButton()->SetLocked(false);
    GetJournalButton()->SetVisible(false);
    GetJournalButton()->SetLocked(true);
    GetRuneCounter()->Hide();
    Satchel().HighlightAll(false);
    // Items are placed only after "Closed" starts, so they follow that frame's points.
    Satchel().ArrangeItems();
}

bool SatchelInventoryHiddenState::HandleInput()
{
    Touch const touch = ReadTouch();
    if (!TouchIsOnSatchel(touch))
        return false;
    // A hold, or any touch while input is locked, is swallowed without acting.
    if (!touch.pressed || Satchel().IsInputLocked())
        return true;
    // The open button is tested before the journal button.
    if (GetBottomButton()->HitTest(touch.at, true, true))
        Satchel().SwitchToState(AbstractAdventureInventory::kHiddenToVisible);
    else if (GetJournalButton()->HitTest(touch.at, true, true))
        Satchel().EmitJournalClicked();
    return true;
}

} // namespace game
