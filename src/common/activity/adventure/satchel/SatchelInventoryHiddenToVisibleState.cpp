/*
 * Runs the satchel's opening state. Entering it queues three steps: play "UnRoll", wait for it to
 * end, switch to visible. OnUpdate advances those steps and moves items every frame, because the
 * art's points shift as it unrolls. OnExit drops any steps that have not run. Touches on the
 * satchel are swallowed while it opens.
 */
#include "src/common/activity/adventure/satchel/SatchelInventoryHiddenToVisibleState.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/ui/Button.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/adventure/satchel/SatchelInventory.h"

namespace game {

HV_DEFINE_RTTI(game::SatchelInventoryHiddenToVisibleState, "SatchelInventoryHiddenToVisibleState",
               game::SatchelInventoryState)

SatchelInventoryHiddenToVisibleState::SatchelInventoryHiddenToVisibleState(SatchelInventory& satchel, uint32_t id)
    : SatchelInventoryState(satchel, id)
{
    // The only way out is to the open state.
    AddTransition(AbstractAdventureInventory::kVisible);
}

SatchelInventoryHiddenToVisibleState::~SatchelInventoryHiddenToVisibleState() = default;

void SatchelInventoryHiddenToVisibleState::OnEnter()
{
    GetTopButton()->SetVisible(false);
    GetBottomButton()->SetVisible(true);
    GetTopButton()->SetLocked(true);
    GetBottomButton()->SetLocked(false);
    GetJournalButton()->SetVisible(false);
    Satchel().HighlightAll(false);
    // The lambda captures a raw pointer to the satchel, because the step runs later from OnUpdate.
    SatchelInventory* satchel = &Satchel();
    hv::TileAnimation* art = GetBackgroundTileAnim();
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(art, hv::HashString("UnRoll"), 0, false));
    m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(art));
    m_Sequencer.AppendItem(
        new hvfw::FunctionSeqItem([satchel] { satchel->SwitchToState(AbstractAdventureInventory::kVisible); }, 0));
}

void SatchelInventoryHiddenToVisibleState::OnExit()
{
    // Emptying here means a later entry does not append after stale steps.
    m_Sequencer.Empty();
}

void SatchelInventoryHiddenToVisibleState::OnUpdate(uint32_t dt)
{
    m_Sequencer.Update(dt);
    // This runs after the step, so the items follow the frame that just played.
    Satchel().ArrangeItems();
}

bool SatchelInventoryHiddenToVisibleState::HandleInput()
{
    // Touches on the satchel are consumed but do nothing until it is open.
    return TouchIsOnSatchel(ReadTouch());
}

} // namespace game
